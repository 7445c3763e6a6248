#!/usr/bin/env bash
# Two shapes of a mail file beside their controls, each added through tools/worker-cli.mjs (listed and
# its texts indexed, --wait-text, as the window adds it) under GNU time: a PST of COUNT folders of one
# message each against a PST of one folder of COUNT messages (default 1,000,000), and an MBOX of
# 10,000 short messages holding one of MIB MiB (a text, the data attached, a text after it) against
# an MBOX of MIB messages of 1 MiB each (default 200); the files are made by
# frontend/src/test/make_hostile.py (pst-folders, pst-one-folder, mbox-big, mbox-mib). Printed per
# file: its size, the seconds the CLI took to add it and to index its texts, the wall seconds, the CPU
# seconds (user and system) and the peak resident size in MiB of the whole run; then per pair the CPU
# and peak of the shape against its control. The PST files of a million take about 850 MB of disk and
# the runs up to about 2 GB of memory (check `free -g`); everything made is deleted at the end.
# Usage: tools/bench/folders_and_large_messages.sh [COUNT] [MIB]
set -euo pipefail
cd "$(dirname "$0")/../.."
count=${1:-1000000}
mib=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd frontend && npx vite build --config build/workerLibrary.config.ts --outDir "$work/lib" >/dev/null 2>&1)

# run NAME: adds $work/NAME and prints its row; leaves "CPU peak" in $work/NAME.figures.
run() {
  local file=$work/$1
  /usr/bin/time -v -o "$work/time" node tools/worker-cli.mjs --library "$work/lib/worker-library.mjs" --timing --wait-text "$file" >"$work/out"
  local seconds cpu peak add text
  seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$work/time")
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.2f", s }' "$work/time")
  peak=$(awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$work/time")
  add=$(awk -F': ' '/"add":/ { gsub(/[ ,]/, "", $2); print $2 }' "$work/out")
  text=$(awk -F': ' '/"text":/ { gsub(/[ ,]/, "", $2); print $2 }' "$work/out")
  printf '%-20s %11s %8s %8s %8s %8s %9s\n' "$1" "$(stat -c %s "$file")" "$add" "$text" "$seconds" "$cpu" "$peak"
  echo "$cpu $peak" >"$file.figures"
  rm -f "$file"
}

# ratio SHAPE CONTROL: the shape's CPU and peak against its control's.
ratio() {
  read -r c1 p1 <"$work/$1.figures"
  read -r c2 p2 <"$work/$2.figures"
  awk -v a="$1" -v b="$2" -v c1="$c1" -v c2="$c2" -v p1="$p1" -v p2="$p2" \
    'BEGIN { printf "%s against %s: CPU %.2fx, peak %.2fx\n", a, b, c1 / c2, p1 / p2 }'
}

printf '%-20s %11s %8s %8s %8s %8s %9s\n' file bytes "add s" "text s" seconds "CPU s" "peak MiB"
for kind in pst-one-folder pst-folders; do
  python3 frontend/src/test/make_hostile.py "$kind" "$work/$kind.pst" "$count"
  run "$kind.pst"
done
for kind in mbox-mib mbox-big; do
  python3 frontend/src/test/make_hostile.py "$kind" "$work/$kind.mbox" "$mib"
  run "$kind.mbox"
done
ratio pst-folders.pst pst-one-folder.pst
ratio mbox-big.mbox mbox-mib.mbox
