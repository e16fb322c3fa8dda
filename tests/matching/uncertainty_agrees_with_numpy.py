#!/usr/bin/env python3
"""The converter's mismatch uncertainty (--uncertainty-with) checked by numpy.

Usage: uncertainty_agrees_with_numpy.py [EMULATOR ...] KOBERLIN_CLI

10,000 random pairs of reflections all over the chart inside |Gamma| = 0.99 go to the
converter twice: as two one-port files, a pair per frequency, and as typed gamma entries,
a thousand against each of ten other ports. Every figure of its --csv output is restated
here from the formulas: the limits 20 log10(1 +- |Gs||Gl|), the mismatch losses
-10 log10(1 - |G|^2), the error 20 log10|1 - Gs Gl| and the factor
10 log10((1 - |Gs|^2)(1 - |Gl|^2) / |1 - Gs Gl|^2). The converter stores its numbers in
about 12 digits, so they agree to 1e-8 dB.
"""

import csv
import io
import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import peer  # noqa: E402

(np,) = peer.modules("numpy")

PAIRS = 10000
OTHERS = 10
TOLERANCE_DB = 1e-8
COLUMNS = ("gamma_product", "upper_limit_db", "lower_limit_db", "mismatch_loss_db",
           "other_mismatch_loss_db", "mismatch_error_db", "mismatch_factor_db")


def random_reflections(rng, count):
    radius = 0.99 * np.sqrt(rng.random(count))
    return radius * np.exp(2j * np.pi * rng.random(count))


def figures(gs, gl):
    distance = np.abs(1 - gs * gl)
    return {
        "gamma_product": np.abs(gs) * np.abs(gl),
        "upper_limit_db": 20 * np.log10(1 + np.abs(gs) * np.abs(gl)),
        "lower_limit_db": 20 * np.log10(1 - np.abs(gs) * np.abs(gl)),
        "mismatch_loss_db": -10 * np.log10(1 - np.abs(gs) ** 2),
        "other_mismatch_loss_db": -10 * np.log10(1 - np.abs(gl) ** 2),
        "mismatch_error_db": 20 * np.log10(distance),
        "mismatch_factor_db": 10 * np.log10((1 - np.abs(gs) ** 2) * (1 - np.abs(gl) ** 2)
                                            / distance ** 2),
    }


def one_port(gammas):
    rows = "".join(f"{f} {float(g.real)!r} {float(g.imag)!r}\n"
                   for f, g in enumerate(gammas, start=1))
    return "# Hz S RI R 50\n" + rows


def typed(g):
    sign = "-" if g.imag < 0 else "+"
    return f"{float(g.real)!r} {sign} j{abs(float(g.imag))!r}"


def run(command, stdin=""):
    done = subprocess.run(command, input=stdin, capture_output=True, text=True, check=True)
    return list(csv.DictReader(io.StringIO(done.stdout, newline="")))


def compare(what, rows, gs, gl, failures):
    expected = figures(gs, gl)
    if len(rows) != len(gs):
        failures.append(f"{what}: {len(rows)} rows for {len(gs)} pairs")
        return 0.0
    worst = 0.0
    for name in COLUMNS:
        got = np.array([float(row[name]) for row in rows])
        gap = np.abs(got - expected[name])
        worst = max(worst, float(gap.max()))
        for i in np.nonzero(gap > TOLERANCE_DB)[0][:5]:
            failures.append(f"{what} {i}: {name} {got[i]!r}, numpy {expected[name][i]!r}"
                            f" (Gs {gs[i]}, Gl {gl[i]})")
    for i, row in enumerate(rows):
        error = float(row["mismatch_error_db"])
        if not (float(row["lower_limit_db"]) <= error <= float(row["upper_limit_db"])):
            failures.append(f"{what} {i}: error {error} outside the limits")
        if row["error"]:
            failures.append(f"{what} {i}: {row['error']}")
    return worst


def main():
    program = sys.argv[1:]
    rng = np.random.default_rng(20261213)
    gs = random_reflections(rng, PAIRS)
    gl = random_reflections(rng, PAIRS)
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "source.s1p")
        load = os.path.join(folder, "load.s1p")
        with open(source, "w", encoding="ascii") as f:
            f.write(one_port(gs))
        with open(load, "w", encoding="ascii") as f:
            f.write(one_port(gl))
        rows = run(program + ["--touchstone", source, "--uncertainty-with", load, "--csv"])
        worst_files = compare("files", rows, gs, gl, failures)
    # Typed entries: each other port stands for a tenth of the pairs.
    share = PAIRS // OTHERS
    others = np.repeat(gl[::share], share)
    worst_typed = 0.0
    for k in range(OTHERS):
        block = slice(k * share, (k + 1) * share)
        entries = "".join(typed(g) + "\n" for g in gs[block])
        rows = run(program + ["--from", "gamma", "--csv", "--uncertainty-with",
                              typed(others[k * share])], entries)
        worst_typed = max(worst_typed, compare(f"typed {k}", rows, gs[block], others[block],
                                               failures))
    print(f"{PAIRS} pairs from files, worst {worst_files:.3g} dB; "
          f"{PAIRS} typed, worst {worst_typed:.3g} dB")
    for failure in failures[:20]:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
