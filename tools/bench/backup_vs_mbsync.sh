#!/usr/bin/env bash
# The backup job (through korvanta-invoke, from start_job to the finished progress) against mbsync
# on one private Dovecot and the same messages (default 10,000 of about 3 kB in 10 folders): a full
# pull (ours with the check of the copy), a run with nothing new, the check before the job, and the
# wire (a plain socket reader: per folder EXAMINE and one "UID FETCH 1:* BODY.PEEK[]", literals
# skipped), and the floor of a backup that keeps what it fetches (the same reader, each message
# written to a file of its own, hashed with SHA-256 and made durable by one syncfs per folder);
# prints the medians of the rounds and the ratios. --rtt-ms N runs every side through a
# relay that delays each direction by N/2 ms; --beside PROGRAM runs another build of korvanta-invoke
# (the one before a change) in every round as well; --ours-only runs only our EML full pull and run
# with nothing new (for a large mailbox); --imap4d takes GNU mailutils imap4d (no CONDSTORE)
# as the server in place of Dovecot; --program PROGRAM measures that build in place of the built one;
# --messages N sets the number of messages (the positional arguments then begin at the bytes). Then an MBOX backup's full pull and run with nothing new,
# and the ZIP and encrypted archive of the EML copy against `zip -r -1` and `tar | gzip -1 | age -p`;
# a table gives the peak resident memory of every run (each run of ours in a driver process of its own).
# Needs root (the test server's mail user) and the packages of tools/bootstrap.sh.
# Usage: tools/bench/backup_vs_mbsync.sh [--rtt-ms N] [--beside PROGRAM] [--program PROGRAM] [--imap4d] [--ours-only]
#        [messages | --messages N] [bytes per message] [rounds] [folders]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target backup_vs_mbsync korvanta-invoke >/dev/null
exec "$build/bench/backup_vs_mbsync" "$@"
