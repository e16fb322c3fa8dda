#!/usr/bin/env python3
"""cmake/check_includes.py on a small tree that holds each kind of include once: its whole
output and its exit status, then the same tree with the faults taken out.

Usage: check_includes_test.py
"""
import os
import subprocess
import sys
import tempfile

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake",
                       "check_includes.py")

TABLE = """\
core:
text: core    # a comment
calc: text core
ui:   calc text core
tests: *
calc/old.h: ui  # moving out
text/gone.h: calc
"""

# (file, its text); the faults are marked in the expected output below.
TREE = [
    ("core/a.h", '#include <cmath>\n#include "core/b.h"\n#include "text/up.h"\n'),
    ("core/b.cpp", '  #  include <tests/support/x.h>\n'),
    ("text/c.cpp", '#include "core/a.h"\n#include "calc/up.h"  // a comment\n'),
    ("calc/old.h", '#include "ui/forms.h"\n'),
    ("calc/d.h", '#include "ui/forms.h"\n#include "unknown/x.h"\n#include <QtCore/QString>\n'),
    ("calc/e.txt", '#include "ui/forms.h"\n'),
    ("ui/pictures/p.cpp", '#include "calc/d.h"\n#include "tests/y.h"\n'),
    ("tests/t.cpp", '#include "ui/forms.h"\n#include "calc/d.h"\n'),
]

EXPECTED = """\
calc/d.h:1: #include "ui/forms.h": calc may use text, core (cmake/layers.txt)
core/a.h:3: #include "text/up.h": core may use no other folder (cmake/layers.txt)
core/b.cpp:1: #  include <tests/support/x.h>: core may use no other folder (cmake/layers.txt)
text/c.cpp:2: #include "calc/up.h"  // a comment: text may use core (cmake/layers.txt)
ui/pictures/p.cpp:2: #include "tests/y.h": ui may use calc, text, core (cmake/layers.txt)
cmake/layers.txt: the exception text/gone.h: calc no longer holds; remove it
"""


def run(root):
    result = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def write(root, path, text):
    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
    with open(os.path.join(root, path), "w", encoding="utf-8") as out:
        out.write(text)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        write(root, "cmake/layers.txt", TABLE)
        for path, text in TREE:
            write(root, path, text)
        got = run(root)
        if got != (1, EXPECTED):
            failures.append(f"the tree with faults gave {got!r}, not {(1, EXPECTED)!r}")

        write(root, "cmake/layers.txt", TABLE.replace("text/gone.h: calc\n", ""))
        for path in ("calc/d.h", "core/a.h", "core/b.cpp", "text/c.cpp", "ui/pictures/p.cpp"):
            os.remove(os.path.join(root, path))
        got = run(root)
        if got != (0, ""):
            failures.append(f"the tree without faults gave {got!r}, not (0, '')")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
