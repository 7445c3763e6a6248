#!/usr/bin/env python3
"""Names and ends the processes a test run left running.

Every process the suites start inherits the variable given (NAME=value) that tools/test.sh sets for the
run. Once the suites have ended, any process that still carries it was left by a test: it is given ten
seconds to end on its own (a server whose owner has just stopped it), then named, killed, and the run
fails. Exits 1 when one was found, 0 otherwise.
Usage: leftover_processes.py NAME=value
"""
import os
import signal
import sys
import time


def carrying(variable):
    """The processes (other than this one) whose environment holds `variable` ("NAME=value"), each with its
    command line."""
    wanted = variable.encode()
    found = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit() or int(pid) == os.getpid():
            continue
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if wanted not in environ.read().split(b"\0"):
                    continue
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                found[int(pid)] = cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            pass  # ended meanwhile, or a kernel thread
    return found


def main():
    variable = sys.argv[1]
    end = time.monotonic() + 10
    left = carrying(variable)
    while left and time.monotonic() < end:
        time.sleep(0.2)
        left = carrying(variable)
    for pid, command in sorted(left.items()):
        print(f"left running by a test: {pid} {command}")
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    return 1 if left else 0


if __name__ == "__main__":
    sys.exit(main())
