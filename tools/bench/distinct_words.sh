#!/usr/bin/env bash
# The text index against its distinct words: an MBOX of N million distinct 7-letter words (each message
# 2,000 of them, within a message's search text) beside a control of the same size whose words are
# 100,000 distinct ones, each indexed whole by tools/worker-cli.mjs (--wait-text). Printed per size:
# the seconds to the text indexed, the peak resident size, their ratios to the control's, and the
# microseconds per word (flat when indexing grows with the words alone).
# Usage: tools/bench/distinct_words.sh [MILLIONS...]   (default 1 2 4 8)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=worker_library.sh
source "$(dirname "$0")/worker_library.sh"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1 2 4 8)

# write WORDS DISTINCT FILE: an MBOX of WORDS words, the word k being the 7-letter name of k % DISTINCT.
write() {
  python3 - "$@" <<'PY'
import sys
words, distinct, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
per = 2_000
def name(k):
    letters = []
    for _ in range(7):
        k, r = divmod(k, 26)
        letters.append(chr(97 + r))
    return "".join(letters)
with open(path, "w") as f:
    for first in range(0, words, per):
        f.write(f"From a@example.org Mon Jan  1 10:00:00 2024\nFrom: a@example.org\nSubject: m {first}\n\n")
        # A step prime to 26**7 spreads the words over the alphabet, as a mailbox's do.
        f.write(" ".join(name((k % distinct) * 7_919 % 26**7) for k in range(first, min(words, first + per))))
        f.write("\n\n")
PY
}

# run FILE: "seconds peak-MiB" of the whole indexing.
run() {
  timed_worker_cli '%M' --wait-text --timing "$1" |
    python3 -c 'import json, sys; t = json.load(sys.stdin)["timing"]; print(round(t["add"] + t["text"], 2), end=" ")'
  awk '{ printf "%.0f\n", $1 / 1024 }' "$work/time"
}

printf '%9s %9s %9s %10s %9s %10s %9s %10s\n' words seconds "peak MiB" "us/word" control "ctl MiB" "x time" "x memory"
for m in "${sizes[@]}"; do
  n=$((m * 1000000))
  write "$n" "$n" "$work/distinct.mbox"
  read -r seconds peak < <(run "$work/distinct.mbox")
  rm "$work/distinct.mbox"
  write "$n" 100000 "$work/control.mbox"
  read -r control control_peak < <(run "$work/control.mbox")
  rm "$work/control.mbox"
  printf '%9s %9s %9s %10s %9s %10s %9s %10s\n' "${m}M" "$seconds" "$peak" "$(python3 -c "print(f'{$seconds / $n * 1e6:.2f}')")" \
    "$control" "$control_peak" "$(python3 -c "print(f'{$seconds / $control:.2f}')")" "$(python3 -c "print(f'{$peak / $control_peak:.2f}')")"
done
