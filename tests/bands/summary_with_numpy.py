#!/usr/bin/env python3
"""koberlin-cli --touchstone --summary against a restatement in numpy: on every Touchstone
file scikit-rf ships, and on generated sweeps whose bands are known exactly,
every figure of the JSON summary (range, count, worst and best match, band edges, widths)
must be numpy's, and the CSV
as pandas reads it must hold the same figures. The restatement's own teeth are checked first: an edge interpolated in
|gamma| rather than in dB, or put on the nearest sample, must fail the comparison.

Usage: summary_with_numpy.py KOBERLIN_CLI WORK_DIR
KOBERLIN_CLI_LAUNCHER, when set, is the emulator command that runs a cross-built converter.
"""
import io
import json
import math
import random
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import peer  # noqa: E402

numpy, pandas, skrf = peer.modules("numpy", "pandas", "skrf")

# The converter's figures are worked out from values stored with 40 significant bits.
RELATIVE = 2.0**-36


def figures(gamma_magnitude):
    """Return loss and VSWR with the calculator's guards: 400 dB for |gamma| <= 1e-20,
    VSWR 1e12 once 1 - |gamma| is below 1e-6."""
    m = numpy.asarray(gamma_magnitude, dtype=float)
    with numpy.errstate(divide="ignore", invalid="ignore"):
        rl = numpy.where(m <= 1e-20, 400.0, -20 * numpy.log10(numpy.maximum(m, 1e-300)))
        vswr = numpy.where(1 - m < 1e-6, 1e12, (1 + m) / (1 - m))
    return rl, vswr


def limit_db(kind, value):
    return value if kind == "return_loss_db" else 20 * math.log10((value + 1) / (value - 1))


def bands(f, rl, vswr, kind, value, interpolation="db"):
    """The bands, vectorised: where the judgement changes between neighbours, the return
    loss (in dB, linear in frequency) crosses the limit."""
    meets = vswr <= value if kind == "vswr" else rl >= value
    if not meets.any():
        return []
    t_db = limit_db(kind, value)
    level = rl
    if interpolation == "magnitude":  # a planted error: |gamma| linear in frequency
        level, t_db = -(10 ** (-rl / 20)), -(10 ** (-t_db / 20))
    change = numpy.flatnonzero(meets[1:] != meets[:-1])
    edges = []
    for i in change:
        inside, outside = (i, i + 1) if meets[i] else (i + 1, i)
        if interpolation == "nearest":  # a planted error: no interpolation
            edges.append(f[inside])
            continue
        span = level[inside] - level[outside]
        t = 0.0 if span <= 0 else min(max((level[inside] - t_db) / span, 0.0), 1.0)
        edges.append(f[inside] + t * (f[outside] - f[inside]))
    if meets[0]:
        edges.insert(0, f[0])
    if meets[-1]:
        edges.append(f[-1])
    return list(zip(edges[0::2], edges[1::2]))


def summary(f, gamma_magnitude, kind, value, interpolation="db"):
    rl, vswr = figures(gamma_magnitude)
    worst, best = int(numpy.argmin(rl)), int(numpy.argmax(rl))  # the first on a tie
    return {
        "start_hz": f[0], "stop_hz": f[-1], "samples": len(f), "failed": 0,
        "worst_frequency_hz": f[worst], "worst_return_loss_db": rl[worst],
        "worst_vswr": vswr[worst], "best_frequency_hz": f[best],
        "best_return_loss_db": rl[best], "best_vswr": vswr[best],
        "bands": bands(f, rl, vswr, kind, value, interpolation),
    }


def close(ours, theirs, tolerance):
    return abs(ours - theirs) <= tolerance


