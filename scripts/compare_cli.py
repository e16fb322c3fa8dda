#!/usr/bin/env python3
"""Compares two koberlin-cli binaries byte for byte: standard output, standard error,
exit status and the --smith chart of every case.

Usage: compare_cli.py [--entries N] [--seed S] [--skrf DIR] [--keep] OLD NEW

Three groups of cases:
  typed       for each mode, N generated entries (default 1,000,000) on standard input
              in every output form and with several Z0 texts, a sample of 2,000 with
              --smith, a few hundred as arguments;
  touchstone  every Touchstone file of the tree (tests/, docs/, the fuzz corpus) and of
              the installed scikit-rf, each alone and a few together, as table, --tsv
              and --smith, some from standard input;
  errors      refused command lines, --help, --version, missing and unreadable input,
              output that cannot be written.
A summary line per group; on a difference, the first differing case of the group with
the first line where the two outputs part. Exit status 0 when every byte agrees, 1 on
any difference, 2 for a usage error of this tool.

The generated entries depend only on N, the seed and this file, so they are written once
to /tmp/koberlin-compare-inputs/ (about 200 MB for a million entries; remove it at will)
and reused; the outputs go to a scratch folder, one case at a time, and are compared from
there. A million entries per mode take about ten minutes of two busy cores, 20,000 under
a minute. Needs only the Python standard library.
"""

import argparse
import hashlib
import itertools
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
INPUT_CACHE = Path(tempfile.gettempdir()) / "koberlin-compare-inputs"
MODES = ("gamma", "rl", "vswr", "z")
SMITH_SAMPLE = 2000
ARGUMENT_SAMPLE = 200
LINE_CAP = 1 << 20
CASE_TIMEOUT = 900  # seconds; the slowest case reads 1 GiB of /dev/zero
# The binaries read no locale, but a caller's variables should not make runs differ.
ENVIRONMENT = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C"}
PROGRESS = sys.stderr.isatty()  # the case at hand, on one line that is rewritten

# ---------------------------------------------------------------------------------------
# Generated entries

# Every prefix the formatter writes, and some it never does.
PREFIXES = ("", "G", "M", "k", "m", "u", "n", "p")
# In UTF-8: micro sign, Greek mu.
FOREIGN_PREFIXES = ("T", "f", "K", "c", "\xc2\xb5", "\xce\xbc")
UNIT_WORDS = ("ohms", "dB", "degs", "%")
# In UTF-8: omega, degree sign.
FOREIGN_UNITS = ("ohm", "Ohms", "\xce\xa9", "db", "deg", "\xc2\xb0", "V", "W", "x")
IMAGINARY_MARKERS = "jJiI"
ANGLE_MARKERS = "</"
MALFORMED_ALPHABET = "0123456789+-. eEjJiI<>/$\t,kx%"
CONTROL_INSERTS = (
    "\x00", "\x01", "\x07", "\x08", "\x0b", "\x0c", "\x1b", "\x1b[2J", "\x1f", "\x7f", "\\",
    "\\t", "\xc2\x80", "\xc2\x85", "\xc2\x9b", "\xc2\x9f", "\x80", "\x9b", "\xff", "\xfe\xff",
    "\xc2", "\xe2\x80", "\xc3\xa9", "\xc2\xb5", "\xce\xa9", "\xe2\x80\xa8", "\xef\xbb\xbf",
    "\xf0\x9f\x93\xa1", "\xed\xa0\x80",
)
EXPONENTS = (
    0, 1, 9, 10, 37, 38, 39, 40, 307, 308, 309, 4000, 4931, 4932, 4933, 4998, 4999, 5000,
    99999, 10**12, -1, -9, -37, -38, -39, -40, -45, -308, -4931, -4951, -4979, -4998,
    -4999, -5000, -10**12,
)
HEX_EXPONENTS = ("$0", "$1", "$10", "$1F", "$1f", "$FF", "$FFF", "$1F00", "$ffff", "$", "$g")
# Numbers at the edges of the stored range (2^127 is the first that overflows) and of
# the text formatter.
BOUNDARY_NUMBERS = (
    "1.7e38", "1.70141183e38", "1.7014118346046923e38", "1.7014118346046924e38",
    "170141183460469231731687303715884105727", "170141183460469231731687303715884105728",
    "2.9387e-39", "2.938735877e-39", "1e-39", "1e-40", "5e-45", "0.0005", "0.00049999",
    "999.9995", "999.9994999", "999999.9995", "1e12", "999999999999.9995", "1e15", "4e18",
    "9.2233720368547758e18", "1.8446744073709552e19", "0.000", "-0", "+0", "-0.0", "00000",
    "0.1", "0.2", "0.3", "1e-3", "1e3", "1e6", "1e9", "1e-6", "1e-9", "1e-12", "1e-15",
)
MODE_EDGES = {
    "gamma": (
        "0", "1", "-1", "j1", "-j1", "1 + j0", "0.9999999", "0.99999999999", "1.0000001",
        "1.00000000001", "1 < 180", "1 < -180", "1 < 90", "1 < 0", "0.999 < 45", "1.5 < 30",
        "0.7071067811865476 + j0.7071067811865476", "0.7071067811865475 + j0.7071067811865476",
        "0.6 + j0.8", "0.6 - j0.8", "0.8 + j0.6000001", "2", "-2", "1e-20", "1e20",
        "0.333 + j0", "0.2 + j0.3", "1 < 6e20", "1 < 1e15", "1 < 360", "1 < 720", "-1 < 90",
    ),
    "rl": (
        "0", "-0", "400", "400.000", "-400", "3", "-3", "1e-9", "1e-30", "1000", "5000",
        "1e6", "-1e6", "30 < 45", "-30 < -124", "8.861 dB + <56.310 degs", "0 < 90",
        "1e-300", "0.000001 < 30", "20 < 1e20",
    ),
    "vswr": (
        "1", "0.5", "0", "-1", "-2", "1.0000001", "0.9999999", "1e30", "1e38", "2",
        "2.128 + <56.310 degs", "1 < 90", "-0.5 < 45", "1e-30", "3 / 4", "1e9 < 180",
    ),
    "z": (
        "0", "-50", "50", "-50 + j0", "50 + j0", "1e12", "1e13", "1e38", "-20 + j10", "j50",
        "-j50", "0 + j50", "75", "50 - j10", "100 < 30", "1e-30", "1e-30 + j1e-30",
        "1000000000000.000 + j0 ohms", "59.589 + j41.096 ohms", "-50 + j1e-20", "-50 - j1e-20",
        "1.7e38 + j1.7e38", "-1.7e38", "25 + j25", "100 - j50", "10 + j80", "5 - j120",
    ),
}
# Value ranges per mode: the log10 of the magnitudes the typed numbers take.
MODE_DECADES = {"gamma": (-4, 0.3), "rl": (-3, 3), "vswr": (-1, 4), "z": (-3, 7)}


