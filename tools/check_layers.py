#!/usr/bin/env python3
"""Checks every #include "module/…" under backend/ against the layer table backend/layers.txt.

A module is a folder below backend/ with a row of its own, and may sit inside another module's
folder (archives/formats); a file belongs to the innermost module that holds it, and an include
names the innermost module its path lies in. A module's own files may include the module itself
and the modules of its row. Its tests, benchmarks and fuzz targets may also include the test kit
and app/, through which they drive commands. Prints one line per include that breaks the table and exits 1; exits 0 otherwise.
Usage: check_layers.py SOURCE_DIR
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+/[^"]+)"', re.M)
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


def innermost(table, parts):
    """The module of the longest leading run of the folder names in parts that has a row."""
    for end in range(len(parts), 0, -1):
        name = "/".join(parts[:end])
        if name in table:
            return name, parts[end:]
    return None, parts


def check_file(table, root, file, module, parts):
    problems = []
    names = allowed(table, module, parts)
    for header in INCLUDE.findall(file.read_text(errors="replace")):
        folders = tuple(header.split("/")[:-1])
        used = innermost(table, folders)[0] or folders[0]
        if used not in names:
            problems.append(f'{file.relative_to(root)}: #include "{header}": module {module} may not use {used}/')
    return problems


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
            module, parts = innermost(table, file.parent.relative_to(backend).parts)
            problems += check_file(table, root, file, module, parts)
    for line in problems:
        print(line)
    print(f"layering: {len(problems)} include(s) against backend/layers.txt")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
