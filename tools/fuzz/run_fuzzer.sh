#!/usr/bin/env bash
# Builds one libFuzzer target with clang (AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# it for a bounded time on its committed corpus. New inputs go to a scratch folder, so the corpus
# stays as committed. Usage:
#   run_fuzzer.sh SOURCE_DIR BUILD_DIR NAME SECONDS CORPUS_DIR SOURCE...
# The sources are paths below SOURCE_DIR/backend; the first one holds LLVMFuzzerTestOneInput.
# An argument in the form -lNAME among them is a library to link.
set -euo pipefail
src=$1 build=$2 name=$3 seconds=$4 corpus=$5
shift 5
out=$build/fuzz
mkdir -p "$out"
sources=() libs=()
for file in "$@"; do
  case $file in
    -l*) libs+=("$file") ;;
    *) sources+=("$src/backend/$file") ;;
  esac
done
binary=$out/$name
if [ ! -x "$binary" ] ||
   [ -n "$(find "${sources[@]}" "$src/backend" -name '*.hpp' -newer "$binary" -o -name '*.cpp' -newer "$binary" | head -1)" ]; then
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$src/backend" -I"$build/generated" "${sources[@]}" -lfmt "${libs[@]}" -o "$binary"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$binary" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -max_len=65536 \
  -print_final_stats=1 "$scratch" "$corpus"