def corpus_entries():
    """The parser's fuzz corpus, each file an entry; line ends become spaces."""
    entries = []
    folder = ROOT / "fuzz" / "corpus" / "parse_complex"
    if folder.is_dir():
        for path in sorted(folder.iterdir()):
            data = path.read_bytes().replace(b"\r", b" ").replace(b"\n", b" ")
            entries.append(data.decode("latin-1"))
    return entries


# Entries the parser's and the reading note's tests single out, plus the window edges.
EDGE_ENTRIES = (
    "-30", "-30 < -124", "0.35 - j0.87", "3e-2 + i1.2e-4", "0.35 + j-0.87", "0.35j-0.87",
    "1-j2", "-0.5-j0.5", "5 - <30", "5<-30", "5 - <-30", "1/45", "3 / 4", "", "     ", "  5",
    "5\t", "\t5", "abc", "j5", "<30", "5<", "1e", "1e-", "1 e5", "- 5", "E5", "5k",
    "50 + j25 ohms", "1500.000 + j2.000 kohms", "-20.000 dB + <0 degs", "1,5", "1-2",
    "1 - 2j", "1 - 2 j3", ".5", "-.5", "5.", ".", "--5", "1.2.3", "5 x j3", "1 + x j3",
    "1 - j 5", "1 - j\t5", "1 + jj2", "1 + j5e-", "1 < 2 < 3", "1 + j1e$10", "1e-40",
    "1.7e38", "1e5000", "1e39", "1e4000", "-1e39 + j5", "5 + j1e39", "5 < 1e39",
    "1e39 < 6e20", "1 < 6e20", "5\x00 + j3", "ohms", "j <", "\x00", "12k",
    "4.026 + j295.364 mohms", "1.500 kohms", "50 ohm", "5 dB degs", "ohms j5", "5 + j3 x",
    "0.5", "50 \xce\xa9", "5 ohms 7", "5 - \tj3", "\x1b[2J5", "1e$10", "1 jx5", "1 j\t5",
    "75+10j", "5 - 3", "-. j5", "5 + j", "5 j ohms", "5 + j3ohms4", "1e4933", "1.2e4932",
    "1 < 0.001e4999", "1 + j1e$1F00", "1 + j1e$1F", "5 7", "-1. 5", "1 + j 2 3 ohms",
    " - /30", "5\x00", "x 1.2.3 + j5 kohms", "1.2.3 x + j5 kohms", "1 x + j5 kohms\x00",
    "1 + j5 kohms\x00", "e4998", "1 < ", "1.", "abc ", "5 ohms", "j", "-", "+", "- j",
    " " * 99 + "5", " " * 100 + "5", "1." + "0" * 98 + " - j5", "1" + " " * 98 + "j5",
    "1" + " " * 99 + "j5", ".5" + "0" * 95 + "e12", ".5" + "0" * 94 + "e12",
    "7" * 5000 + " + j" + "3" * 5000, "x" * 10000, "-" * 10000, "1" * 150, "3" + "+" * 200,
    "12.5 - j" + "3" * 120, "." + "1" * 99 + " + j2", "0" * 99 + "1", "0" * 100 + "1",
    "5" + " " * 200, "5" + "\t" * 200, "5 ohms" + " " * 100 + "x",
)


