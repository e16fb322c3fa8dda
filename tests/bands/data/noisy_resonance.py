#!/usr/bin/env python3
"""Writes noisy-resonance.s1p: a resonance at 2.45 GHz, 2.4 to 2.5 GHz in 401 samples,
with Gaussian noise of sigma 0.004 on each part of S11 (Python's random, seed 1), so that
VSWR 2 is crossed back and forth near each band edge. Run once; the file is committed.

Usage: noisy_resonance.py > noisy-resonance.s1p
"""

import random

random.seed(1)
print("! A resonance at 2.45 GHz with Gaussian noise of sigma 0.004 on each part of S11")
print("# MHz S RI R 50")
for i in range(401):
    mhz = 2400 + 0.25 * i
    # |S11| 0.3 at the centre, rising past 1/3 about 15 MHz either side.
    y = (mhz - 2450) / 100
    s11 = complex(0.30, y) / complex(1, y)
    re = s11.real + random.gauss(0, 0.004)
    im = s11.imag + random.gauss(0, 0.004)
    print(f"{mhz:g} {re:.6f} {im:.6f}")
