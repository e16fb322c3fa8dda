#!/usr/bin/env python3
"""Draws the calculator's pictures as small indexed PNG files.

Each picture is described once, in 1x pixel units, and rasterised at 1x and at 2x
(the "@2x" files Qt picks for high-density screens), so both are sharp: shapes are
sampled at pixel centres with no smoothing, in the 16 colours of the classic VGA
palette plus one transparent entry. Button glyphs also get a greyed "-disabled"
image made the classic way: dark pixels turn grey over a white copy shifted down
and right.

The program icon comes at every size desktops ask for, in icon/: koberlin-<size>.png at
the sizes icon/sizes.cmake lists (the build reads that list too) and koberlin.svg. The
16, 24 and 32 pixel icons are pixel art drawn for their grid, so the smallest sizes
stay crisp; the other sizes are the vector drawing that koberlin.svg holds, rendered
with smoothed edges.

Run from anywhere; it rewrites the PNG and SVG files in ui/pictures/. With --check it
writes nothing there: it draws into a scratch folder and fails, naming them, if any
committed picture differs from what it draws, so a hand-edited or stale picture cannot
go unnoticed. Needs only the Python standard library.
"""

import filecmp
import math
import re
import struct
import sys
import tempfile
import zlib
from pathlib import Path

PICTURES_FOLDER = Path(__file__).resolve().parent.parent / "ui" / "pictures"
ICON_SIZES_FILE = PICTURES_FOLDER / "icon" / "sizes.cmake"


def icon_sizes():
    """The program icon's sizes, from the list that the build reads."""
    found = re.search(r"^set\(KOBERLIN_ICON_SIZES ([0-9 ]+)\)$", ICON_SIZES_FILE.read_text(),
                      re.MULTILINE)
    if not found:
        sys.exit(f"{ICON_SIZES_FILE}: no set(KOBERLIN_ICON_SIZES ...) line")
    return [int(size) for size in found.group(1).split()]


VGA = {
    "black": (0, 0, 0), "maroon": (128, 0, 0), "green": (0, 128, 0),
    "olive": (128, 128, 0), "navy": (0, 0, 128), "purple": (128, 0, 128),
    "teal": (0, 128, 128), "silver": (192, 192, 192), "grey": (128, 128, 128),
    "red": (255, 0, 0), "lime": (0, 255, 0), "yellow": (255, 255, 0),
    "blue": (0, 0, 255), "fuchsia": (255, 0, 255), "cyan": (0, 255, 255),
    "white": (255, 255, 255),
}
CLEAR = None  # transparent


