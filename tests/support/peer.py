"""What the Python checks against a peer (numpy, pandas, scikit-rf) share: the peer's
modules, or a loud skip without them, and the command that runs a program under test.

A check puts this folder on its path from its own place, so it runs by hand as under ctest:

    sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
    import peer
"""
import importlib
import os
import sys

# ctest's SKIP_RETURN_CODE for every peer check.
SKIPPED = 77


def modules(*names):
    """The named modules, imported in order. Without one there is nothing to compare with:
    the process ends with SKIPPED, and ctest shows the line printed as the reason."""
    imported = []
    try:
        for name in names:
            if name == "skrf":
                _alias_numpy_complex()
            imported.append(importlib.import_module(name))
    except ImportError as missing:
        print(f"skipped: the peer {missing.name} is not installed", file=sys.stderr)
        sys.exit(SKIPPED)
    return imported


def _alias_numpy_complex():
    # Debian 12 pairs scikit-rf 0.15 with NumPy 1.24, which dropped the alias it still uses.
    numpy = importlib.import_module("numpy")
    if not hasattr(numpy, "complex"):
        numpy.complex = complex


def command(program):
    """The command that runs program: in a cross build, behind the emulator ctest names in
    KOBERLIN_CLI_LAUNCHER."""
    return os.environ.get("KOBERLIN_CLI_LAUNCHER", "").split() + [program]
