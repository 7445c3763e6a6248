#!/usr/bin/env python3
"""Checks that the repository paths and code names the documents name in backticks exist.

The documents are README.md, docs/*.md and every module's NOTES.md. A name in backticks that looks
like a path of the repository (a slash in it, or a file ending) must be the end of a file's or
folder's path in the repository (the documents name a file from the folder the sentence is about:
`store/folderTree.ts`, `frame/`). A name that looks like a code name (an identifier with a capital or an
underscore, or a qualified one: `parseFailure`, `Runs::Task`, `store.close`) must stand as a word in a
source file of the repository. Paths of the system (`/dev/…`, `~/.local`), of the build and the
installed program (`build/…`, `share/…`), addresses and media types, patterns (`*`, `…`, `<…>`) and
commands with their arguments are not checked. Prints one line per name that is nowhere and
exits 1; exits 0 otherwise.
Usage: check_doc_names.py SOURCE_DIR
"""
import pathlib
import re
import sys

TICKED = re.compile(r"`([^`\n]+)`")
# A file ending the repository's files have; a dotted code name (`store.close`) is no path.
FILE_ENDING = re.compile(r"\.(cpp|hpp|h|ts|tsx|mjs|js|py|sh|md|txt|json|css|html|pl|in|cmake|tar)$")
IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*((::|\.)[A-Za-z_][A-Za-z0-9_]*)*$")
SOURCE_ENDINGS = {".cpp", ".hpp", ".h", ".ts", ".tsx", ".mjs", ".js", ".py", ".sh", ".pl", ".txt", ".in", ".cmake",
                  ".json", ".html", ".css"}
SKIPPED_FOLDERS = {"node_modules", "build", ".git", "dist"}
# Names of the world outside the repository that the documents name as code: environment variables
# the system sets, tools and their options.
NOT_REPOSITORY_PATHS = ("/", "~", "$", "-", "../", "build/", "bin/", "share/", "message/", "text/", "application/",
                        "multipart/")
OUTSIDE_NAMES = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "SSL_CERT_FILE", "HOME"}


def documents(root):
    found = [root / "README.md", *sorted((root / "docs").glob("*.md"))]
    found += sorted(p for p in root.rglob("NOTES.md") if not SKIPPED_FOLDERS & set(p.relative_to(root).parts))
    return [p for p in found if p.is_file()]


def source_words(root):
    words = set()
    for path in root.rglob("*"):
        parts = set(path.relative_to(root).parts)
        if SKIPPED_FOLDERS & parts or not path.is_file():
            continue
        if path.suffix in SOURCE_ENDINGS or path.name == "CMakeLists.txt" or path.parent.name == "imapsync":
            words.update(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", path.read_text(errors="replace")))
    return words


def stripped(name):
    """The name without a call's arguments, a template's or record's arguments and a trailing ":"."""
    name = re.sub(r"\([^()]*\)$|<[^<>]*>$|\{[^{}]*\}$", "", name.strip())
    return name.rstrip(":")


def is_path(name):
    if name.startswith(NOT_REPOSITORY_PATHS) or re.search(r"[*…<>{}\s|=,:]", name):
        return False
    return "/" in name or bool(FILE_ENDING.search(name))


def repository_paths(root):
    """Every file's and folder's path below the root, as "/a/b/c"."""
    paths = set()
    for path in root.rglob("*"):
        if not SKIPPED_FOLDERS & set(path.relative_to(root).parts):
            paths.add("/" + path.relative_to(root).as_posix())
    return paths


def path_exists(paths, name):
    ending = "/" + name.strip("/")
    return ending in paths or any(path.endswith(ending) for path in paths)


def is_code_name(name):
    if not IDENTIFIER.match(name) or name in OUTSIDE_NAMES:
        return False
    return "::" in name or "." in name or "_" in name or any(c.isupper() for c in name)


def missing_names(root):
    words = source_words(root)
    paths = repository_paths(root)
    missing = []
    for document in documents(root):
        for number, line in enumerate(document.read_text().splitlines(), 1):
            for raw in TICKED.findall(line):
                name = stripped(raw)
                if is_path(name) and not path_exists(paths, name):
                    missing.append(f"{document.relative_to(root)}:{number}: no such path `{raw}`")
                elif not is_path(name) and is_code_name(name):
                    absent = [part for part in re.split(r"::|\.", name) if part not in words]
                    if absent:
                        missing.append(f"{document.relative_to(root)}:{number}: no code name `{raw}` ({', '.join(absent)})")
    return missing


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    missing = missing_names(root)
    for line in missing:
        print(line)
    sys.exit(1 if missing else 0)


if __name__ == "__main__":
    main()
