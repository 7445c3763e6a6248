#!/usr/bin/env bash
# The worker in Node (tools/worker-cli.mjs) over MBOX files of a million short messages: one of a
# From line each ("From a 2024", 12 MB) and one of a From line and a Subject of its own each
# ("Subject: m<n>", 30 MB). Each file is listed with every text indexed (--list --wait-text) and
# listed alone (--list, the texts not waited for), each run measured by GNU time: CPU seconds (user +
# system) and the peak resident memory. Needs the page dependencies (npm ci in frontend/).
# Usage: tools/bench/million_messages.sh [messages] [rounds]
set -euo pipefail
count=${1:-1000000}
rounds=${2:-1}
# shellcheck source-path=SCRIPTDIR source=worker_library.sh
source "$(dirname "$0")/worker_library.sh"
python3 - "$work" "$count" <<'EOF'
import sys
work, count = sys.argv[1], int(sys.argv[2])
with open(f"{work}/from.mbox", "w") as f:
    f.write("From a 2024\n" * count)
with open(f"{work}/subject.mbox", "w") as f:
    for i in range(count):
        f.write(f"From a 2024\nSubject: m{i}\n\n")
EOF
printf '| file | run | CPU s | peak MB | wall s |\n|---|---|---|---|---|\n'
for file in from subject; do
  for mode in "--list --wait-text" "--list"; do
    for ((round = 0; round < rounds; round++)); do
      # shellcheck disable=SC2086
      timed_worker_cli '%U %S %M %e' $mode "$work/$file.mbox" >/dev/null
      read -r user system kb wall <"$work/time"
      printf '| %s (%s MB) | %s | %.2f | %d | %.2f |\n' "$file" "$(($(stat -c %s "$work/$file.mbox") / 1000000))" \
        "$mode" "$(echo "$user + $system" | bc)" "$((kb / 1024))" "$wall"
    done
  done
done
