#!/usr/bin/env bash
# Starts the program; without a display it starts under a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$build/korvanta"
fi
exec "$build/korvanta"
