#!/usr/bin/env python3
"""koberlin-cli --touchstone against scikit-rf on generated files of 1 to 4 ports in RI, MA
and DB with references other than 50 ohms: every text the converter writes must be
scikit-rf's value to the digits shown. Then every Touchstone file scikit-rf ships must read.
With --transmission the same files (and the two-ports scikit-rf ships as data) must give
scikit-rf's gain, phase and group delay, and the reflections as without it.

Usage: compare_with_skrf.py KOBERLIN_CLI WORK_DIR [SEED]
KOBERLIN_CLI_LAUNCHER, when set, is the emulator command that runs a cross-built converter.
"""
import math
import os
import random
import re
import subprocess
import sys
from pathlib import Path

import numpy

# Debian 12 pairs scikit-rf 0.15 with NumPy 1.24, which dropped the alias it still uses.
if not hasattr(numpy, "complex"):
    numpy.complex = complex
import skrf  # noqa: E402

numpy.seterr(divide="ignore")  # scikit-rf's dB of a transmission of 0 is -inf, as meant

PREFIXES = {"G": 1e9, "M": 1e6, "k": 1e3, "": 1.0, "m": 1e-3, "u": 1e-6, "n": 1e-9, "p": 1e-12}
# A number as the formatter writes it: fixed point, then a prefix glued to the unit.
NUMBER = r"(-?\d+(?:\.\d+)?)\s*([GMkmunp]?)"
RECT = re.compile(r"^" + NUMBER + r" ([+-]) j" + NUMBER + r"(?: ?ohms)?$")
POLAR = re.compile(r"^" + NUMBER + r"(?:dB)? ([+-]) <" + NUMBER + r"degs$")
SCALAR = re.compile(r"^" + NUMBER + r"\s*(?:dB|%)?$")
ANGLE = re.compile(r"^" + NUMBER + r"degs$")
SECONDS = re.compile(r"^" + NUMBER + r"s$")


def shown(text_number, prefix):
    """The value a text stands for and half a unit of its last digit."""
    decimals = len(text_number.split(".")[1]) if "." in text_number else 0
    scale = PREFIXES[prefix]
    return float(text_number) * scale, 0.5 * 10.0 ** -decimals * scale


def agrees(text_number, prefix, value, what, angle=False, slack=0.0):
    ours, half = shown(text_number, prefix)
    difference = abs(ours - value)
    if angle:
        difference = min(difference, abs(abs(difference) - 360.0))
    # The converter rounds numbers of 40 bits, scikit-rf rounds doubles: past half a unit
    # only by what the two precisions can differ.
    if difference > half * (1 + 1e-9) + 1e-9 * abs(value) + slack:
        raise AssertionError(f"{what}: ours {text_number}{prefix}, scikit-rf {value!r}")


def check_rect(text, value, what):
    m = RECT.match(text)
    if not m:
        raise AssertionError(f"{what}: unexpected text {text!r}")
    agrees(m.group(1), m.group(2), value.real, what + " (real)")
    imaginary = value.imag if m.group(3) == "+" else -value.imag
    agrees(m.group(4), m.group(5), imaginary, what + " (imaginary)")


def check_polar(text, magnitude, angle, what):
    m = POLAR.match(text)
    if not m:
        raise AssertionError(f"{what}: unexpected text {text!r}")
    agrees(m.group(1), m.group(2), magnitude, what)
    signed = angle if m.group(3) == "+" else -angle
    agrees(m.group(4), m.group(5), signed, what + " (angle)", angle=True)


def check_scalar(text, value, what):
    m = SCALAR.match(text)
    if not m:
        raise AssertionError(f"{what}: unexpected text {text!r}")
    agrees(m.group(1), m.group(2), value, what)


def entry_text(rng, fmt, magnitude):
    angle = rng.uniform(-180.0, 180.0)
    if fmt == "DB" and magnitude == 0:
        return f"{-math.inf} {angle:.9g}"  # "-inf", as numpy writes 20 log10 of 0
    if fmt == "RI":
        z = magnitude * complex(math.cos(math.radians(angle)), math.sin(math.radians(angle)))
        return f"{z.real:.9g} {z.imag:.9g}"
    if fmt == "MA":
        return f"{magnitude:.9g} {angle:.9g}"
    return f"{20 * math.log10(magnitude):.9g} {angle:.9g}"


