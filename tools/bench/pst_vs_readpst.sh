#!/usr/bin/env bash
# Our PST/OST reader against readpst on the three samples of pst-extractor, like for like:
#   ours     node tools/worker-cli.mjs --raw-dir DIR SAMPLE   the raw EML of every mail message
#   readpst  readpst -e -j 8 -te -o DIR SAMPLE                every e-mail as an .eml file
# (-te keeps readpst to e-mail, so that neither side counts the calendar items of the OST samples).
# Both sides are measured the same way: one process per pass over the whole sample, started again
# and again until the passes of that side have taken at least 5 s; the time of a pass is its median,
# from the process's start (Node's start and the loading of the worker library included) to its end.
# Printed per sample: the messages each side wrote and their EML bytes, the median seconds of one
# pass, messages per second (messages / median seconds), the ratio ours / readpst, and each side's
# peak memory (GNU time %M, the largest of the passes). A last line gives what Node's start and the
# library's loading alone take, which is part of every pass of ours; a line per sample gives the time
# the CLI itself measured from adding the file to writing the last EML (the worker's share of a pass).
# A further line per sample times ours inside one Node process (worker-cli.mjs --repeat): the same
# pass (a fresh message loop and reader over the file, every EML written into an emptied folder) done
# again and again until it has taken at least the same seconds, its median against readpst's. In the
# program the worker runs inside the window, which is already running: this is the time a user waits.
# Both kinds of rows are kept: the per-process rows compare whole processes, start included.
# Needs the packages of tools/bootstrap.sh and the page dependencies (npm ci in frontend/).
# Usage: tools/bench/pst_vs_readpst.sh [seconds per side]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=worker_library.sh
source "$(dirname "$0")/worker_library.sh"
seconds=${1:-5}
samples=frontend/node_modules/pst-extractor/example/testdata
library="$work/lib/worker-library.mjs"

# timed COMMAND...: runs COMMAND once; prints its seconds and peak KiB, or "failed".
timed() {
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -f %M -o "$work/mem" "$@" >"$work/stdout" 2>"$work/err" || { echo failed; return 0; }
  end=$(date +%s.%N)
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(tail -1 "$work/mem")"
}

# median VALUE...: the median of the values.
median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# passes SIDE SAMPLE: passes of SIDE (ours or theirs) into a fresh folder until $seconds passed; prints
# the median seconds of a pass, the peak KiB, the passes, the files and bytes of the last pass, and (ours)
# the median seconds the CLI itself timed from adding the file to the last EML written.
passes() {
  local side=$1 sample=$2 total=0 peak=0 failures=0 s kib times=() inside=()
  while ((failures < 20)) && awk -v t="$total" -v s="$seconds" 'BEGIN { exit !(t < s) }'; do
    rm -rf "$work/out" 2>/dev/null || true
    mkdir -p "$work/out"
    local line=()
    if [[ $side == ours ]]; then line=(node tools/worker-cli.mjs --library "$library" --timing --raw-dir "$work/out" "$sample")
    else line=(readpst -e -j 8 -te -q -o "$work/out" "$sample"); fi
    read -r s kib < <(timed "${line[@]}")
    # readpst now and then dies of a heap fault on the OST samples: such a pass is not counted.
    if [[ $s == failed ]]; then
      [[ $side == ours ]] && { cat "$work/err" >&2; exit 1; }
      failures=$((failures + 1))
      continue
    fi
    times+=("$s")
    [[ $side == ours ]] && inside+=("$(awk -F': ' '/"(add|messages)":/ { n += $2 } END { print n }' "$work/stdout")")
    total=$(awk -v t="$total" -v s="$s" 'BEGIN { print t + s }')
    ((kib > peak)) && peak=$kib
  done
  ((${#times[@]} > 0)) || { echo "$side failed on $sample" >&2; exit 1; }
  local files bytes
  files=$(find "$work/out" -type f -name '*.eml' | wc -l)
  bytes=$(find "$work/out" -type f -name '*.eml' -printf '%s\n' | awk '{ n += $1 } END { print n + 0 }')
  echo "$(median "${times[@]}") $peak ${#times[@]} $files $bytes $(median "${inside[@]}")"
}

# inside SAMPLE: ours pass after pass inside one Node process for $seconds; prints the median seconds
# of a pass, the process's peak KiB and the passes.
inside() {
  rm -rf "$work/out" 2>/dev/null || true
  /usr/bin/time -f %M -o "$work/mem" node tools/worker-cli.mjs --library "$library" --raw-dir "$work/out" \
    --repeat "$seconds" "$1" >"$work/stdout" 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  local median passes
  median=$(awk -F': ' '/"median":/ { sub(",", "", $2); print $2 }' "$work/stdout")
  passes=$(awk -F': ' '/"passes":/ { sub(",", "", $2); print $2 }' "$work/stdout")
  echo "$median $(tail -1 "$work/mem") $passes"
}

printf '%-38s %8s %8s %9s %9s %9s %9s %7s %10s %10s\n' sample "ours msg" "rp msg" "ours s" "rp s" \
  "ours m/s" "rp m/s" ratio "ours KiB" "rp KiB"
for path in "$samples/enron.pst" "$samples/pstextractortest@outlook.com.ost" "$samples/pstextractortestpdf@outlook.com.ost"; do
  read -r os ok on oc ob oi < <(passes ours "$path")
  read -r ts tk tn tc tb _ < <(passes theirs "$path")
  read -r ps pk pn < <(inside "$path")
  awk -v n="$(basename "$path")" -v os="$os" -v ok="$ok" -v on="$on" -v oc="$oc" -v ob="$ob" \
      -v oi="$oi" -v ts="$ts" -v tk="$tk" -v tn="$tn" -v tc="$tc" -v tb="$tb" -v ps="$ps" -v pk="$pk" -v pn="$pn" 'BEGIN {
    o = oc / os; t = tc / ts
    printf "%-38s %8d %8d %9.3f %9.3f %9.0f %9.0f %7.2f %10d %10d\n", n, oc, tc, os, ts, o, t, (t > 0 ? o / t : 0), ok, tk
    printf "  EML bytes ours %d, readpst %d; passes ours %d, readpst %d\n", ob, tb, on, tn
    printf "  ours inside the worker (adding the file to the last EML, without Node'"'"'s start): %.3f s, %.0f msg/s\n", oi, (oi > 0 ? oc / oi : 0)
    printf "  ours in one Node process, pass after pass: %.3f s a pass (median of %d), %.0f msg/s, ratio %.2f, peak %d KiB\n", ps, pn, oc / ps, (t > 0 ? oc / ps / t : 0), pk
  }'
done
starts=()
for _ in 1 2 3 4 5; do
  read -r s _ < <(timed node --input-type=module -e "await import(process.argv[1])" "$library")
  starts+=("$s")
done
printf 'Node start and library load alone: %s s (median of 5)\n' "$(median "${starts[@]}")"
