#!/usr/bin/env bash
# The migration job against the bundled copy tool alone and against mbsync on one private Dovecot
# (default 10,000 messages of about 40 kB in 10 folders, about 400 MB): each copies into an empty
# account, then the job, the tool and mbsync run again with nothing new, and the check before the
# job (part of the job's time) runs alone; prints the times and the ratios a/b (the runner's and the
# checks' share) and a/c.
# Needs root (the test server's mail user) and the packages of tools/bootstrap.sh.
# --rtt-ms N runs every side through a relay that delays each direction by N/2 ms.
# --into MAKER copies into a private server of the test kit instead: imap4d (GNU mailutils, no
# UIDPLUS, mbox folders; imap4d-maildir: Maildirs), cyrus, courier (both "INBOX." with ".") or goimap (--into-imap4d: imap4d).
# Usage: tools/bench/migration.sh [--rtt-ms N] [--into MAKER] [messages] [bytes per message] [folders]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target migration_bench >/dev/null
exec "$build/bench/migration_bench" "$@"
