#!/usr/bin/env python3
"""The matching library's designs, rebuilt with scikit-rf's elements and lines.

Usage: agrees_with_scikit_rf.py [EMULATOR ...] DESIGN_DUMP

Random loads all over the chart inside |Gamma| = 0.99, against real and complex Z0 from 1
to 1000 ohms, at 1 kHz to 100 GHz, go to the dump program; each L network it gives is built
from scikit-rf's inductor, capacitor, shunt_inductor and shunt_capacitor, cascaded with the
load, and must leave |Gamma| below 1e-6 at the design frequency. Then random loads on a
real Z0: each shunt stub (scikit-rf's line to the load, shunt_delay_open or
shunt_delay_short) and each quarter-wave transformer (a line of its impedance embedded in
Z0, after the line to its point) must do the same.

scikit-rf cascades S-matrices as they are (its connect ignores s_def) and builds its
elements as power waves, which is consistent only at a real reference. So the cascade is
built at a real reference (Z0 itself when real, |Z0| otherwise) and then renormalised to
the complex Z0 with s_def='pseudo': for one port that is (Z - Z0)/(Z + Z0), the
calculator's reflection. Under scikit-rf's default 'power' a complex Z0 would read
(Z - Z0*)/(Z + Z0), by which these networks are mismatched; that is checked too.
"""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import peer  # noqa: E402

numpy, skrf = peer.modules("numpy", "skrf")

LOADS = 300
BOUND = 1e-6
# The dump's codes: topology 0 is series-first; part 0 is no element.
SHUNT_FIRST = 1
INDUCTOR, CAPACITOR = 1, 2


def random_loads(rng):
    """Lines of "load_re load_im z0_re z0_im hertz", half of them on a complex Z0; loads
    that a complex Z0 puts inside |Gamma| < 1 with no resistance are left out."""
    rows = []
    while len(rows) < LOADS:
        r0 = 10 ** (3 * rng.random())
        z0 = complex(r0, 0 if len(rows) % 2 == 0 else r0 * (4 * rng.random() - 2))
        gamma = 0.99 * numpy.sqrt(rng.random()) * numpy.exp(2j * numpy.pi * rng.random())
        load = z0 * (1 + gamma) / (1 - gamma)
        if load.real <= 0:
            continue
        hertz = 10 ** (3 + 8 * rng.random())
        rows.append(f"{load.real!r} {load.imag!r} {z0.real!r} {z0.imag!r} {hertz!r}\n")
    return "".join(rows)


def element(media, part, value, shunt):
    if part == INDUCTOR:
        return media.shunt_inductor(value) if shunt else media.inductor(value)
    if part == CAPACITOR:
        return media.shunt_capacitor(value) if shunt else media.capacitor(value)
    return None


def reflections(topology, series, shunt, load, z0, hertz):
    """|Gamma| of the network and its load against z0, as the calculator defines it and as
    scikit-rf's power waves define it."""
    reference = abs(z0)
    media = skrf.media.DefinedGammaZ0(frequency=skrf.Frequency(hertz, hertz, 1, unit="hz"),
                                      z0=reference, Z0=reference)
    terminated = media.match(nports=1)
    terminated.z = numpy.array([[[load]]])
    # The source side first: the element next to the load comes last before it.
    parts = [element(media, *shunt, True), element(media, *series, False)]
    if topology == SHUNT_FIRST:
        parts.reverse()
    for part in reversed(parts):
        if part is not None:
            terminated = part ** terminated
    seen = {}
    for definition in ("pseudo", "power"):
        renormalised = terminated.copy()
        renormalised.renormalize(z0, s_def=definition)
        seen[definition] = abs(renormalised.s[0, 0, 0])
    return seen


def check_l_networks(dump_command, rng, failures):
    dump = subprocess.run(dump_command + ["--l-network"], input=random_loads(rng),
                          capture_output=True, text=True, check=True)
    worst = 0.0
    networks = 0
    for row in dump.stdout.splitlines():
        tokens = row.split()
        load = complex(float(tokens[0]), float(tokens[1]))
        z0 = complex(float(tokens[2]), float(tokens[3]))
        hertz = float(tokens[4])
        count = int(tokens[5])
        if count == 0:
            failures.append(f"{row}: no network")
        for at in range(6, 6 + 5 * count, 5):
            topology = int(tokens[at])
            series = (int(tokens[at + 1]), float(tokens[at + 2]))
            shunt = (int(tokens[at + 3]), float(tokens[at + 4]))
            seen = reflections(topology, series, shunt, load, z0, hertz)
            networks += 1
            worst = max(worst, seen["pseudo"])
            if not seen["pseudo"] < BOUND:
                failures.append(f"{row}: network {(at - 6) // 5}, |Gamma| {seen['pseudo']}")
            # The conjugate reading differs by about |Im Z0| / |Z0|, far above the bound.
            if abs(z0.imag) > 0.01 * abs(z0) and not seen["power"] > 1e3 * BOUND:
                failures.append(f"{row}: network {(at - 6) // 5} matched as power waves")
    print(f"{LOADS} loads, {networks} L networks, worst |Gamma| {worst:.3g}")


def check_lines(dump_command, rng, failures):
    """Stubs and transformers; lengths go to scikit-rf in electrical degrees."""
    radius = 0.99 * numpy.sqrt(rng.random(LOADS))
    turn = 2 * numpy.pi * rng.random(LOADS)
    z0 = 10 ** (3 * rng.random(LOADS))
    text = "".join(f"{float(r * numpy.cos(t))!r} {float(r * numpy.sin(t))!r} {float(z)!r}\n"
                   for r, t, z in zip(radius, turn, z0))
    dump = subprocess.run(dump_command, input=text, capture_output=True, text=True, check=True)
    at_1ghz = skrf.Frequency(1e9, 1e9, 1, unit="hz")
    worst = 0.0
    for row in dump.stdout.splitlines():
        tokens = row.split()
        gamma = complex(float(tokens[0]), float(tokens[1]))
        line_z0 = float(tokens[2])
        media = skrf.media.DefinedGammaZ0(frequency=at_1ghz, z0=line_z0, Z0=line_z0)
        load = media.load(gamma)
        seen = []
        at = 4
        for _ in range(int(tokens[3])):
            distance, open_stub, short_stub = (360 * float(x) for x in tokens[at:at + 3])
            at += 3
            to_load = media.line(distance, "deg") ** load
            seen.append((media.shunt_delay_open(open_stub, "deg") ** to_load, BOUND))
            seen.append((media.shunt_delay_short(short_stub, "deg") ** to_load, BOUND))
        transformers = int(tokens[at])
        at += 1
        for _ in range(transformers):
            point, distance = int(tokens[at]), float(tokens[at + 1])
            impedance = float(tokens[at + 3])
            at += 4
            transformer = media.line(90, "deg", z0=impedance, embed=True)
            # At the load the design takes Gamma within 1e-6 of the real axis as real.
            bound = 1e-5 if point == 0 else BOUND
            seen.append((transformer ** media.line(360 * distance, "deg") ** load, bound))
        for network, bound in seen:
            reflection = abs(network.s[0, 0, 0])
            if bound == BOUND:
                worst = max(worst, reflection)
            if not reflection < bound:
                failures.append(f"{row}: |Gamma| {reflection}")
    print(f"{LOADS} loads, stubs and transformers, worst |Gamma| {worst:.3g}")


def main():
    rng = numpy.random.default_rng(20261213)
    failures = []
    check_l_networks(sys.argv[1:], rng, failures)
    check_lines(sys.argv[1:], rng, failures)
    for failure in failures[:20]:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
