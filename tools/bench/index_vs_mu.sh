#!/usr/bin/env bash
# Our worker's indexing against mu (maildir-utils), one run each: 10,000 generated messages (words of
# the wamerican list, about 2 KB of text, one in ten with an attachment of 20-200 KB) as a Maildir
# for `mu init` + `mu index`, and as EML files and as one MBOX for ours (tools/worker-cli.mjs in
# Node, until every text is indexed). Prints both indexing times, messages per second and the ratio,
# and five fixed query latencies: ours in process (the best of 5 runs), `mu find` with its start-up.
# Needs the packages of tools/bootstrap.sh and the page dependencies (npm ci in frontend/).
# Usage: tools/bench/index_vs_mu.sh [messages]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=worker_library.sh
source "$(dirname "$0")/worker_library.sh"
count=${1:-10000}
corpus() { python3 tools/bench/mail_corpus.py "$1" "$2" "$count" --body 2000 --attach-every 10; }
queries=$(corpus maildir "$work/Maildir")
corpus eml "$work/eml" >/dev/null
corpus mbox "$work/all.mbox" >/dev/null
q() { python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$queries" "$1"; }
names=("one word" "two words" "prefix" "month" "no hit")
ours_q=() mu_q=()
for n in "${names[@]}"; do ours_q+=(--time-query "$(q "$n")"); done
word=$(q "one word") second=$(q "two words") prefix=$(q prefix)
mu_q=("$word" "$second" "$prefix*" "date:20240501..20240531" "$(q "no hit")")

seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
start=$(date +%s.%N)
mu init --muhome="$work/mu" --maildir="$work/Maildir" >/dev/null
mu index --muhome="$work/mu" >/dev/null 2>&1
mu_s=$(seconds "$start" "$(date +%s.%N)")

ours() {
  local start out
  start=$(date +%s.%N)
  out=$(node tools/worker-cli.mjs --library "$work/lib/worker-library.mjs" --wait-text --timing "${ours_q[@]}" "$@")
  echo "$(seconds "$start" "$(date +%s.%N)") $(python3 -c 'import json,sys; d=json.loads(sys.stdin.read()); t=d["timing"]
print(round(t["add"] + t.get("text", 0), 2), sum(f["count"] for f in d["folders"]), *[q["ms"] for q in d["queries"]])' <<<"$out")"
}
read -r eml_wall eml_s eml_n eml_q1 eml_q2 eml_q3 eml_q4 eml_q5 < <(ours "$work"/eml/*.eml)
read -r _ mbox_s mbox_n mbox_q1 mbox_q2 mbox_q3 mbox_q4 mbox_q5 < <(ours "$work/all.mbox")

rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", n / s }'; }
printf '%s messages, %s MB as a Maildir\n' "$count" "$(du -sm "$work/Maildir" | cut -f1)"
printf '%-34s %10s %10s %16s\n' "indexing" seconds "msg/s" "mu s / ours s"
printf '%-34s %10s %10s %16s\n' "mu init + mu index" "$mu_s" "$(rate "$count" "$mu_s")" "-"
printf '%-34s %10s %10s %16s\n' "ours, EML files ($eml_n listed)" "$eml_s" "$(rate "$count" "$eml_s")" \
  "$(awk -v m="$mu_s" -v o="$eml_s" 'BEGIN { printf "%.2f", m / o }')"
printf '%-34s %10s %10s %16s\n' "  with Node's start, wall" "$eml_wall" "$(rate "$count" "$eml_wall")" \
  "$(awk -v m="$mu_s" -v o="$eml_wall" 'BEGIN { printf "%.2f", m / o }')"
printf '%-34s %10s %10s %16s\n' "ours, one MBOX ($mbox_n listed)" "$mbox_s" "$(rate "$count" "$mbox_s")" \
  "$(awk -v m="$mu_s" -v o="$mbox_s" 'BEGIN { printf "%.2f", m / o }')"
printf '\n%-40s %14s %14s %18s\n' query "ours EML, ms" "ours MBOX, ms" "mu find (start), ms"
ours_eml=("$eml_q1" "$eml_q2" "$eml_q3" "$eml_q4" "$eml_q5")
ours_mbox=("$mbox_q1" "$mbox_q2" "$mbox_q3" "$mbox_q4" "$mbox_q5")
for i in "${!names[@]}"; do
  start=$(date +%s.%N)
  mu find --muhome="$work/mu" "${mu_q[$i]}" >/dev/null 2>&1 || true
  ms=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
  printf '%-40s %14s %14s %18s\n' "${names[$i]} ($(q "${names[$i]}"))" "${ours_eml[$i]}" "${ours_mbox[$i]}" "$ms"
done
