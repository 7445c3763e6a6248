#!/usr/bin/env bash
# The explorer page with 100,000 messages on one page in the real window (Xvfb, WebKitWebDriver):
# rows drawn, click, key and scroll answers, the web processes' peak memory.
# Needs a build (build/korvanta with its pages) and the packages of tools/bootstrap.sh.
# Usage: tools/bench/explorer_page.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
KORVANTA_BINARY="$build/korvanta" xvfb-run -a -s "-screen 0 1920x1080x24" python3 tools/bench/explorer_page.py
