#!/usr/bin/env bash
# The bundled copy tool's peak memory copying one large message (default 200 MB) between two
# scripted servers with the back end's arguments: a table of the message's bytes, the tool's peak
# resident KiB, their ratio, seconds, exit status and whether the message arrived whole.
# --tool PATH runs another copy of the tool's script in place of the build's (to compare versions,
# e.g. `git show main:resources/imapsync/imapsync > /tmp/imapsync.main`).
# --messages [--by-header] N... copies one folder of N small messages instead and compares it again
# (by UID, or by header as a job avoiding duplicates does).
# Usage: tools/bench/copy_tool_memory.sh [--tool PATH] [--messages [--by-header]] [megabytes or messages]...
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
cmake --build "$build" --target copy_tool_memory_bench >/dev/null
exec "$build/bench/copy_tool_memory_bench" "$@"
