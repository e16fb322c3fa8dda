#!/usr/bin/env python3
"""Fails on an #include "<folder>/..." that the layer table does not allow the including
file's folder, and on a known exception that no longer holds. Each fault is one line,
FILE:LINE: what and the rule, so that editors jump to it.

Usage: check_includes.py SOURCE_ROOT [TABLE]   (TABLE defaults to cmake/layers.txt)
"""
import os
import re
import sys

SOURCES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^/">]+)/[^">]*[">]')


def read_table(path):
    """The folders each folder may use, and the known exceptions as (file, folder) pairs."""
    uses, exceptions = {}, set()
    with open(path, encoding="utf-8") as table:
        for number, row in enumerate(table, 1):
            row = row.split("#", 1)[0].strip()
            if not row:
                continue
            key, colon, rest = row.partition(":")
            if not colon or not key or " " in key:
                sys.exit(f"{path}:{number}: not '<folder>: <folders>': {row}")
            if "/" in key:
                exceptions.update((key, folder) for folder in rest.split())
            else:
                uses[key] = rest.split()
    return uses, exceptions


def rule(folder, uses):
    allowed = ", ".join(uses[folder]) or "no other folder"
    return f"{folder} may use {allowed}"


def check(root, table):
    uses, exceptions = read_table(table)
    table_name = os.path.relpath(table, root).replace(os.sep, "/")
    faults, seen = [], set()
    for folder in sorted(uses):
        if "*" in uses[folder]:
            continue
        for directory, subdirectories, files in os.walk(os.path.join(root, folder)):
            subdirectories.sort()
            for file_name in sorted(files):
                if not file_name.endswith(SOURCES):
                    continue
                path = os.path.join(directory, file_name)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        used = match.group(1)
                        if used == folder or used not in uses or used in uses[folder]:
                            continue
                        if (relative, used) in exceptions:
                            seen.add((relative, used))
                            continue
                        faults.append(f"{relative}:{number}: {line.strip()}: "
                                      f"{rule(folder, uses)} ({table_name})")
    for relative, used in sorted(exceptions - seen):
        faults.append(f"{table_name}: the exception {relative}: {used} no longer "
                      f"holds; remove it")
    return faults


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__.strip().splitlines()[-1])
    root = argv[1]
    table = argv[2] if len(argv) == 3 else os.path.join(root, "cmake", "layers.txt")
    faults = check(root, table)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
