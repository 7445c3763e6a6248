#!/usr/bin/env bash
# The extract view's exports of a PST of many contacts (default 100,000) outside the window:
# tools/worker-cli.mjs --extract reads the file through the worker's extract, as the window asks
# for it, and writes every export the view offers (vCard, both CSVs). Printed per run: the seconds
# of the whole process (Node's start and the library's loading included), of the reading and of
# the writing as the CLI timed them, the process's peak memory (GNU time %M) and the bytes written.
# Needs the page dependencies (npm ci in frontend/).
# Usage: tools/bench/extract_contacts.sh [contacts] [runs]
set -euo pipefail
contacts=${1:-100000}
runs=${2:-3}
# shellcheck source-path=SCRIPTDIR source=worker_library.sh
source "$(dirname "$0")/worker_library.sh"
python3 tests/worker/outlook_items.py contacts "$contacts" "$work/contacts.pst"
echo "$contacts contacts, PST of $(stat -c %s "$work/contacts.pst") bytes"
for run in $(seq "$runs"); do
  rm -rf "$work/out"
  start=$(date +%s.%N)
  timed_worker_cli %M --timing --extract "$work/out" "$work/contacts.pst" >"$work/stdout"
  end=$(date +%s.%N)
  python3 - "$run" "$start" "$end" "$(tail -1 "$work/time")" "$work/stdout" <<'PY'
import json, sys
run, start, end, kib, path = sys.argv[1:]
said = json.load(open(path))
timing, files = said["timing"], said["extract"]["files"]
print(f"run {run}: {float(end) - float(start):.2f} s in all, reading {timing['extract']:.2f} s, writing {timing['write']:.2f} s, "
      f"peak {int(kib) / 1024:.0f} MiB, {sum(f['bytes'] for f in files):,} bytes in {len(files)} files")
PY
done