def compare(ours, theirs, f, rl, what):
    """Raises AssertionError at the first figure that differs beyond rounding."""
    spacing = float(numpy.max(numpy.diff(f))) if len(f) > 1 else 0.0
    edge_tolerance = 1e-6 * spacing + RELATIVE * abs(f[-1])
    for name in ("start_hz", "stop_hz"):
        if not close(ours[name], theirs[name], RELATIVE * abs(theirs[name])):
            raise AssertionError(f"{what}: {name} ours {ours[name]!r}, numpy {theirs[name]!r}")
    # Samples whose return losses tie but for rounding may be told apart either way.
    for which in ("worst", "best"):
        at = numpy.flatnonzero(f == ours[which + "_frequency_hz"])
        level = theirs[which + "_return_loss_db"]
        if not any(close(rl[i], level, RELATIVE * max(1.0, abs(level))) for i in at):
            raise AssertionError(f"{what}: {which} at {ours[which + '_frequency_hz']!r}, "
                                 f"numpy at {theirs[which + '_frequency_hz']!r}")
    for name in ("samples", "failed"):
        if ours[name] != theirs[name]:
            raise AssertionError(f"{what}: {name} ours {ours[name]}, numpy {theirs[name]}")
    for name in ("worst_return_loss_db", "best_return_loss_db", "worst_vswr", "best_vswr"):
        # VSWR near the guard magnifies the stored magnitude's rounding by 1 / (1 - |gamma|).
        scale = max(1.0, abs(theirs[name])) ** 2 if name.endswith("vswr") else 1.0
        if not close(ours[name], theirs[name], RELATIVE * max(1.0, abs(theirs[name])) * scale):
            raise AssertionError(f"{what}: {name} ours {ours[name]!r}, numpy {theirs[name]!r}")
    if len(ours["bands"]) != len(theirs["bands"]):
        raise AssertionError(f"{what}: bands ours {ours['bands']}, numpy {theirs['bands']}")
    for band, (low, high) in zip(ours["bands"], theirs["bands"]):
        if not (close(band["low_hz"], low, edge_tolerance)
                and close(band["high_hz"], high, edge_tolerance)):
            raise AssertionError(f"{what}: band ours {band}, numpy {(low, high)}")
        width = band["high_hz"] - band["low_hz"]
        centre = (band["high_hz"] + band["low_hz"]) / 2
        if not (band["width_hz"] == width
                and close(band["relative_width"], width / centre if centre else 0.0, 1e-15)):
            raise AssertionError(f"{what}: band's width {band}")


