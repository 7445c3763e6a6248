#!/usr/bin/env bash
# The explorer's worker in the real explorer window (Xvfb, WebKitWebDriver) beside the same code in
# Node: header index of 100,000 messages, text index of 10,000 texts, five query latencies.
# Needs a build (build/korvanta with its pages) and the packages of tools/bootstrap.sh.
# Usage: tools/bench/worker_window.sh [build folder]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=worker_library.sh
source "$(dirname "$0")/worker_library.sh"
build=$(realpath "${1:-build}")
KORVANTA_BINARY="$build/korvanta" xvfb-run -a -s "-screen 0 1920x1080x24" \
  python3 tools/bench/worker_window.py "$work/lib/worker-library.mjs"
