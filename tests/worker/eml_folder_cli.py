#!/usr/bin/env python3
"""A folder of EML files through tools/worker-cli.mjs, named in a list (--files-from): with far more files
than the process may hold open, every one is listed; a file the store refuses makes the run fail."""
import json
import resource
import subprocess
import sys
import tempfile
from pathlib import Path

repo = Path(sys.argv[1])
FILES = 1_000
OPEN_LIMIT = 256

failures = []
CHECKS = 4


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: {got!r} != {expected!r}")


def run(work, paths):
    listed = work / "files.list"
    listed.write_text("".join(f"{p}\n" for p in paths))
    limit = lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (OPEN_LIMIT, OPEN_LIMIT))
    # The worker library is built into the run's own folder: runs side by side do not share a build.
    done = subprocess.run(["node", str(repo / "tools/worker-cli.mjs"), "--library", str(work / "lib/worker-library.mjs"),
                           "--files-from", str(listed)], capture_output=True, text=True, preexec_fn=limit, timeout=600)
    return done.returncode, json.loads(done.stdout)


with tempfile.TemporaryDirectory() as temp:
    work = Path(temp)
    folder = work / "mail"
    folder.mkdir()
    paths = []
    for n in range(FILES):
        path = folder / f"{n}.eml"
        path.write_text(f"From: anna@example.org\nSubject: message {n}\n\nbody {n}\n")
        paths.append(path)
    status, answer = run(work, paths)
    check("status of a folder of files beyond the descriptor limit", status, 0)
    check("messages listed", sum(f["count"] for f in answer["folders"]), FILES)

    junk = work / "junk.bin"
    junk.write_bytes(bytes(range(256)) * 8)
    status, answer = run(work, [paths[0], junk])
    check("status when a file is refused", status, 1)
    check("what was refused", [a["ok"] for a in answer["adds"]], [True, False])

for failure in failures:
    print(failure)
print(f"{CHECKS - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
