#!/usr/bin/env python3
"""Checks every #include "module/…" under backend/ against the layer table backend/layers.txt.

A module's own files may include the module itself and the modules of its row. Its tests,
benchmarks and fuzz targets may also include the test kit and app/, through which they drive
commands. Prints one line per include that breaks the table and exits 1; exits 0 otherwise.
Usage: check_layers.py SOURCE_DIR
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"(([a-z_]+)/[^"]+)"', re.M)
CHECK_PARTS = {"tests", "bench", "fuzz"}


def read_table(path):
    table = {}
    for line in path.read_text().splitlines():
        if not line or line.startswith("#"):
            continue
        module, _, uses = line.partition(":")
        table[module.strip()] = set(uses.split())
    return table


def allowed(table, module, parts):
    names = {module} | table[module]
    if CHECK_PARTS & set(parts):
        names |= {"testkit", "app"} | table["app"]
    return names


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    backend = root / "backend"
    table = read_table(backend / "layers.txt")
    problems = []
    for folder in sorted(p for p in backend.iterdir() if p.is_dir()):
        if folder.name not in table:
            problems.append(f"backend/{folder.name}/: module without a row in backend/layers.txt")
            continue
        for file in sorted(folder.rglob("*")):
            if file.suffix not in {".cpp", ".hpp", ".in"}:
                continue
            parts = file.relative_to(folder).parts[:-1]
            names = allowed(table, folder.name, parts)
            for header, used in INCLUDE.findall(file.read_text(errors="replace")):
                if used not in names:
                    rel = file.relative_to(root)
                    problems.append(f'{rel}: #include "{header}": module {folder.name} may not use {used}/')
    for line in problems:
        print(line)
    print(f"layering: {len(problems)} include(s) against backend/layers.txt")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