class Canvas:
    """A size x size picture at the given scale; shapes take 1x coordinates."""

    def __init__(self, size, scale):
        self.scale = scale
        self.n = size * scale
        self.px = [[CLEAR] * self.n for _ in range(self.n)]

    def _paint(self, colour, inside):
        s = self.scale
        for j in range(self.n):
            for i in range(self.n):
                if inside((i + 0.5) / s, (j + 0.5) / s):
                    self.px[j][i] = colour

    def rect(self, x0, y0, x1, y1, colour):
        self._paint(colour, lambda x, y: x0 <= x < x1 and y0 <= y < y1)

    def ring(self, cx, cy, r, width, colour):
        self._paint(colour, lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2)

    def disc(self, cx, cy, r, colour):
        self._paint(colour, lambda x, y: math.hypot(x - cx, y - cy) <= r)

    def arc(self, cx, cy, r, colour, clip=lambda x, y: True):
        """A one-device-pixel circle, kept to where clip(x, y) holds at the pixel centre."""
        s, steps = self.scale, int(2 * math.pi * r * self.scale * 8)
        run = []
        for k in range(steps + 1):
            t = 2 * math.pi * k / steps
            i, j = int((cx + r * math.cos(t)) * s), int((cy + r * math.sin(t)) * s)
            if not (0 <= i < self.n and 0 <= j < self.n and clip((i + 0.5) / s, (j + 0.5) / s)):
                self._plot(run, colour)
                run = []
            elif not run or run[-1] != (i, j):
                run.append((i, j))
        self._plot(run, colour)

    def _plot(self, run, colour):
        # Drop the inner pixel of every L-shaped step, so the curve stays one pixel wide.
        kept = []
        for k, p in enumerate(run):
            if 0 < k < len(run) - 1:
                a, b = kept[-1], run[k + 1]
                if abs(a[0] - b[0]) == 1 and abs(a[1] - b[1]) == 1:
                    continue
            kept.append(p)
        for i, j in kept:
            self.px[j][i] = colour

    def outlined(self, inside, fill, outline):
        """A shape with a one-device-pixel outline; fill(x, y) names each inner colour."""
        s = self.scale
        at = lambda i, j: inside((i + 0.5) / s, (j + 0.5) / s)
        for j in range(self.n):
            for i in range(self.n):
                if at(i, j):
                    edge = not all(at(i + a, j + b) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                    self.px[j][i] = outline if edge else fill((i + 0.5) / s, (j + 0.5) / s)

    def stroke(self, points, width, colour):
        """A polyline of the given width, in 1x units, with round joints."""
        def near(x, y):
            for (xa, ya), (xb, yb) in zip(points, points[1:]):
                dx, dy = xb - xa, yb - ya
                t = max(0, min(1, ((x - xa) * dx + (y - ya) * dy) / (dx * dx + dy * dy)))
                if math.hypot(x - xa - t * dx, y - ya - t * dy) <= width / 2:
                    return True
            return False

        self._paint(colour, near)

    def polygon(self, points, colour):
        self._paint(colour, lambda x, y: _in_polygon(points, x, y))

    def bitmap(self, x0, y0, rows, colour):
        """Pixel art: each '#' is one 1x pixel."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == "#":
                    self.rect(x0 + dx, y0 + dy, x0 + dx + 1, y0 + dy + 1, colour)

    def pixel(self, x, y, colour):
        """One device pixel, for detail that only exists at the higher scale."""
        self.px[y][x] = colour


def _in_polygon(points, x, y):
    inside = False
    for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
        if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
            inside = not inside
    return inside


def greyed(canvas):
    """The disabled look: a grey silhouette of the dark pixels over a white shadow."""
    n = canvas.n
    dark = [[c is not CLEAR and sum(VGA[c]) < 3 * 170 for c in row] for row in canvas.px]
    out = [[CLEAR] * n for _ in range(n)]
    d = max(1, canvas.scale // 2)
    for j in range(n):
        for i in range(n):
            if dark[j][i] and i + d < n and j + d < n:
                out[j + d][i + d] = "white"
    for j in range(n):
        for i in range(n):
            if dark[j][i]:
                out[j][i] = "grey"
    result = Canvas(n, 1)
    result.px = out
    return result


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def write_png(path, rows):
    names = sorted({c for row in rows for c in row if c is not CLEAR})
    palette = [CLEAR] + names
    index = {c: k for k, c in enumerate(palette)}
    raw = b"".join(b"\0" + bytes(index[c] for c in row) for row in rows)
    plte = b"".join(bytes(VGA[c]) for c in names)

    height, width = len(rows), len(rows[0])
    png = b"\x89PNG\r\n\x1a\n"
    png += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    png += _chunk(b"PLTE", bytes(3) + plte)
    png += _chunk(b"tRNS", b"\0")
    png += _chunk(b"IDAT", zlib.compress(raw, 9))
    png += _chunk(b"IEND", b"")
    path.write_bytes(png)


def write_rgba_png(path, rows):
    """rows of (r, g, b, a) tuples, as a true-colour PNG with alpha."""
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)
    height, width = len(rows), len(rows[0])
    png = b"\x89PNG\r\n\x1a\n"
    png += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += _chunk(b"IDAT", zlib.compress(raw, 9))
    png += _chunk(b"IEND", b"")
    path.write_bytes(png)


# --- The application icon: an impedance chart above "Γ <-> dB" -------------------------

GAMMA = ["#####", "#####", "##", "##", "##", "##", "##"]
ARROW = ["..#...#..", ".##...##.", "#########", ".##...##.", "..#...#.."]
SMALL_D = ["...##", "...##", ".####", "##.##", "##.##", "##.##", ".####"]
BIG_B = ["####", "##.##", "##.##", "####", "##.##", "##.##", "####"]


def main_icon(c):
    cx, cy, r = 16, 11, 10.5
    # Every curve meets the others at the right-hand edge; stopping short of it keeps
    # that point from filling in at 1x.
    in_chart = lambda x, y: math.hypot(x - cx, y - cy) < r - 0.7 and x < cx + r - 2
    c.disc(cx, cy, r, "silver")
    for k in (0.3, 1.5):  # constant-resistance circles
        c.arc(cx + r - r / (1 + k), cy, r / (1 + k), "cyan", clip=in_chart)
    for sign in (-1, 1):  # the unit-reactance arcs
        c.arc(cx + r, cy + sign * r, r, "blue", clip=in_chart)
    axis = 0.5 / c.scale
    c.rect(cx - r, cy - axis, cx + r, cy + axis, "blue")
    c.ring(cx, cy, r, 1.2, "navy")
    # "Γ", a two-headed arrow and "dB" in green along the bottom.
    c.bitmap(1, 24, GAMMA, "green")
    c.bitmap(8, 25, ARROW, "green")
    c.bitmap(19, 24, SMALL_D, "green")
    c.bitmap(25, 24, BIG_B, "green")


def small_chart(c, cx, cy, r, reactance_arcs):
    """The chart as fewer pixels show it: a resistance circle, the axis and the rim, and
    the reactance arcs where there is room for them."""
    in_chart = lambda x, y: math.hypot(x - cx, y - cy) < r - 0.7 and x < cx + r - 1
    c.disc(cx, cy, r, "silver")
    c.arc(cx + r / 2, cy, r / 2, "cyan", clip=in_chart)
    if reactance_arcs:
        for sign in (-1, 1):
            c.arc(cx + r, cy + sign * r, r, "blue", clip=in_chart)
    c.rect(cx - r, cy - 0.5, cx + r, cy + 0.5, "blue")
    c.ring(cx, cy, r, 1, "navy")


def main_icon_24(c):
    small_chart(c, 12, 8.5, 8.5, True)
    c.bitmap(0, 18, ["####", "#", "#", "#", "#", "#"], "green")
    c.bitmap(5, 18, ["..#...#..", ".##...##.", "#########", ".##...##.", "..#...#.."], "green")
    c.bitmap(15, 18, ["...#", "...#", ".###", "#..#", "#..#", ".###"], "green")
    c.bitmap(20, 18, ["###", "#..#", "###", "#..#", "#..#", "###"], "green")


def main_icon_16(c):
    # Too small for the arrow: "Γ dB" under the chart.
    small_chart(c, 8, 5.5, 5.5, False)
    c.bitmap(1, 11, ["###", "#", "#", "#", "#"], "green")
    c.bitmap(8, 11, ["..#", "..#", "###", "#.#", "###"], "green")
    c.bitmap(12, 11, ["##", "#.#", "##", "#.#", "##"], "green")


# The sizes drawn pixel by pixel for their grid.
PIXEL_ART_ICONS = {16: main_icon_16, 24: main_icon_24, 32: main_icon}


# The same picture as shapes in 32 x 32 units, painted in order, for the larger icons
# and the scalable one: (kind, colour, parameters).
CHART = (16, 11, 10.5)


def icon_shapes():
    cx, cy, r = CHART
    shapes = [("disc", "silver", (cx, cy, r))]
    inner = r - 0.6  # the lines end under the rim
    for k in (0.3, 1.5):
        shapes.append(("circle", "cyan", (cx + r - r / (1 + k), cy, r / (1 + k), 0.8, inner)))
    for sign in (-1, 1):
        shapes.append(("circle", "blue", (cx + r, cy + sign * r, r, 0.8, inner)))
    shapes.append(("rect", "blue", (cx - r, cy - 0.4, cx + r, cy + 0.4)))
    shapes.append(("circle", "navy", (cx, cy, r, 1.2, None)))
    for x0, y0, rows in ((1, 24, GAMMA), (8, 25, ARROW), (19, 24, SMALL_D), (25, 24, BIG_B)):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == "#":
                    shapes.append(("rect", "green", (x0 + dx, y0 + dy, x0 + dx + 1, y0 + dy + 1)))
    return shapes


def _inside(shape, x, y):
    kind, _, p = shape
    if kind == "disc":
        return math.hypot(x - p[0], y - p[1]) <= p[2]
    if kind == "rect":
        return p[0] <= x < p[2] and p[1] <= y < p[3]
    cx, cy, r, width, clip = p
    if clip is not None and math.hypot(x - CHART[0], y - CHART[1]) > clip:
        return False
    return abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def render_icon(size, samples=4):
    """The shapes at size x size pixels, each pixel the average of samples^2 points."""
    shapes = list(reversed(icon_shapes()))
    unit = 32 / size
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            total, hits = [0, 0, 0], 0
            for sj in range(samples):
                for si in range(samples):
                    x = (i + (si + 0.5) / samples) * unit
                    y = (j + (sj + 0.5) / samples) * unit
                    top = next((s for s in shapes if _inside(s, x, y)), None)
                    if top is not None:
                        hits += 1
                        for k in range(3):
                            total[k] += VGA[top[1]][k]
            n = samples * samples
            row.append((0, 0, 0, 0) if hits == 0 else
                       tuple(round(t / hits) for t in total) + (round(255 * hits / n),))
        rows.append(row)
    return rows


def icon_svg():
    cx, cy, r = CHART
    hexes = {name: "#%02x%02x%02x" % rgb for name, rgb in VGA.items()}
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
           f'  <clipPath id="chart"><circle cx="{cx}" cy="{cy}" r="{r - 0.6:g}"/></clipPath>']
    green = []
    for kind, colour, p in icon_shapes():
        fill = hexes[colour]
        if kind == "disc":
            out.append(f'  <circle cx="{p[0]}" cy="{p[1]}" r="{p[2]}" fill="{fill}"/>')
        elif kind == "rect" and colour == "green":
            green.append(f"M{p[0]} {p[1]}h1v1h-1z")
        elif kind == "rect":
            out.append(f'  <rect x="{p[0]:g}" y="{p[1]:g}" width="{p[2] - p[0]:g}" '
                       f'height="{p[3] - p[1]:g}" fill="{fill}"/>')
        else:
            clip = ' clip-path="url(#chart)"' if p[4] is not None else ""
            out.append(f'  <circle cx="{p[0]:g}" cy="{p[1]:g}" r="{p[2]:g}" fill="none" '
                       f'stroke="{fill}" stroke-width="{p[3]:g}"{clip}/>')
    out.append(f'  <path fill="{hexes["green"]}" d="{"".join(green)}"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


# --- The Calculate glyph: a pocket calculator ------------------------------------------


def calculator(c):
    c.rect(3, 0, 13, 16, "black")
    c.rect(4, 1, 12, 15, "silver")
    c.rect(4, 14, 12, 15, "grey")  # shaded lower edge
    c.rect(11, 1, 12, 15, "grey")  # and right edge
    c.rect(5, 2, 11, 6, "black")  # display
    if c.scale == 1:
        c.rect(7, 3, 8, 5, "cyan")
        c.rect(9, 3, 10, 5, "cyan")
    else:
        # Two seven-segment digits, "1" and "7", in half-pixel strokes.
        for y in range(6, 11):
            c.pixel(15, y, "cyan")
            c.pixel(19, y, "cyan")
        c.pixel(17, 6, "cyan")
        c.pixel(18, 6, "cyan")
    for row in range(3):
        for col in range(3):
            colour = "red" if (row, col) == (2, 2) else "black"
            x, y = 5 + 2 * col, 7 + 2 * row
            c.rect(x, y, x + 1, y + 1, colour)


# --- The Clear glyph: an eraser beside a pencil over a half-erased line ----------------


def eraser(c):
    # The line being rubbed out: solid on the left, a few grey crumbs, a red mark.
    c.rect(0, 14, 4, 15, "grey")
    c.rect(5, 14, 6, 15, "grey")
    c.rect(7, 15, 8, 16, "grey")
    c.rect(8, 14, 11, 15, "red")
    # The eraser, a block tilted up to the right: a cyan band across it, and yellow and
    # white checks (one per 1x pixel, so they look the same at 2x) on either side.
    a = math.radians(45)

    def along(x, y):
        return (x - 5.5) * math.cos(a) - (y - 8.5) * math.sin(a)

    def across(x, y):
        return (x - 5.5) * math.sin(a) + (y - 8.5) * math.cos(a)

    def fill(x, y):
        if 0.3 <= along(x, y) <= 2.2:
            return "cyan"
        return "yellow" if (int(x) + int(y)) % 2 == 0 else "white"

    c.outlined(lambda x, y: abs(along(x, y)) <= 4.6 and abs(across(x, y)) <= 2.3, fill, "black")
    # The pencil, upright on the right: rubber end, yellow body, bare wood, black point.
    c.rect(11, 0, 16, 10, "black")
    c.rect(12, 1, 15, 10, "yellow")
    c.rect(12, 1, 15, 2, "red")
    if c.scale == 1:
        c.bitmap(11, 10, ["#...#", ".#.#", "..#"], "black")
        c.bitmap(12, 10, ["###", ".#"], "silver")
    else:
        c.polygon([(11, 10), (16, 10), (13.5, 14)], "black")
        c.polygon([(12, 10), (15, 10), (13.5, 12.4)], "silver")
        c.polygon([(12.9, 12.5), (14.1, 12.5), (13.5, 13.5)], "black")


# --- The OK glyph of the dialogs' buttons: a green tick ------------------------------------


def tick(c):
    c.stroke([(3, 8), (6.5, 11.5), (13, 5)], 2.6, "green")


PICTURES = {"calculator": (16, calculator, True),
            "eraser": (16, eraser, True),
            "tick": (16, tick, True)}


def draw_all(here):
    """Writes every picture into the folder `here` (the icons into here/icon); returns
    the paths written, relative to it."""
    written = []

    def png(path, px):
        write_png(path, px)
        written.append(path.relative_to(here))

    for name, (size, draw, has_disabled) in PICTURES.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            canvas = Canvas(size, scale)
            draw(canvas)
            png(here / f"{name}{suffix}.png", canvas.px)
            if has_disabled:
                png(here / f"{name}-disabled{suffix}.png", greyed(canvas).px)
    icons = here / "icon"
    icons.mkdir(exist_ok=True)
    for size in icon_sizes():
        if size in PIXEL_ART_ICONS:
            canvas = Canvas(size, 1)
            PIXEL_ART_ICONS[size](canvas)
            png(icons / f"koberlin-{size}.png", canvas.px)
        else:
            write_rgba_png(icons / f"koberlin-{size}.png", render_icon(size))
            written.append(Path("icon") / f"koberlin-{size}.png")
    (icons / "koberlin.svg").write_text(icon_svg())
    written.append(Path("icon") / "koberlin.svg")
    return written


def check():
    """0 when every committed picture is what draw_all draws, else 1."""
    with tempfile.TemporaryDirectory() as scratch:
        drawn = Path(scratch)
        stale = [str(name) for name in draw_all(drawn)
                 if not (PICTURES_FOLDER / name).is_file()
                 or not filecmp.cmp(drawn / name, PICTURES_FOLDER / name, shallow=False)]
    for name in stale:
        print(f"ui/pictures/{name} differs from what scripts/draw_pictures.py draws",
              file=sys.stderr)
    return 1 if stale else 0


def main(args):
    if args == ["--check"]:
        return check()
    if args:
        print("usage: scripts/draw_pictures.py [--check]", file=sys.stderr)
        return 2
    draw_all(PICTURES_FOLDER)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
