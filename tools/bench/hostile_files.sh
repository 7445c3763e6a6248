#!/usr/bin/env bash
# Hostile mail files added through tools/worker-cli.mjs (listed and indexed as the window adds them),
# each under GNU time -v with a limit of LIMIT seconds (default 30): two damaged MSG files (a mini-FAT
# chain that points back into itself; a directory entry's stream size raised by 512 MiB, both of the
# msg-parser sample) and two OLM files (a message of 60 MB of <a/>; a message nested a million
# elements deep). Printed per file: its size, how it ended (the CLI's exit status, or "killed" past
# the limit), the wall seconds, the CPU seconds (user and system) and the peak resident size in MiB.
# Usage: tools/bench/hostile_files.sh [LIMIT]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=worker_library.sh
source "$(dirname "$0")/worker_library.sh"
limit=${1:-30}
sample="frontend/node_modules/msg-parser/test/Top level email.msg"
for kind in miniLoop streamSize; do
  python3 frontend/src/test/damage_msg.py "$sample" "$work/$kind.msg" "$kind"
done
python3 - "$work" <<'PY'
import sys, zipfile
entry = "Accounts/anna@example.org/com.microsoft.__Messages/Inbox/message_1.xml"
head = "<emails><email><OPFMessageCopySubject>Hostile</OPFMessageCopySubject>"
shapes = {"elements.olm": "<a/>" * 15_000_000, "nesting.olm": "<a>" * 1_000_000 + "</a>" * 1_000_000}
for name, body in shapes.items():
    with zipfile.ZipFile(f"{sys.argv[1]}/{name}", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr(entry, head + body + "</email></emails>")
PY
printf '%-16s %10s %8s %8s %8s %9s\n' file bytes ended seconds "CPU s" "peak MiB"
for file in miniLoop.msg streamSize.msg elements.olm nesting.olm; do
  # The limit is timeout's, inside GNU time, so that time still reports the figures of a CLI it killed.
  status=0
  /usr/bin/time -v -o "$work/time" timeout --foreground -s KILL "$limit" node tools/worker-cli.mjs --library "$work/lib/worker-library.mjs" "$work/$file" >"$work/out" 2>&1 || status=$?
  [ "$status" = 137 ] && status=killed
  seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$work/time")
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.2f", s }' "$work/time")
  peak=$(awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$work/time")
  printf '%-16s %10s %8s %8s %8s %9s\n' "$file" "$(stat -c %s "$work/$file")" "$status" "$seconds" "$cpu" "$peak"
done