class EntryMaker:
    """Entries for one mode, drawn from a seeded generator."""

    def __init__(self, mode, rng):
        self.mode = mode
        self.rng = rng
        self.low, self.high = MODE_DECADES[mode]
        self.edges = EDGE_ENTRIES + MODE_EDGES[mode] + tuple(corpus_entries())
        kinds = (
            (self.written, 28), (self.typed, 24), (self.edge, 8), (self.mode_edge, 8),
            (self.exponent, 6), (self.malformed, 8), (self.raw_bytes, 4), (self.blank, 3),
            (self.with_control, 4), (self.long_line, 4), (self.with_unit, 3),
        )
        self.kinds = [k for k, _ in kinds]
        self.cum_weights = list(itertools.accumulate(w for _, w in kinds))

    def magnitude(self):
        return 10.0 ** self.rng.uniform(self.low, self.high)

    def number(self, value):
        """|value| in one of the ways a person writes a number."""
        r = self.rng
        style = r.randrange(8)
        if style == 0:
            return str(int(value))
        if style == 1:
            return f"{value:.{r.randrange(0, 7)}f}"
        if style == 2:
            return f"{value:.{r.randrange(1, 17)}g}"
        if style == 3:
            return f"{value:.{r.randrange(0, 6)}{r.choice('eE')}}"
        if style == 4:
            return f"{value:.6f}".lstrip("0")  # ".5" for a value under 1
        if style == 5:
            return f"{int(value)}."
        if style == 6:
            return "0" * r.randrange(1, 4) + f"{value:.3f}"
        return repr(value)

    def signed(self, value):
        sign = self.rng.choice(("", "", "", "-", "+", "- ", "+ "))
        return sign + self.number(value)

    def spaces(self):
        return self.rng.choice(("", "", " ", " ", "  ", "   "))

    def written(self):
        """Texts as the converter writes them, which read back silently."""
        r = self.rng
        prefix = r.choice(PREFIXES)
        a = f"{r.uniform(-999.9995, 999.9995):.3f}"
        b = f"{r.uniform(0, 999.9995):.3f}"
        sign = r.choice("+-")
        shape = r.randrange(5)
        if shape == 0:
            return f"{a} {sign} j{b}" + r.choice(("", " ohms", f" {prefix}ohms"))
        if shape == 1:
            return f"{a} {prefix}dB {sign} <{b} degs"
        if shape == 2:
            return f"{a} {sign} <{b} degs"
        if shape == 3:
            return f"{b} " + r.choice(("dB", "%", f"{prefix}dB"))
        return f"{a}{prefix}"

    def typed(self):
        r = self.rng
        first = self.signed(self.magnitude())
        shape = r.randrange(4)
        if shape == 0:
            return self.spaces() + first + self.spaces()
        second = self.number(self.magnitude() if shape < 3 else r.uniform(0, 400))
        sign = r.choice(("+", "-", "", "+-", "-+"))
        marker = r.choice(IMAGINARY_MARKERS if shape < 3 else ANGLE_MARKERS)
        if r.random() < 0.2:  # the sign after the marker, as "0.35 + j-0.87" has it
            return f"{first}{self.spaces()}{marker}{self.spaces()}{sign}{second}"
        return f"{first}{self.spaces()}{sign}{self.spaces()}{marker}{self.spaces()}{second}"

    def edge(self):
        text = self.rng.choice(self.edges)
        if self.rng.random() < 0.3:
            text = self.mutated(text)
        return text

    def mode_edge(self):
        return self.rng.choice(MODE_EDGES[self.mode])

    def exponent(self):
        r = self.rng
        if r.random() < 0.3:
            second = r.choice(("", "", " + j1", f" < {r.choice(BOUNDARY_NUMBERS)}"))
            return r.choice(BOUNDARY_NUMBERS) + second
        mantissa = r.choice(("1", "9.99", "1.19", "0.001", ".5", "5.", "17", "0", "-1", "1234567"))
        exponent = r.choice(HEX_EXPONENTS) if r.random() < 0.2 else str(r.choice(EXPONENTS))
        text = mantissa + r.choice("eE") + exponent
        return text if r.random() < 0.6 else f"1 {r.choice('+-')} j{text}"

    def malformed(self):
        r = self.rng
        return "".join(r.choice(MALFORMED_ALPHABET) for _ in range(r.randrange(0, 40)))

    def raw_bytes(self):
        r = self.rng
        data = bytes(r.choice(RAW_BYTES) for _ in range(r.randrange(1, 30)))
        return data.decode("latin-1")

    def blank(self):
        return self.rng.choice(("", "", " ", "\t", "   \t ", " \t"))

    def with_control(self):
        r = self.rng
        text = self.typed()
        at = r.randrange(len(text) + 1)
        return text[:at] + r.choice(CONTROL_INSERTS) + text[at:]

    def long_line(self):
        """Around the 100-character windows, and well past them."""
        r = self.rng
        text = self.typed()
        length = r.choice((98, 99, 100, 101, 102, 150, 199, 200, 201, 250, 400, 1000))
        pad = r.choice((" ", "0", "x", "\t", " ohms", "5"))
        fill = (pad * length)[: max(0, length - len(text))]
        where = r.randrange(3)
        if where == 0:
            return fill + text
        if where == 1:
            return text + fill
        cut = r.randrange(len(text) + 1)
        return text[:cut] + fill + text[cut:]

    def with_unit(self):
        r = self.rng
        unit = r.choice(UNIT_WORDS + FOREIGN_UNITS)
        prefix = r.choice(PREFIXES + FOREIGN_PREFIXES)
        return self.signed(self.magnitude()) + self.spaces() + prefix + unit

    def mutated(self, text):
        r = self.rng
        if not text:
            return r.choice(MALFORMED_ALPHABET)
        at = r.randrange(len(text))
        action = r.randrange(3)
        if action == 0:
            return text[:at] + text[at + 1:]
        if action == 1:
            return text[:at] + r.choice(MALFORMED_ALPHABET) + text[at:]
        return text[:at] + r.choice(MALFORMED_ALPHABET) + text[at + 1:]

    def entry(self):
        return self.rng.choices(self.kinds, cum_weights=self.cum_weights)[0]()