def run_summary(cli, path, limit_args, form="--json"):
    done = subprocess.run(peer.command(cli) + ["--touchstone", str(path), "--summary", form]
                          + limit_args, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        raise AssertionError(f"{path}: status {done.returncode}: {done.stderr}")
    if form == "--csv":
        # pandas reads a decimal to the nearest double only when asked to.
        return pandas.read_csv(io.StringIO(done.stdout), float_precision="round_trip")
    return [json.loads(line) for line in done.stdout.splitlines()]


def check_csv(cli, path, limit_args, rows):
    """The CSV, as pandas reads it, holds the JSON's figures: a row per band, or one for a
    port without a band."""
    table = run_summary(cli, path, limit_args, "--csv")
    expected = []
    for row in rows:
        flat = {k: v for k, v in row.items() if k != "bands"}
        for band in row["bands"] or [None]:
            extra = {f"band_{k}": (math.nan if band is None else band[k])
                     for k in ("low_hz", "high_hz", "width_hz", "relative_width")}
            expected.append({**flat, **extra})
    if len(table) != len(expected):
        raise AssertionError(f"{path}: {len(table)} CSV rows, {len(expected)} expected")
    for got, want in zip(table.to_dict("records"), expected):
        for name, value in want.items():
            same = (math.isnan(value) and math.isnan(got[name])) if isinstance(value, float) \
                and math.isnan(value) else got[name] == value
            if not same:
                raise AssertionError(f"{path}: CSV {name} {got[name]!r}, JSON {value!r}")


def check_file(cli, path, f, magnitudes, limits):
    """`magnitudes` by port; every limit in turn."""
    for kind, value in limits:
        args = ["--vswr-limit" if kind == "vswr" else "--rl-limit", repr(value)]
        ours = run_summary(cli, path, args)
        if len(ours) != len(magnitudes):
            raise AssertionError(f"{path}: {len(ours)} ports summarised")
        for port, (row, m) in enumerate(zip(ours, magnitudes), start=1):
            if row["port"] != port or row["limit"] != kind or row["limit_value"] != value:
                raise AssertionError(f"{path}: row {row}")
            compare(row, summary(f, m, kind, value), f, figures(m)[0],
                    f"{path.name} port {port} {args}")
        check_csv(cli, path, args, ours)


def write_sweep(path, f, gamma):
    with open(path, "w", encoding="ascii") as out:
        out.write("# Hz S MA R 50\n")
        for hertz, g in zip(f, gamma):
            out.write(f"{hertz!r} {abs(g)!r} {math.degrees(numpy.angle(g))!r}\n")


def generated_sweeps(work, rng):
    """Return loss of T + slope * (distance to the nearest edge, signed), linear between
    the samples around each edge, so that each band's edges are known exactly; the first
    sweeps start or end inside a band, where the edge is the first or last sample."""
    cases = []
    for n in range(12):
        count = rng.randint(40, 400)
        start = rng.uniform(1e6, 3e9)
        step = rng.uniform(1e3, 5e7)
        f = start + step * numpy.arange(count)
        kind, value = [("vswr", 2.0), ("vswr", rng.uniform(1.1, 3)),
                       ("return_loss_db", rng.uniform(6, 25))][n % 3]
        t_db = limit_db(kind, value)
        # Edges away from the samples and from each other by a few steps, so that only
        # samples on a straight stretch of the return loss enclose each edge.
        picked = rng.sample(range(2, count - 2, 4), k=min(2 * rng.randint(1, 4), 2 * (count // 16)))
        edges = sorted(picked)
        edges = [start + step * (e + rng.uniform(0.05, 0.95)) for e in edges]
        if n % 4 == 1:
            edges = [f[0] - step * 3] + edges[1:]  # the first band starts before the data
        if n % 4 == 2:
            edges = edges[:-1] + [f[-1] + step * 3]  # the last ends after it
        inside = numpy.zeros(count, dtype=bool)
        distance = numpy.full(count, numpy.inf)
        for low, high in zip(edges[0::2], edges[1::2]):
            inside |= (f >= low) & (f <= high)
            distance = numpy.minimum(distance, numpy.minimum(abs(f - low), abs(f - high)))
        slope = rng.uniform(0.5, 4) / step
        rl = t_db + numpy.where(inside, 1, -1) * slope * distance
        rl = numpy.minimum(rl, 60.0)
        rl = numpy.maximum(rl, 0.5)
        phase = numpy.array([rng.uniform(-math.pi, math.pi) for _ in range(count)])
        gamma = 10 ** (-rl / 20) * numpy.exp(1j * phase)
        path = work / f"generated{n}.s1p"
        write_sweep(path, f, gamma)
        known = [(max(low, f[0]), min(high, f[-1])) for low, high in zip(edges[0::2], edges[1::2])]
        cases.append((path, f, abs(gamma), kind, value, known))
    return cases


def main():
    cli, work = sys.argv[1], Path(sys.argv[2])
    work.mkdir(parents=True, exist_ok=True)
    rng = random.Random(16)
    cases = generated_sweeps(work, rng)

    # The restatement has teeth: a wrong interpolation fails against the known bands.
    for wrong in ("magnitude", "nearest"):
        caught = 0
        for path, f, m, kind, value, known in cases:
            theirs = summary(f, m, kind, value, wrong)
            exact = {"bands": [{"low_hz": lo, "high_hz": hi, "width_hz": hi - lo,
                                "relative_width": 2 * (hi - lo) / (hi + lo)} for lo, hi in known]}
            try:
                compare({**theirs, **exact}, theirs, f, figures(m)[0], "planted")
            except AssertionError:
                caught += 1
        if caught != len(cases):
            raise AssertionError(f"an edge interpolated by {wrong} passed {len(cases) - caught} times")

    for path, f, m, kind, value, known in cases:
        theirs = summary(f, m, kind, value)
        for (low, high), exact in zip(theirs["bands"], known):
            if not (close(low, exact[0], 1e-6 * (f[1] - f[0]))
                    and close(high, exact[1], 1e-6 * (f[1] - f[0]))):
                raise AssertionError(f"{path}: numpy {theirs['bands']}, known {known}")
        check_file(cli, path, f, [m], [(kind, value)])

    data = Path(skrf.__file__).parent / "data"
    checked = 0
    for path in sorted(data.glob("*.s?p")):
        network = skrf.Network(str(path))
        ports = network.s.shape[1]
        magnitudes = [numpy.abs(network.s[:, p, p]) for p in range(ports)]
        check_file(cli, path, network.f, magnitudes,
                   [("vswr", 2.0), ("vswr", 1.5), ("return_loss_db", 10.0)])
        checked += 1
    if checked < 10:
        raise AssertionError(f"only {checked} scikit-rf files found in {data}")
    print(f"{len(cases)} generated sweeps and {checked} scikit-rf files agree")


if __name__ == "__main__":
    main()
