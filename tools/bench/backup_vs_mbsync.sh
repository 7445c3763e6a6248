#!/usr/bin/env bash
# Backup engine against mbsync on one private Dovecot and the same messages (default 10,000 of
# about 40 kB, about 400 MB): a full pull and a run with nothing new; prints both times and the
# ratio. Needs root (the test server's mail user) and the packages of tools/bootstrap.sh.
# Usage: tools/bench/backup_vs_mbsync.sh [messages] [bytes per message] [rounds]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target backup_vs_mbsync >/dev/null
exec "$build/bench/backup_vs_mbsync" "$@"
