#!/usr/bin/env python3
"""koberlin-cli --touchstone against scikit-rf on generated files of 1 to 4 ports in RI, MA
and DB with references other than 50 ohms: every text the converter writes must be
scikit-rf's value to the digits shown, and every number of --csv (read by pandas) and
--json (read by Python's json module) scikit-rf's value to the precision of the stored
values. A file of the guards' edges gives the guards' numbers where scikit-rf has infinity.
Then every Touchstone file scikit-rf ships must read. With --transmission the same files
(and the two-ports scikit-rf ships as data) must give scikit-rf's gain, phase and group
delay, and the reflections as without it.

Usage: compare_with_skrf.py KOBERLIN_CLI WORK_DIR [SEED]
KOBERLIN_CLI_LAUNCHER, when set, is the emulator command that runs a cross-built converter.
"""
import io
import json
import math
import random
import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import peer  # noqa: E402

numpy, pandas, skrf = peer.modules("numpy", "pandas", "skrf")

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
    """The converter's output for one file: --tsv unless the options name another form."""
    form = [] if {"--csv", "--json"} & set(options) else ["--tsv"]
    return subprocess.run(peer.command(cli) + ["--touchstone", str(path), *form, *options],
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


# A stored value holds 40 bits: half a unit in the last is 2^-40 of it, and a column that
# went through a few roundings (the file's digits, the formula's steps) is within a few
# such units of the exact value, times the condition of its formula at that point.
STORED = 2.0 ** -39


def numbers(cli, path):
    """The --csv rows as pandas reads them, checked against the --json lines."""
    csv = convert(cli, path, "--csv")
    if csv.returncode != 0:
        raise AssertionError(f"{path.name}: --csv exit status {csv.returncode}: {csv.stderr}")
    # Bytes as they are: pandas must take the CR LF line ends and the header itself.
    frame = pandas.read_csv(io.BytesIO(csv.stdout.encode()))
    lines = convert(cli, path, "--json").stdout.splitlines()
    objects = [json.loads(line) for line in lines]
    if len(objects) != len(frame) or list(objects[0]) != list(frame.columns):
        raise AssertionError(f"{path.name}: --json has other rows or names than --csv")
    for n, obj in enumerate(objects):
        for name, value in obj.items():
            theirs = frame[name][n]
            same = (value is None and pandas.isna(theirs)) or value == theirs
            if not same:
                raise AssertionError(f"{path.name} row {n}: {name} {value!r} in JSON, "
                                     f"{theirs!r} in CSV")
    return frame


def check_number(ours, value, scale, condition, what):
    """ours within the stored precision of value, the quantity being of size scale."""
    if abs(ours - value) > 8 * STORED * condition * scale:
        raise AssertionError(f"{what}: ours {ours!r}, scikit-rf {value!r}")


def check_numbers(row, s, z, reference_magnitude, what):
    """Each numeric column of a row against scikit-rf's s (the reflection) and z."""
    magnitude, angle = abs(s), math.degrees(math.atan2(s.imag, s.real))
    # z, the return loss, the VSWR and the mismatch loss all divide by 1 - |s| on the way.
    ill = 1 / (1 - magnitude)
    check_number(row.gamma_re, s.real, magnitude, 1, what + " gamma_re")
    check_number(row.gamma_im, s.imag, magnitude, 1, what + " gamma_im")
    check_number(row.gamma_mag, magnitude, magnitude, 1, what + " gamma_mag")
    difference = (row.gamma_deg - angle + 180) % 360 - 180
    check_number(angle + difference, angle, 180, 1, what + " gamma_deg")
    check_number(row.z_re, z.real, abs(z), ill, what + " z_re")
    check_number(row.z_im, z.imag, abs(z), ill, what + " z_im")
    check_number(row.return_loss_db, -20 * math.log10(magnitude), 20, ill,
                 what + " return_loss_db")
    check_number(row.vswr, (1 + magnitude) / (1 - magnitude), 1, ill ** 2, what + " vswr")
    check_number(row.mismatch_loss_db, -10 * math.log10(1 - magnitude ** 2), 10, ill,
                 what + " mismatch_loss_db")
    check_number(row.reflected_power_pct, 100 * magnitude ** 2, 100 * magnitude ** 2, 1,
                 what + " reflected_power_pct")
    if not pandas.isna(row.error):
        raise AssertionError(f"{what}: error {row.error!r}")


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
    frame = numbers(cli, path)
    if list(frame.frequency_hz) != list(float(row["frequency_hz"]) for row in rows):
        raise AssertionError(f"{path.name}: --csv has other frequencies than --tsv")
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
        numeric = frame.iloc[n]
        if numeric.port != port + 1:
            raise AssertionError(f"{what}: --csv port {numeric.port}")
        check_numbers(numeric, s, impedances[port][k], abs(network.z0[k, port]), what)
    return len(rows)


# The guards' edges of a one-port in 50 ohms: a perfect match, an open and a short, where
# scikit-rf has infinities and the calculator its stand-ins, as numbers.
GUARDS = {
    "0 0": dict(gamma_re=0, gamma_im=0, gamma_mag=0, gamma_deg=0, z_re=50, z_im=0,
                return_loss_db=400, vswr=1, mismatch_loss_db=0, reflected_power_pct=0),
    "1 0": dict(gamma_re=1, gamma_im=0, gamma_mag=1, gamma_deg=0, z_re=1e12, z_im=0,
                return_loss_db=0, vswr=1e12, mismatch_loss_db=200, reflected_power_pct=100),
    "-1 0": dict(gamma_re=-1, gamma_im=0, gamma_mag=1, gamma_deg=180, z_re=0, z_im=0,
                 return_loss_db=0, vswr=1e12, mismatch_loss_db=200, reflected_power_pct=100),
}


def compare_guards(cli, work):
    path = work / "peer_guards.s1p"
    path.write_text("# GHz S RI R 50\n" + "".join(
        f"{n + 1} {value}\n" for n, value in enumerate(GUARDS)))
    network = skrf.Network(str(path))
    frame = numbers(cli, path)
    for n, expected in enumerate(GUARDS.values()):
        what = f"{path.name} row {n + 1}"
        theirs = dict(z_re=network.z[n, 0, 0].real, return_loss_db=-network.s_db[n, 0, 0],
                      vswr=network.s_vswr[n, 0, 0])
        for name, value in expected.items():
            if frame[name][n] != value:
                raise AssertionError(f"{what}: {name} {frame[name][n]!r}, expected {value!r}")
            # A guard stands where scikit-rf, in doubles, has infinity or a value beyond it.
            if value in (1e12, 400) and not abs(theirs.get(name, math.inf)) >= value:
                raise AssertionError(f"{what}: {name} is {theirs[name]!r} in scikit-rf")
    return len(GUARDS)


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
    print(f"{checked} port rows agree with scikit-rf {skrf.__version__}, texts and numbers")
    print(f"{transmissions} transmission rows agree with scikit-rf")
    print(f"{compare_guards(cli, work)} rows at the guards' edges give the guards' numbers")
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
