#!/usr/bin/env bash
# The backup job (through korvanta-invoke, from start_job to the finished progress) against mbsync
# on one private Dovecot and the same messages (default 10,000 of about 3 kB in 10 folders): a full
# pull (ours with the check of the copy), a run with nothing new, the check before the job, and the
# wire (a plain socket reader: per folder EXAMINE and one "UID FETCH 1:* BODY.PEEK[]", literals
# skipped); prints the medians of the rounds and the ratios. --rtt-ms N runs every side through a
# relay that delays each direction by N/2 ms; --beside PROGRAM runs another build of korvanta-invoke
# (the one before a change) in every round as well; --imap4d takes GNU mailutils imap4d (no CONDSTORE)
# as the server in place of Dovecot.
# Needs root (the test server's mail user) and the packages of tools/bootstrap.sh.
# Usage: tools/bench/backup_vs_mbsync.sh [--rtt-ms N] [--beside PROGRAM] [--imap4d] [messages] [bytes per message] [rounds] [folders]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target backup_vs_mbsync >/dev/null
exec "$build/bench/backup_vs_mbsync" "$@"
