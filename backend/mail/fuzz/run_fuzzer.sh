#!/usr/bin/env bash
# Builds the response fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for a bounded time on the committed corpus. New inputs go to a scratch folder, so
# the corpus stays as committed. Usage: run_fuzzer.sh SOURCE_DIR BUILD_DIR [SECONDS]
set -euo pipefail
src=$1
out=$2/fuzz
seconds=${3:-25}
mkdir -p "$out"
sources=(
  "$src/backend/mail/fuzz/response_fuzzer.cpp"
  "$src/backend/mail/attachment_rule.cpp"
  "$src/backend/mail/bodystructure.cpp"
  "$src/backend/mail/imap_client.cpp"
  "$src/backend/mail/imap_error.cpp"
  "$src/backend/mail/response_data.cpp"
  "$src/backend/mail/structure_scan.cpp"
  "$src/backend/common/ascii.cpp"
  "$src/backend/common/base64.cpp"
  "$src/backend/common/failure_text.cpp"
  "$src/backend/common/utf8.cpp"
)
binary=$out/response_fuzzer
if [ ! -x "$binary" ] || [ -n "$(find "${sources[@]}" "$src/backend/mail" "$src/backend/common" -name '*.hpp' -newer "$binary" -o -name '*.cpp' -newer "$binary" | head -1)" ]; then
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$src/backend" -I"$2/generated" "${sources[@]}" -lfmt -o "$binary"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$binary" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -max_len=65536 \
  -print_final_stats=1 "$scratch" "$src/backend/mail/fuzz/corpus"
