#!/usr/bin/env bash
# Runs every test suite: the page tests (Vitest) and the back-end suites (CTest).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
status=0
# Every process of the suites carries this mark, so that what a test leaves running is found after them.
mark="KORVANTA_TEST_RUN=$$-$(date +%s%N)"
export "${mark?}"
if [ -f frontend/package.json ]; then
  (cd frontend && npm test) || status=1
  # The worker library the back-end suites read mail files with, built once and fresh before
  # they run side by side.
  (cd frontend && npm run --silent build:worker-library >/dev/null) || status=1
fi
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 900 || status=1
python3 tools/leftover_processes.py "$mark" || status=1
exit $status