# Every byte but the line ends, control characters and C1 bytes more often.
RAW_BYTES = [b for b in range(256) if b not in (10, 13)] + list(range(32)) + list(range(128, 160))
LINE_ENDS = (b"\n",) * 18 + (b"\r\n", b"\r")


def cap_lines(rng):
    """Lines at and past the 1 MiB line cap, each ending differently."""
    digits = b"1" + b" " * (LINE_CAP - 10)
    return [
        (b"5" * (LINE_CAP + 1), b"\n"),
        (b" " * (LINE_CAP - 1), b"\n"),
        (b"0" * (LINE_CAP - 2) + b"j5", b"\r\n"),
        (digits + b"j5" + b" " * 7, b"\r"),  # exactly at the cap, then a lone CR
        (bytes(rng.choice(RAW_BYTES) for _ in range(100)) * (3 * LINE_CAP // 100), b"\n"),
    ]


def write_entries(path, sample_path, mode, count, seed):
    """count entries for mode, and the first SMITH_SAMPLE of them again in sample_path."""
    rng = random.Random(f"{seed}:{mode}")
    maker = EntryMaker(mode, rng)
    caps = cap_lines(rng)
    # One cap line inside the sample; the others spread over the rest.
    at = {min(count - 1, SMITH_SAMPLE // 2): caps[0]}
    for k, line in enumerate(caps[1:], start=1):
        at.setdefault(max(0, count * k // len(caps) - 1), line)
    # The last line of one mode's input has no line end.
    last_open = mode == "rl"
    with open(path, "wb") as out, open(sample_path, "wb") as sample:
        for n in range(count):
            if n in at:
                text, end = at[n]
            else:
                text = maker.entry().encode("latin-1")
                end = rng.choice(LINE_ENDS)
            if n == count - 1 and last_open:
                end = b""
            line = text + end
            out.write(line)
            if n < SMITH_SAMPLE:
                sample.write(line)


def argument_sample(path, limit):
    """Entries from the input that an argument can carry (no NUL), at most limit."""
    entries = []
    with open(path, "rb") as f:
        for raw in f:
            for piece in raw.replace(b"\r\n", b"\n").replace(b"\r", b"\n").split(b"\n"):
                if b"\x00" not in piece and len(piece) < 4096:
                    entries.append(piece)
            if len(entries) >= limit:
                break
    return entries[:limit]


def write_touchstone_files(folder, count, seed):
    """Long sweeps, which pass many read buffers, and lines at and past the cap."""
    rng = random.Random(f"{seed}:touchstone")
    folder.mkdir(exist_ok=True)
    frequencies = max(1000, count // 10)

    def sweep(path, option_line, row):
        with open(path, "wb") as out:
            out.write(b"! a generated sweep\r\n" + option_line + b"\n")
            for n in range(frequencies):
                comment = b" ! marker" if n % 997 == 0 else b""
                out.write(row(n) + comment + rng.choice(LINE_ENDS))

    def pair():
        return f"{rng.uniform(-1, 1):.9g} {rng.uniform(-1, 1):.9g}"

    sweep(folder / "sweep.s2p", b"# GHz S RI R 50",
          lambda n: f"{1 + n * 0.001:.6f} {pair()} {pair()} {pair()} {pair()}".encode())
    sweep(folder / "sweep_db.s1p", b"# MHz S DB R 75",
          lambda n: f"{100 + n} {'-inf' if n % 101 == 0 else f'{rng.uniform(-60, 0):.4f}'}"
                    f" {rng.uniform(-180, 180):.3f}".encode())
    rows = b"# MHz S MA R 50\n100 0.5 45\n"
    padded = b"200 0.25 -30"
    for name, line in (("past_cap", b"150 0.1 10" + b" " * LINE_CAP),
                       ("at_cap", padded + b" " * (LINE_CAP - len(padded))),
                       ("below_cap", padded + b" " * (LINE_CAP - 1 - len(padded))),
                       ("long_comment", b"150 0.1 10 !" + b"x" * (3 * LINE_CAP))):
        (folder / f"{name}.s1p").write_bytes(rows + line + b"\n300 0.125 60\r\n")


def typed_inputs(count, seed):
    """The generated inputs, written once per count, seed and tool version."""
    version = hashlib.sha256(Path(__file__).read_bytes()).hexdigest()[:12]
    folder = INPUT_CACHE / f"{version}-s{seed}-n{count}"
    done = folder / "complete"
    if not done.exists():
        folder.mkdir(parents=True, exist_ok=True)
        for mode in MODES:
            write_entries(folder / f"{mode}.txt", folder / f"{mode}-sample.txt", mode, count, seed)
        write_touchstone_files(folder / "touchstone", count, seed)
        done.touch()
    return folder


# ---------------------------------------------------------------------------------------
# Running a case on both binaries


class Case:
    def __init__(self, name, args, stdin=None, stdout=None, prepare=None,
                 broken_pipe=False, sigpipe_ignored=False, close_fds=()):
        self.name = name
        self.args = [os.fsencode(a) if isinstance(a, str) else a for a in args]
        self.stdin = stdin            # a path, "pipe:PATH" for a pipe from cat, or None
        self.stdout = stdout          # a path to write standard output to instead (/dev/full)
        self.prepare = prepare        # called before each binary's run
        # Standard output is a pipe whose reader has gone before the run starts, so that
        # the first write fails however fast either side is.
        self.broken_pipe = broken_pipe
        self.sigpipe_ignored = sigpipe_ignored
        self.close_fds = close_fds    # standard streams to close in the child

    def command_line(self, binary="koberlin-cli"):
        words = [binary] + [a.decode("latin-1") for a in self.args]
        text = " ".join(shell_quote(w) for w in words)
        source = str(self.stdin)
        if source.startswith("pipe:"):
            text = f"cat {shell_quote(source[5:])} | {text}"
        elif self.stdin:
            text += " < " + shell_quote(source)
        if self.stdout:
            text += " > " + shell_quote(str(self.stdout))
        for fd in self.close_fds:
            text += f" {fd}>&-" if fd else " <&-"
        if self.broken_pipe:
            text += " | (exit 0)"
        if self.sigpipe_ignored:
            text = f"(trap '' PIPE; {text})"
        return text


def shell_quote(word):
    if re.fullmatch(r"[A-Za-z0-9_./=:,+-]+", word):
        return word
    if all(" " <= c <= "~" for c in word):
        return "'" + word.replace("'", "'\\''") + "'"
    return "$'" + "".join(c if " " <= c <= "~" and c not in "'\\" else f"\\x{ord(c):02x}"
                          for c in word) + "'"


class Result:
    def __init__(self, folder, label):
        self.out = folder / f"{label}.out"
        self.err = folder / f"{label}.err"
        self.svg = folder / f"{label}.svg"
        self.status = None


def run_one(binary, case, folder, label):
    result = Result(folder, label)
    chart = folder / "chart.svg"
    if chart.exists():
        chart.unlink()
    if case.prepare:
        case.prepare()
    stdin = subprocess.DEVNULL
    feeder = None
    if case.stdin:
        source = str(case.stdin)
        if source.startswith("pipe:"):
            feeder = subprocess.Popen(["cat", source[5:]], stdout=subprocess.PIPE)
            stdin = feeder.stdout
        else:
            stdin = os.open(source, os.O_RDONLY)  # a directory too, which cannot be read
    closing = case.close_fds
    ignored = case.sigpipe_ignored

    def child_setup():
        if ignored:
            signal.signal(signal.SIGPIPE, signal.SIG_IGN)
        for fd in closing:
            os.close(fd)

    with open(result.err, "wb") as err:
        if case.broken_pipe:
            reader, out = os.pipe()
            os.close(reader)
        else:
            out = open(case.stdout or result.out, "wb")
        try:
            result.status = subprocess.run(
                [binary] + case.args, stdin=stdin, stdout=out, stderr=err, cwd=folder,
                env=dict(ENVIRONMENT, TMPDIR=str(folder)), preexec_fn=child_setup,
                timeout=CASE_TIMEOUT).returncode
        except subprocess.TimeoutExpired:
            result.status = f"killed after {CASE_TIMEOUT} s"
        finally:
            if case.broken_pipe:
                os.close(out)
            else:
                out.close()
        if case.stdout or case.broken_pipe:
            result.out.write_bytes(b"")
    if feeder:
        feeder.stdout.close()
        feeder.wait()
    elif stdin is not subprocess.DEVNULL:
        os.close(stdin)
    if chart.exists():
        chart.rename(result.svg)
    return result


def same_bytes(a, b):
    if a.stat().st_size != b.stat().st_size:
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        while True:
            chunk = fa.read(1 << 20)
            if chunk != fb.read(1 << 20):
                return False
            if not chunk:
                return True


def first_difference(a, b):
    """The number and the texts of the first line where files a and b part."""
    with open(a, "rb") as fa, open(b, "rb") as fb:
        number = 1
        while True:
            la, lb = fa.readline(), fb.readline()
            if la != lb:
                return number, la, lb
            if not la:
                return number, la, lb
            number += 1


def shown_line(line):
    if not line:
        return "(end of output)"
    text = repr(line[:300])
    return text + (f" ... ({len(line)} bytes)" if len(line) > 300 else "")


class Group:
    def __init__(self, name, old, new, folder):
        self.name = name
        self.old = old
        self.new = new
        self.folder = folder
        self.cases = 0
        self.bytes = 0
        self.differences = 0
        self.first = None
        self.differing = []
        self.started = time.monotonic()

    def run(self, case):
        if PROGRESS:
            print(f"\r\x1b[K{self.name}: case {self.cases + 1}, {case.name[-60:]}", end="",
                  file=sys.stderr, flush=True)
        a = run_one(self.old, case, self.folder, "old")
        b = run_one(self.new, case, self.folder, "new")
        self.cases += 1
        findings = []
        if a.status != b.status:
            findings.append(f"  exit status: old {a.status}, new {b.status}")
        for what, fa, fb in (("standard output", a.out, b.out), ("standard error", a.err, b.err),
                             ("chart", a.svg, b.svg)):
            ea, eb = fa.exists(), fb.exists()
            self.bytes += max(fa.stat().st_size if ea else 0, fb.stat().st_size if eb else 0)
            if ea != eb:
                findings.append(f"  {what}: written by {'old' if ea else 'new'} only")
            elif ea and not same_bytes(fa, fb):
                line, la, lb = first_difference(fa, fb)
                findings.append(f"  {what}, line {line}:\n    old: {shown_line(la)}\n"
                                f"    new: {shown_line(lb)}")
        if findings:
            self.differences += 1
            self.differing.append(case.name)
            if self.first is None:
                command = case.command_line()
                if len(command) > 600:
                    command = command[:600] + " ..."
                self.first = f"first difference in case {case.name}:\n  {command}\n" + \
                    "\n".join(findings)
        for path in (a.out, a.err, a.svg, b.out, b.err, b.svg):
            if path.exists():
                path.unlink()

    def report(self):
        seconds = time.monotonic() - self.started
        if PROGRESS:
            print("\r\x1b[K", end="", file=sys.stderr, flush=True)
        print(f"{self.name}: {self.cases} cases, {self.bytes} bytes compared, "
              f"{self.differences} differences ({seconds:.1f} s)", flush=True)
        if self.first:
            print(self.first, flush=True)
        if len(self.differing) > 1:
            shown = self.differing[1:11]
            more = len(self.differing) - 1 - len(shown)
            print("  also: " + ", ".join(shown) + (f" and {more} more" if more else ""), flush=True)


# ---------------------------------------------------------------------------------------
# The cases

def typed_cases(inputs):
    for mode in MODES:
        full = inputs / f"{mode}.txt"
        sample = inputs / f"{mode}-sample.txt"
        base = ["--from", mode]
        forms = (
            ("table", []),
            ("tsv", ["--tsv"]),
            ("tsv-header-extras", ["--tsv", "--header", "--extras"]),
            ("extras", ["--extras"]),
            ("strict", ["--strict"]),
            ("strict-tsv-extras", ["--strict", "--tsv", "--extras"]),
            ("z0-75-tsv", ["--z0", "75", "--tsv"]),
            ("z0-complex", ["--z0", "50 - j10"]),
            ("z0-polar-tsv-extras", ["--z0=100 < 30", "--tsv", "--extras"]),
            ("z0-abc-tsv", ["--z0", "abc", "--tsv"]),
            ("z0-0-tsv-extras", ["--z0", "0", "--tsv", "--extras"]),
            ("z0-abc-strict", ["--z0", "abc", "--strict"]),
        )
        for name, options in forms:
            yield Case(f"{mode}/{name}", base + options, stdin=full)
        yield Case(f"{mode}/pipe-tsv-extras", base + ["--tsv", "--extras"], stdin=f"pipe:{full}")
        charts = (
            ("table", []),
            ("tsv-extras-z0-75", ["--tsv", "--extras", "--z0", "75"]),
            ("strict", ["--strict"]),
            ("z0-complex", ["--z0", "30 + j40"]),
        )
        for name, options in charts:
            yield Case(f"{mode}/smith-{name}", base + options + ["--smith", "chart.svg"],
                       stdin=sample)
        entries = argument_sample(sample, ARGUMENT_SAMPLE)
        yield Case(f"{mode}/arguments-table", base + ["--"] + entries)
        yield Case(f"{mode}/arguments-tsv-extras-smith",
                   base + ["--tsv", "--extras", "--smith", "chart.svg", "--"] + entries)
        # Without "--", so that a leading dash is read as the options read it.
        for k, entry in enumerate(entries[:40]):
            yield Case(f"{mode}/argument-{k}", base + ["--tsv", entry])


TOUCHSTONE_NAME = re.compile(r"\.s(\d+)p$", re.IGNORECASE)


def touchstone_files(skrf_folder, inputs):
    files = sorted((inputs / "touchstone").iterdir())
    for folder in (ROOT / "tests", ROOT / "docs"):
        files += sorted(p for p in folder.rglob("*") if p.is_file()
                        and (TOUCHSTONE_NAME.search(p.name) or p.suffix.lower() == ".ts"))
    files += sorted(p for p in (ROOT / "fuzz" / "corpus" / "touchstone").iterdir() if p.is_file())
    if skrf_folder:
        files += sorted(p for p in Path(skrf_folder).rglob("*") if p.is_file()
                        and (TOUCHSTONE_NAME.search(p.name) or p.suffix.lower() == ".ts"))
    return files


def touchstone_cases(files, rng):
    for k, path in enumerate(files):
        name = str(path)
        named = TOUCHSTONE_NAME.search(path.name)
        if named:
            ports = named.group(1)
            yield Case(f"{name} table", ["--touchstone", name])
            yield Case(f"{name} tsv", ["--touchstone", name, "--tsv"])
            yield Case(f"{name} smith", ["--touchstone", name, "--smith", "chart.svg"])
        else:
            ports = "2"
            yield Case(f"{name} no ports", ["--touchstone", name])
            yield Case(f"{name} ports 1", ["--touchstone", name, "--ports", "1"])
            yield Case(f"{name} ports 2 tsv", ["--touchstone", name, "--ports=2", "--tsv"])
            yield Case(f"{name} ports 4 smith", ["--touchstone", name, "--ports", "4", "--smith",
                                                 "chart.svg"])
        if k % 4 == 0:
            yield Case(f"{name} stdin tsv", ["--touchstone", "-", "--ports", ports, "--tsv"],
                       stdin=path)
    shuffled = list(files)
    rng.shuffle(shuffled)
    for k in range(0, len(shuffled), 5):
        together = [str(p) for p in shuffled[k:k + 5]]
        form = (k // 5) % 3
        args = ["--touchstone"] + together + ["--ports", "2"]
        if form == 0:
            yield Case(f"together {k // 5} table", args)
        elif form == 1:
            yield Case(f"together {k // 5} tsv", args + ["--tsv"])
        else:
            yield Case(f"together {k // 5} tsv smith", args + ["--tsv", "--smith", "chart.svg"])
    # Standard input among named files.
    first, second = str(shuffled[0]), str(shuffled[1])
    yield Case("together with stdin", ["--touchstone", first, "-", second, "--ports", "1", "--tsv"],
               stdin=shuffled[2])


# The refusals of the option parser's own tests.
REFUSED = (
    [], ["30"], ["--from"], ["--from", "db", "30"], ["--from", "rl", "--z0"],
    ["--from", "rl", "--verbose", "30"], ["--from", "rl", "--tsv=yes"],
    ["--from", "rl", "--header"],
    ["--touchstone", "a.s1p", "--header"], ["--touchstone", "a.s1p", "--from", "z"],
    ["--touchstone", "a.s1p", "--z0", "75"], ["--touchstone"],
    ["--touchstone", "-", "--ports", "0"],
    ["--touchstone", "-", "--ports", "2x"], ["--touchstone", "-", "--ports="],
    ["--from", "z", "--ports", "2"], ["--from", "z", "--smith"], ["--from", "z", "--smith="],
    ["--from", "z", "--smith", "-"], ["--from", "z", "--from", "rl"], ["--from=z", "--from=z"],
    ["--from", "z", "--z0", "50", "--z0=75"],
    ["--from", "z", "--smith", "a.svg", "--smith", "b.svg"],
    ["--touchstone", "-", "--ports", "1", "--ports", "2"], ["--from", "z", "-t"],
    ["--from", "z", "-help"], ["--from", "z", "-x30"], ["--touchstone", "-", "--ports", "1", "-"],
    ["--touchstone", "-", "--touchstone", "-", "--ports", "1"],
    # a guessed Z0 under --strict stops the run
    ["--from", "z", "--z0", "abc", "--strict", "50"],
    ["--from", "z", "--z0", "12k", "--strict", "50"],
    ["--ports", "99999999999999999999999", "--touchstone", "-"], ["--from", "Z", "50"],
)


def error_cases(folder, inputs, some_touchstone):
    values = folder / "values.txt"
    values.write_bytes(b"50\n25 + j25\n1e39\nabc\n")
    directory = folder / "directory.s1p"
    directory.mkdir(exist_ok=True)
    copy = folder / ("copy" + some_touchstone.suffix)
    shutil.copyfile(some_touchstone, copy)
    big = inputs / "z.txt"
    for k, args in enumerate(REFUSED):
        yield Case(f"refused {k}", args)
    for args in (["--help"], ["-h"], ["--version"], ["--help", "--from", "db"], ["--version", "-t"],
                 ["--from", "z", "--help"], ["--touchstone", "x.s1p", "--version"]):
        yield Case(" ".join(args), args)
    yield Case("missing file", ["--touchstone", str(folder / "missing.s1p")])
    yield Case("missing then present", ["--touchstone", "missing.s2p", str(copy), "--tsv"])
    yield Case("directory as file", ["--touchstone", str(directory), str(copy)])
    yield Case("directory as stdin", ["--from", "z"], stdin=directory)
    yield Case("touchstone stdin is a directory", ["--touchstone", "-", "--ports", "1"],
               stdin=directory)
    yield Case("stdout full", ["--from", "z", "50", "75"], stdout="/dev/full")
    yield Case("stdout full, big input", ["--from", "z", "--tsv"], stdin=big, stdout="/dev/full")
    yield Case("stdout full touchstone", ["--touchstone", str(copy)], stdout="/dev/full")
    yield Case("stdout closed", ["--from", "z", "50"], close_fds=(1,))
    yield Case("stdin closed", ["--from", "z"], close_fds=(0,))
    yield Case("stderr closed", ["--from", "z", "12k"], close_fds=(2,))
    yield Case("pipe closed", ["--from", "z"], stdin=big, broken_pipe=True)
    yield Case("pipe closed, SIGPIPE ignored", ["--from", "z", "--tsv"], stdin=big,
               broken_pipe=True, sigpipe_ignored=True)
    yield Case("pipe closed, touchstone", ["--touchstone", str(copy), "--smith", "chart.svg"],
               broken_pipe=True)
    missing = str(folder / "no" / "c.svg")
    yield Case("chart folder missing", ["--from", "z", "--smith", missing, "50"])
    yield Case("chart is a directory", ["--from", "z", "--smith", str(directory), "50"])
    # Put back, should either binary write over it.
    yield Case("chart is the input", ["--touchstone", str(copy), "--smith", str(copy)],
               prepare=lambda: shutil.copyfile(some_touchstone, copy))
    yield Case("chart is standard input", ["--from", "z", "--smith", str(values)], stdin=values)
    yield Case("no line end in 1 GiB", ["--from", "z"], stdin="/dev/zero")


# ---------------------------------------------------------------------------------------


def skrf_folder():
    """Where the installed scikit-rf lies, found without importing it."""
    finder = ("import importlib.util as u; s = u.find_spec('skrf'); "
              "print(s.submodule_search_locations[0] if s else '')")
    for python in (sys.executable, "/usr/bin/python3"):
        try:
            found = subprocess.run([python, "-c", finder], capture_output=True, text=True,
                                   timeout=60).stdout.strip()
        except OSError:
            continue
        if found:
            return found
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("old", help="the reference koberlin-cli")
    parser.add_argument("new", help="the koberlin-cli to compare with it")
    parser.add_argument("--entries", type=int, default=1_000_000,
                        help="generated entries per mode (default 1000000)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the generated entries")
    parser.add_argument("--skrf", help="scikit-rf's package folder (default: found)")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder")
    options = parser.parse_args()
    binaries = [str(Path(b).resolve()) for b in (options.old, options.new)]
    for binary in binaries:
        if not os.access(binary, os.X_OK):
            parser.error(f"not an executable: {binary}")
    if options.entries < 1:
        parser.error("--entries needs 1 or more")

    started = time.monotonic()
    inputs = typed_inputs(options.entries, options.seed)
    print(f"inputs: {inputs} ({time.monotonic() - started:.1f} s)", flush=True)
    folder = Path(tempfile.mkdtemp(prefix="compare_cli-"))
    skrf = options.skrf or skrf_folder()
    if not skrf:
        print("warning: scikit-rf not found; its sample files are left out", file=sys.stderr)
    files = touchstone_files(skrf, inputs)
    differences = 0
    try:
        groups = (
            ("typed", lambda: typed_cases(inputs)),
            ("touchstone", lambda: touchstone_cases(files, random.Random(options.seed))),
            ("errors", lambda: error_cases(folder, inputs, next(
                p for p in files if TOUCHSTONE_NAME.search(p.name)))),
        )
        for name, cases in groups:
            group = Group(name, *binaries, folder)
            for case in cases():
                group.run(case)
            group.report()
            differences += group.differences
    finally:
        if options.keep:
            print(f"scratch folder kept: {folder}")
        else:
            shutil.rmtree(folder, ignore_errors=True)
    print(f"total: {differences} differences ({time.monotonic() - started:.1f} s)")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
