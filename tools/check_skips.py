#!/usr/bin/env python3
"""Holds every test suite to its one way of skipping, which fails under CI=true.

A C++ test skips only through KORVANTA_SKIP (tests/testkit/must_run.hpp), an end-to-end test only
through skip_here (tests/e2e/harness.py); the page tests (Vitest) have no test that may skip. Any
other skip (GTEST_SKIP, skipTest, unittest.skip, it.skip, describe.skipIf, ctx.skip, …) would pass
in CI without running, so each is named here. Then skip_here is run once under CI=true, where it
must fail, and once without, where it must skip. Prints one line per finding and exits 1; exits 0
otherwise.
Usage: check_skips.py SOURCE_DIR
"""
import os
import pathlib
import re
import subprocess
import sys

SKIPPED_FOLDERS = {"node_modules", "build", ".git", "dist", "dist-worker"}
RULES = [
    ({".cpp", ".hpp"}, re.compile(r"\bGTEST_SKIP\b"), {"tests/testkit/must_run.hpp"}),
    ({".py"}, re.compile(r"\bskipTest\s*\(|\bunittest\.skip|\bSkipTest\b|\bpytest\.skip"), {"tests/e2e/harness.py"}),
    ({".ts", ".tsx", ".js", ".mjs"},
     re.compile(r"\b(it|test|describe|suite|bench)\.(skip|skipIf|runIf|todo)\b|\b(ctx|context|t)\.skip\s*\("), set()),
]
SCANNED = ("backend", "tests", "tools", "frontend/src", "frontend/test", "frontend/scripts")


def stray_skips(root):
    found = []
    this_file = pathlib.Path(__file__).resolve()
    for top in SCANNED:
        for path in sorted((root / top).rglob("*")):
            if not path.is_file() or SKIPPED_FOLDERS & set(path.relative_to(root).parts) or path.resolve() == this_file:
                continue
            rel = path.relative_to(root).as_posix()
            for endings, pattern, allowed in RULES:
                if path.suffix not in endings or rel in allowed:
                    continue
                for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                    if pattern.search(line):
                        found.append(f"{rel}:{number}: a skip that passes in CI: {line.strip()}")
    return found


CASE = """
import sys, unittest
sys.path.insert(0, sys.argv[1])
from harness import skip_here
class Case(unittest.TestCase):
    def test_cannot_run(self):
        skip_here(self, "nothing here")
result = unittest.TextTestRunner(verbosity=0).run(unittest.defaultTestLoader.loadTestsFromTestCase(Case))
print(len(result.failures), len(result.skipped))
"""


def harness_skip(root, ci):
    env = {k: v for k, v in os.environ.items() if k != "CI"}
    if ci:
        env["CI"] = "true"
    done = subprocess.run([sys.executable, "-c", CASE, str(root / "tests" / "e2e")], env=env,
                          capture_output=True, text=True, timeout=60)
    return done.stdout.split()


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    problems = stray_skips(root)
    if harness_skip(root, ci=True) != ["1", "0"]:
        problems.append("tests/e2e/harness.py: skip_here under CI=true does not fail the test")
    if harness_skip(root, ci=False) != ["0", "1"]:
        problems.append("tests/e2e/harness.py: skip_here without CI does not skip the test")
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
