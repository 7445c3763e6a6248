#!/usr/bin/env bash
# The Open & Search window at a user's scale beside its own engine in Node, mutt, mu and grep
# (tools/bench/explorer_window.py says what is timed). Needs a build (build/korvanta with its pages)
# and the packages of tools/bootstrap.sh (mutt, maildir-utils, tmux among them).
# Usage: tools/bench/explorer_window.sh [--quick] [--rounds N] [--sizes 2000,20000] [--eml N] [--no-peers]
#        [--beside KORVANTA (another build, its window timed in every round too; repeatable)]
#        [--short N (an MBOX of N messages of a From line and a Subject)]
#        [--data FOLDER to keep the generated mail] [--build FOLDER]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=worker_library.sh
source "$(dirname "$0")/worker_library.sh"
build=build args=()
while [ $# -gt 0 ]; do
  if [ "$1" = --build ]; then build=$2; shift 2; else args+=("$1"); shift; fi
done
build=$(realpath "$build")
KORVANTA_BINARY="${KORVANTA_BINARY:-$build/korvanta}" xvfb-run -a -s "-screen 0 1920x1080x24" \
  python3 tools/bench/explorer_window.py "$work/lib/worker-library.mjs" "${args[@]}"
