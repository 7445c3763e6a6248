#!/usr/bin/env bash
# The readings of a backup folder's manifest of many messages: its head, its folders' counts and
# its entries, each timed (median of the rounds) on a manifest written first as a run writes it.
# Usage: tools/bench/manifest_reads.sh [messages] [folders] [rounds]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
cmake --build "$build" --target manifest_reads >/dev/null
exec "$build/bench/manifest_reads" "$@"