def write_file(path, rng, ports, fmt, reference, unit):
    lines = [f"! {ports} ports, {fmt}, R {reference}", f"# {unit} S {fmt} R {reference}"]
    frequency = rng.uniform(0.5, 2.0)
    for _ in range(40):
        frequency += rng.uniform(0.001, 1.0)
        # Reflections anywhere but the guards' edges (|S| near 0 or 1, where one side writes
        # 400 dB or 1e12 and the other infinity); transmissions anything, some of them 0.
        matrix = [[entry_text(rng, fmt, rng.uniform(0.001, 0.97) if i == j else
                              rng.choice([0.0, rng.uniform(0, 2)]))
                   for j in range(ports)] for i in range(ports)]
        if ports == 2:  # version 1 writes two ports as S11 S21 S12 S22
            row = [matrix[0][0], matrix[1][0], matrix[0][1], matrix[1][1]]
            lines.append(f"{frequency:.9f} " + " ".join(row))
        else:
            for i, row in enumerate(matrix):
                lines.append((f"{frequency:.9f} " if i == 0 else "    ") + " ".join(row))
    path.write_text("\n".join(lines) + "\n")


def convert(cli, path, *options):
    launcher = os.environ.get("KOBERLIN_CLI_LAUNCHER", "").split()
    return subprocess.run(launcher + [cli, "--touchstone", str(path), "--tsv", *options],
                          capture_output=True, text=True, check=False)


def tsv_rows(text):
    lines = text.splitlines()
    header = lines[0].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in lines[1:]]


def compare_transmissions(cli, path):
    """--transmission against scikit-rf: each frequency's reflection rows as without it,
    then S21, S31, ... S12, ... with scikit-rf's s_db, s_deg and group_delay."""
    network = skrf.Network(str(path))
    plain = convert(cli, path)
    run = convert(cli, path, "--transmission")
    if run.returncode != 0 or run.stderr:
        raise AssertionError(f"{path.name}: exit status {run.returncode}: {run.stderr}")
    rows = tsv_rows(run.stdout)
    reflections = [line.split("\t") for line in plain.stdout.splitlines()[1:]]
    ports = network.nports
    per_frequency = ports * ports
    if len(rows) != len(network.f) * per_frequency:
        raise AssertionError(f"{path.name}: {len(rows)} rows for {len(network.f)} frequencies")
    # numpy's gradient of the unwrapped phase, as scikit-rf forms the group delay; the
    # converter works from phases stored to 40 bits, which moves a delay by up to about
    # 2^-39 of a half turn over the frequencies it is formed from.
    delay = network.group_delay
    spans = numpy.gradient(network.f) * 2
    spans[0] /= 2
    spans[-1] /= 2
    order = [(to, frm) for frm in range(ports) for to in range(ports) if to != frm]
    checked = 0
    for n, row in enumerate(rows):
        k, i = divmod(n, per_frequency)
        fields = list(row.values())
        if i < ports:
            if fields[:8] != reflections[k * ports + i][:8] or any(fields[8:]):
                raise AssertionError(f"{path.name}: reflection row {n} differs: {fields}")
            continue
        to, frm = order[i - ports]
        what = f"{path.name} at {row['frequency_hz']} Hz, S{to + 1}{frm + 1}"
        if row["port"] != f"{to + 1}{frm + 1}" or row["error"] or any(fields[2:8]):
            raise AssertionError(f"{what}: {row}")
        m = ANGLE.match(row["phase"])
        d = SECONDS.match(row["group_delay"])
        if not m or not d:
            raise AssertionError(f"{what}: unexpected texts {row}")
        if network.s_mag[k, to, frm] == 0:
            # The angle of 0 is that of numpy's signed zero: the converter's is 0.
            if row["gain"] != "-400.000 dB" or row["phase"] != "0 degs":
                raise AssertionError(f"{what}: {row} for |S| = 0")
            continue
        check_scalar(row["gain"], network.s_db[k, to, frm], what + " gain")
        agrees(m.group(1), m.group(2), network.s_deg[k, to, frm], what + " phase", angle=True)
        checked += 1
        if not all(network.s_mag[max(k - 1, 0):k + 2, to, frm]):
            continue  # the delay takes in a neighbour's angle of 0
        agrees(d.group(1), d.group(2), delay[k, to, frm].real, what + " group delay",
               slack=2.0 ** -39 * 180 / (360 * spans[k]))
    return checked


