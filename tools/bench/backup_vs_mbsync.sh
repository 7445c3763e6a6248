#!/usr/bin/env bash
# Backup engine against mbsync on one private Dovecot and the same messages (default 10,000 of
# about 3 kB in 10 folders): the floor (one connection, one "UID FETCH 1:* BODY.PEEK[]" per folder,
# the answer dropped), a full pull (ours with the check of the copy) and a run with nothing new for
# both tools; prints the best of each and the ratios full pull / floor and nothing new / mbsync.
# Needs root (the test server's mail user) and the packages of tools/bootstrap.sh.
# Usage: tools/bench/backup_vs_mbsync.sh [messages] [bytes per message] [rounds] [folders]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target backup_vs_mbsync >/dev/null
exec "$build/bench/backup_vs_mbsync" "$@"
