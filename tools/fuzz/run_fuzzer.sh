#!/usr/bin/env bash
# Builds one libFuzzer target with clang (AddressSanitizer, UndefinedBehaviorSanitizer) when any
# source or header is newer than its binary, and (run) runs it for a bounded time on its committed
# corpus. New inputs go to a scratch folder, so the corpus stays as committed. Usage:
#   run_fuzzer.sh build SOURCE_DIR BUILD_DIR NAME SOURCE...
#   run_fuzzer.sh run SOURCE_DIR BUILD_DIR NAME SECONDS CORPUS_DIR SOURCE...
# The sources are paths below SOURCE_DIR/backend; the first one holds LLVMFuzzerTestOneInput.
# An argument in the form -lNAME among them is a library to link.
set -euo pipefail
mode=$1 src=$2 build=$3 name=$4
shift 4
if [ "$mode" = run ]; then
  seconds=$1 corpus=$2
  shift 2
fi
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
    -I"$src/backend" -I"$build/generated" "${sources[@]}" -lfmt "${libs[@]}" -o "$binary.part"
  mv "$binary.part" "$binary"
fi
[ "$mode" = run ] || exit 0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$binary" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -max_len=65536 \
  -print_final_stats=1 "$scratch" "$corpus"