def compare(cli, path):
    network = skrf.Network(str(path))
    run = convert(cli, path)
    if run.returncode != 0:
        raise AssertionError(f"{path.name}: exit status {run.returncode}: {run.stderr}")
    lines = run.stdout.splitlines()
    header = lines[0].split("\t")
    rows = [dict(zip(header, line.split("\t"))) for line in lines[1:]]
    ports = network.nports
    if len(rows) != len(network.f) * ports:
        raise AssertionError(f"{path.name}: {len(rows)} rows for {len(network.f)} frequencies")
    # The impedance each port sees, from its own reflection and reference.
    impedances = [skrf.Network(frequency=network.frequency, s=network.s[:, port, port],
                               z0=network.z0[:, port]).z[:, 0, 0] for port in range(ports)]
    for n, row in enumerate(rows):
        k, port = divmod(n, ports)
        what = f"{path.name} at {row['frequency_hz']} Hz, port {port + 1}"
        if row["error"] or int(row["port"]) != port + 1:
            raise AssertionError(f"{what}: {row}")
        f = float(row["frequency_hz"])
        if abs(f - network.f[k]) > 1e-12 * network.f[k]:
            raise AssertionError(f"{what}: frequency {f!r}, scikit-rf {network.f[k]!r}")
        s = network.s[k, port, port]
        magnitude = network.s_mag[k, port, port]
        angle = network.s_deg[k, port, port]
        check_rect(row["reflection_coefficient"], s, what + " reflection coefficient")
        check_rect(row["impedance"], impedances[port][k], what + " impedance")
        check_polar(row["return_loss"], -network.s_db[k, port, port], angle,
                    what + " return loss")
        check_polar(row["vswr"], network.s_vswr[k, port, port], angle, what + " VSWR")
        check_scalar(row["mismatch_loss"], -10 * math.log10(1 - magnitude ** 2),
                     what + " mismatch loss")
        check_scalar(row["reflected_power"], 100 * magnitude ** 2, what + " reflected power")
    return len(rows)


def main():
    cli, work = sys.argv[1], Path(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 9)
    work.mkdir(parents=True, exist_ok=True)
    references = ["75", "35.5", "110", "12.5", "93.75", "300"]
    units = ["Hz", "kHz", "MHz", "GHz"]
    checked = 0
    transmissions = 0
    for ports in range(1, 5):
        for fmt in ["RI", "MA", "DB"]:
            path = work / f"peer_{fmt.lower()}.s{ports}p"
            write_file(path, rng, ports, fmt, rng.choice(references), rng.choice(units))
            checked += compare(cli, path)
            if ports > 1:
                transmissions += compare_transmissions(cli, path)
    for path in sorted((Path(skrf.__file__).parent / "data").glob("*.s2p")):
        transmissions += compare_transmissions(cli, path)
    print(f"{checked} port rows agree with scikit-rf {skrf.__version__}")
    print(f"{transmissions} transmission rows agree with scikit-rf")
    print(f"{read_shipped(cli)} files that scikit-rf ships read as they should")


# The files scikit-rf keeps for its own tests come from CST, HFSS, ADS, Agilent and R&S
# analysers and its own writer; all read, but one whose R is complex, as no resistance is.
REFUSED = {"simple_touchstone.s2p": "option line: R needs a resistance greater than 0"}


def read_shipped(cli):
    root = Path(skrf.__file__).parent
    files = sorted(p for p in root.rglob("*.*") if re.fullmatch(r"\.s\d+p", p.suffix, re.I))
    for path in files:
        run = convert(cli, path)
        refusal = REFUSED.get(path.name)
        if refusal is None and (run.returncode != 0 or run.stderr):
            raise AssertionError(f"{path}: exit status {run.returncode}: {run.stderr}")
        if refusal is not None and refusal not in run.stderr:
            raise AssertionError(f"{path}: not refused for its R: {run.stderr}")
    return len(files)


if __name__ == "__main__":
    main()
