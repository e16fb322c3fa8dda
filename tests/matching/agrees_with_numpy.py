#!/usr/bin/env python3
"""The stubs and quarter-wave transformers of the matching library, checked by numpy.

Usage: agrees_with_numpy.py [EMULATOR ...] DESIGN_DUMP

Random loads all over the chart inside |Gamma| = 0.99 and Z0 from 1 to 1000 ohms go to
the dump program; each solution it gives is rebuilt as a cascade of ABCD matrices (line,
shunt stub; line, quarter-wave line) terminated in the load, and must match it. The
solution counts are restated too: two stubs for any unmatched load; one transformer for a
real load (|Im Gamma| below the calculator's guard of 1e-6), else two a quarter wave apart.
"""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import peer  # noqa: E402

(np,) = peer.modules("numpy")

LOADS = 10000
GUARD = 1e-6


def line(theta, zc):
    return np.array([[np.cos(theta), 1j * zc * np.sin(theta)],
                     [1j * np.sin(theta) / zc, np.cos(theta)]])


def shunt(y):
    return np.array([[1, 0], [y, 1]], dtype=complex)


def reflection(abcd, load, z0):
    (a, b), (c, d) = abcd
    z = (a * load + b) / (c * load + d)
    return abs((z - z0) / (z + z0))


def main():
    rng = np.random.default_rng(20261215)
    radius = 0.99 * np.sqrt(rng.random(LOADS))
    turn = 2 * np.pi * rng.random(LOADS)
    z0 = 10 ** (3 * rng.random(LOADS))
    text = "".join(f"{float(r * np.cos(t))!r} {float(r * np.sin(t))!r} {float(z)!r}\n"
                   for r, t, z in zip(radius, turn, z0))
    dump = subprocess.run(sys.argv[1:], input=text, capture_output=True, text=True, check=True)
    failures = []
    worst = 0.0
    for row in dump.stdout.splitlines():
        tokens = row.split()
        gamma = complex(float(tokens[0]), float(tokens[1]))
        zc = float(tokens[2])
        load = zc * (1 + gamma) / (1 - gamma)
        stubs = int(tokens[3])
        if stubs != 2:
            failures.append(f"{row}: {stubs} stubs")
            continue
        at = 4
        for _ in range(stubs):
            d, open_l, short_l = (float(x) for x in tokens[at:at + 3])
            at += 3
            to_load = line(2 * np.pi * d, zc)
            for y in (1j * np.tan(2 * np.pi * open_l) / zc, -1j / np.tan(2 * np.pi * short_l) / zc):
                g = reflection(shunt(y) @ to_load, load, zc)
                worst = max(worst, g)
                if g > 1e-7:
                    failures.append(f"{row}: stub |Gamma| {g}")
        transformers = int(tokens[at])
        at += 1
        expected = 1 if abs(gamma.imag) < GUARD else 2
        if transformers != expected:
            failures.append(f"{row}: {transformers} transformers")
            continue
        for _ in range(transformers):
            d, resistance, impedance = (float(x) for x in tokens[at + 1:at + 4])
            at += 4
            to_load = line(2 * np.pi * d, zc)
            (a, b), (c, e) = to_load
            seen = (a * load + b) / (c * load + e)
            if abs(seen.real / resistance - 1) > 1e-8:
                failures.append(f"{row}: resistance {resistance}, seen {seen}")
            g = reflection(line(np.pi / 2, impedance) @ to_load, load, zc)
            if expected == 2:
                worst = max(worst, g)
            if g > (1e-5 if expected == 1 else 1e-7):
                failures.append(f"{row}: transformer |Gamma| {g}")
    print(f"{LOADS} loads, worst |Gamma| {worst:.3g}")
    for failure in failures[:20]:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
