#!/usr/bin/env bash
# The search text of one HTML message of SIZE MiB (default 60) whose markup hides nearly all of it, as
# tools/worker-cli.mjs indexes it: the seconds from the message added to its text indexed, the best of
# ROUNDS runs (default 3), for each shape of markup: empty elements, tags with quoted attributes, one
# style element, one comment, many short comments, and script with markup in its strings. Each shape
# ends in one visible word, found by a query when the text is indexed; the CPU seconds of each whole run
# are printed beside. With BEFORE, a worker library
# built from another tree (`npm run build:worker-library` there), it is timed beside, in turns.
# Usage: tools/bench/html_search_text.sh [SIZE] [ROUNDS] [BEFORE]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=worker_library.sh
source "$(dirname "$0")/worker_library.sh"
size=${1:-60}
rounds=${2:-3}
before=${3:+$(realpath "$3")}
python3 - "$work" "$size" <<'PY'
import sys
work, mib = sys.argv[1], int(sys.argv[2])
shapes = {
    "elements": ("", "<a/>", ""),
    "attributes": ("", '<p class="note x" id=\'k\' data-x="a b">', ""),
    "style": ("<style>", "p.note { color: #333; margin: 0 }\n", "</style>"),
    "comment": ("<!--", "a comment and - dashes\n", "-->"),
    "comments": ("", "<!-- c -->", ""),
    "script": ("<script>", 'var s = "<b>" + "</scr" + "ipt>" + x < y;\n', "</script>"),
}
for name, (start, unit, end) in shapes.items():
    with open(f"{work}/{name}.eml", "w") as f:
        f.write("From: a@example.org\nSubject: big\nContent-Type: text/html\n\n" + start)
        f.write(unit * ((mib << 20) // len(unit)))
        f.write(end + " walrus\n")
PY
# The best of the rounds of one library: the seconds from the message added to its text indexed, and
# the CPU seconds of the whole run (which a machine shared with other work changes less).
best_of() {
  local library=$1 shape=$2 best='' cpu='' seconds used
  for _ in $(seq "$rounds"); do
    seconds=$(/usr/bin/time -f '%U %S' -o "$work/time" node tools/worker-cli.mjs --library "$library" --wait-text --timing --time-query walrus "$work/$shape.eml" |
      python3 -c 'import json, sys; r = json.load(sys.stdin); assert r["queries"][0]["total"] == 1, r["queries"]; print(r["timing"]["text"])')
    used=$(awk '{ print $1 + $2 }' "$work/time")
    best=$(python3 -c "print(min(float('$seconds'), float('${best:-inf}')))")
    cpu=$(python3 -c "print(round(min(float('$used'), float('${cpu:-inf}')), 2))")
  done
  echo "$best $cpu"
}
printf '%-12s %5s %8s %8s %9s %9s %7s\n' shape MiB "text s" "CPU s" "before s" "before CPU" "CPU ratio"
for shape in elements attributes style comment comments script; do
  read -r now now_cpu < <(best_of "$work/lib/worker-library.mjs" "$shape")
  if [ -n "$before" ]; then
    read -r was was_cpu < <(best_of "$before" "$shape")
    printf '%-12s %5s %8s %8s %9s %9s %7s\n' "$shape" "$size" "$now" "$now_cpu" "$was" "$was_cpu" "$(python3 -c "print(f'{$now_cpu / $was_cpu:.2f}')")"
  else
    printf '%-12s %5s %8s %8s\n' "$shape" "$size" "$now" "$now_cpu"
  fi
done
