#!/usr/bin/env python3
"""Reads screenshots of the program in a terminal window and tells what they show.

Used by scripts/screenshots. `wait` polls a window until it shows a text screen
or a picture of the graph, checks it and saves the shot; `file` checks a picture
that the program saved with --save-pictures. Each prints one verdict line and
exits 0 when the check held, 1 when it did not.

Only the standard library: pixels come from ImageMagick as PPM and are reduced
to one byte per pixel (four levels per channel), which tells the 16 colours of
the text screen and of the picture apart whichever terminal shows them.
"""

import argparse
import math
import os
import subprocess
import sys
import time

MODE_WIDTH, MODE_HEIGHT = 640, 480  # the picture's own size
DISC_RADIUS = 10  # at 640 x 480
RING_MARGIN = 20
WIDTH_STRETCH = 1.4

# Four levels per channel: 0 (none), 1 (0x55 and the like), 2 (0xAA, 0xCD), 3 (0xE5 and up).
LEVEL = bytes(0 if v <= 40 else 1 if v <= 127 else 2 if v <= 215 else 3 for v in range(256))
RED_LEVEL = bytes(16 * level for level in LEVEL)
GREEN_LEVEL = bytes(4 * level for level in LEVEL)


def code(red, green, blue):
    return 16 * LEVEL[red] + 4 * LEVEL[green] + LEVEL[blue]


# The picture's colours are exact; the text screen's are the VGA ones where the
# terminal takes 24-bit colour, else its own 16 (xterm's stand in here).
CYAN = code(0, 0xAA, 0xAA)
BLACK = code(0, 0, 0)
RED = code(0xAA, 0, 0)
WHITE = code(0xFF, 0xFF, 0xFF)
DARK_GREY = code(0x55, 0x55, 0x55)
RED_ONLY = bytes(1 if c == RED else 0 for c in range(256))
# The picture's yellow (the new edge), and xterm's own where it stands in for the text's.
YELLOWS = {code(0xFF, 0xFF, 0x55), code(0xFF, 0xFF, 0)}
STRIP_COLUMNS = 16  # the working data beside a step, where the window has that many columns free
TEXT_COLOURS = {
    "brown": {code(0xAA, 0x55, 0), code(205, 205, 0)},
    "light grey": {code(0xAA, 0xAA, 0xAA), code(229, 229, 229)},
    "green": {code(0, 0xAA, 0), code(0, 205, 0)},
    "blue": {code(0, 0, 0xAA), code(0, 0, 238)},
    "light magenta": {code(0xFF, 0x55, 0xFF), code(255, 0, 255)},
}

# Text boxes as the program draws them: 1-based columns and rows, inclusive.
TITLE_BOX = (16, 8, 63, 13)
START_MENU = (24, 19, 56, 23)
COUNT_BOX = (16, 9, 63, 13)
INSTRUCTIONS_BOX = (11, 10, 68, 16)
ENTRY_WINDOW = (16, 1, 63, 25)
DRAW_PROMPT = (21, 19, 59, 23)
CONTINUE_MENU = (21, 8, 59, 12)
REPORT_ROWS = (1, 1, 80, 18)

SCREENS = {
    "menu": [(TITLE_BOX, "light grey"), (START_MENU, "brown")],
    "count": [(COUNT_BOX, "green")],
    "instructions": [(INSTRUCTIONS_BOX, "light grey")],
    "entry": [(ENTRY_WINDOW, "blue")],
    "prompt": [(DRAW_PROMPT, "brown")],
    "report": [(DRAW_PROMPT, "brown")],
    "continue": [(CONTINUE_MENU, "light grey")],
}

BOX_FILL = 0.5  # a box's colour under its frame and text
QUESTION_TEXT = 0.01  # the quiz's question row: its letters, whatever the font
GONE_CYAN = 0.005  # what may stay of a picture's background after it is closed
SETTLED = 3.0  # seconds that a wrong picture stays the same before it counts as final
FONT_HEIGHT = 8  # the labels' font, drawn at its own size whatever the picture's


class Shot:
    """One screenshot as a colour code per pixel."""

    def __init__(self, ppm):
        fields, offset = [], 0
        while len(fields) < 4:
            while ppm[offset : offset + 1].isspace():
                offset += 1
            if ppm[offset : offset + 1] == b"#":
                offset = ppm.index(b"\n", offset)
                continue
            end = offset
            while not ppm[end : end + 1].isspace():
                end += 1
            fields.append(ppm[offset:end])
            offset = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        rgb = ppm[offset + 1 : offset + 1 + 3 * self.width * self.height]
        self.ppm = ppm
        # Three big integers added byte by byte: no carries, since each sum stays below 64.
        total = (
            int.from_bytes(rgb[0::3].translate(RED_LEVEL), "big")
            + int.from_bytes(rgb[1::3].translate(GREEN_LEVEL), "big")
            + int.from_bytes(rgb[2::3].translate(LEVEL), "big")
        )
        self.codes = total.to_bytes(self.width * self.height, "big")

    def at(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.codes[y * self.width + x]
        return -1

    def row(self, y, x0, x1):
        return self.codes[y * self.width + x0 : y * self.width + x1]

    def count(self, rect, colours):
        x0, y0, x1, y1 = clip(rect, self.width, self.height)
        return sum(self.row(y, x0, x1).count(c) for y in range(y0, y1) for c in colours)

    def fraction(self, rect, colours):
        x0, y0, x1, y1 = clip(rect, self.width, self.height)
        area = max(0, x1 - x0) * max(0, y1 - y0)
        return self.count(rect, colours) / area if area else 0.0

    def bounds(self, colour):
        """The smallest rectangle (x0, y0, x1, y1), ends exclusive, that holds every pixel of a colour."""
        marker = bytes([colour])
        left, right, top, bottom = self.width, -1, None, None
        for y in range(self.height):
            row = self.row(y, 0, self.width)
            first = row.find(marker)
            if first < 0:
                continue
            if top is None:
                top = y
            bottom = y
            left = min(left, first)
            right = max(right, row.rfind(marker))
        if top is None:
            return None
        return (left, top, right + 1, bottom + 1)

    def save_png(self, path):
        subprocess.run(["convert", "ppm:-", path], input=self.ppm, check=True)


def clip(rect, width, height):
    x0, y0, x1, y1 = rect
    return max(0, x0), max(0, y0), min(width, x1), min(height, y1)


def load_file(path):
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    return Shot(ppm)


def grab_window(window):
    result = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], capture_output=True)
    if result.returncode != 0 or not result.stdout:
        return None
    return Shot(result.stdout)


class Grid:
    """Where the terminal's cells lie in its window: whole cells from the middle, the rest a border."""

    def __init__(self, shot, columns, rows):
        self.cell_width = shot.width // columns
        self.cell_height = shot.height // rows
        self.left = (shot.width - columns * self.cell_width) // 2
        self.top = (shot.height - rows * self.cell_height) // 2
        self.columns, self.rows = columns, rows

    def rect(self, box):
        x1, y1, x2, y2 = box
        return (
            self.left + (x1 - 1) * self.cell_width,
            self.top + (y1 - 1) * self.cell_height,
            self.left + x2 * self.cell_width,
            self.top + y2 * self.cell_height,
        )

    def picture_size(self, limit=None):
        """The picture's size by the program's rule: the largest 4k x 3k pixels within all
        columns and all rows but the last, and within the sixel limit where there is one."""
        usable_width = self.columns * self.cell_width
        usable_height = (self.rows - 1) * self.cell_height
        if limit:
            usable_width, usable_height = min(usable_width, limit[0]), min(usable_height, limit[1])
        k = min(usable_width // 4, usable_height // 3)
        return 4 * k, 3 * k

    def window_rect(self):
        return (self.left, self.top, self.left + self.columns * self.cell_width,
                self.top + self.rows * self.cell_height)


def line_scale(width):
    """m: lines and the font m pixels to one, a step every 640 pixels of width."""
    return max(1, (width + MODE_WIDTH // 2) // MODE_WIDTH)


def disc_radius(width):
    """A disc's radius at this width: scaled, and at least 10 m above 640 pixels."""
    scaled = DISC_RADIUS * width / MODE_WIDTH
    return scaled if width <= MODE_WIDTH else max(scaled, DISC_RADIUS * line_scale(width))


def layout(count):
    """The discs' centres at 640 x 480 as the program places them, the angle summed step by step."""
    cx, cy = (MODE_WIDTH - 1) // 2, (MODE_HEIGHT - 1) // 2
    radius = cy - RING_MARGIN
    step = 2 * math.pi / count
    theta, points = 0.0, []
    for _ in range(count):
        points.append((cx + round_half_away(radius * math.cos(theta) * WIDTH_STRETCH),
                       cy + round_half_away(radius * math.sin(theta))))
        theta += step
    return points


def round_half_away(value):
    return int(math.floor(abs(value) + 0.5)) * (1 if value >= 0 else -1)


def parse_edges(text, count):
    if text == "complete":
        return {(i, j) for i in range(1, count + 1) for j in range(i + 1, count + 1)}
    edges = set()
    for pair in filter(None, text.split(",")):
        a, b = (int(v) for v in pair.split("-"))
        edges.add((min(a, b), max(a, b)))
    return edges


def screen_problem(shot, grid, expect):
    """Nothing when the shot shows the text screen, else what is missing."""
    for box, colour in SCREENS[expect]:
        share = shot.fraction(grid.rect(box), TEXT_COLOURS[colour])
        if share < BOX_FILL:
            return f"no {colour} box at columns {box[0]}-{box[2]}, rows {box[1]}-{box[3]} ({share:.0%} of it)"
    if expect == "report" and shot.count(grid.rect(REPORT_ROWS), TEXT_COLOURS["light magenta"]) < 50:
        return "no light magenta report text"
    if expect == "continue" and shot.fraction(grid.rect(DRAW_PROMPT), TEXT_COLOURS["brown"]) > 0.1:
        return "the draw prompt is still there"
    return None


def find_picture(shot):
    """The picture's rectangle: the bounds of its cyan background."""
    area = shot.bounds(CYAN)
    if area is None:
        return None, "no cyan pixels"
    x0, y0, x1, y1 = area
    if x1 - x0 < 64 or y1 - y0 < 48:
        return None, f"cyan only over {x1 - x0} x {y1 - y0} pixels"
    return area, None


class PictureCheck:
    """The picture inside a rectangle of a shot against the graph that it should show."""

    def __init__(self, shot, area, count, edges, min_cyan, quiz=False):
        self.shot, self.area, self.count, self.edges, self.min_cyan = shot, area, count, edges, min_cyan
        # The quiz's picture: the graph's other edges, and every weight, in dark grey or red.
        self.quiz = quiz
        self.line_colours = {CYAN, RED, WHITE, DARK_GREY} if quiz else {CYAN, RED, WHITE}
        x0, y0, x1, y1 = area
        self.width, self.height = x1 - x0, y1 - y0
        self.radius = disc_radius(self.width)
        self.m = line_scale(self.width)
        self.centres = [(x0 + x * self.width / MODE_WIDTH, y0 + y * self.height / MODE_HEIGHT)
                        for x, y in layout(count)]
        self.found = list(self.centres)  # each disc's centre as seen, once measured
        self.disc_white = set()  # the pixels of all discs
        self.labels = []  # each disc's label: its red pixels from the top-left of their bounds

    def at(self, x, y):
        """A pixel of the picture; what lies around it does not count."""
        x0, y0, x1, y1 = self.area
        return self.shot.at(x, y) if x0 <= x < x1 and y0 <= y < y1 else -1

    def colours(self):
        """A cyan background, and no colour but the lines', the discs' and the background's."""
        share = self.shot.fraction(self.area, {CYAN})
        if share < self.min_cyan:
            return f"cyan is {share:.0%} of the picture, not {self.min_cyan:.0%}"
        other = 1 - self.shot.fraction(self.area, self.line_colours)
        if other > 0.001:
            grey = ", dark grey" if self.quiz else ""
            return f"{other:.1%} of the picture is neither cyan, red{grey} nor white"
        return None

    def disc_pixels(self, cx, cy):
        """The white pixels joined to those near a centre, within a window that no other disc reaches."""
        r = self.radius
        seeds = [(x, y) for y in range(int(cy - r), int(cy + r) + 2) for x in range(int(cx - r), int(cx + r) + 2)
                 if (x - cx) ** 2 + (y - cy) ** 2 <= (0.9 * r) ** 2 and self.at(x, y) == WHITE]
        limit = 1.6 * r
        found, queue, spilled = set(seeds), list(seeds), False
        while queue:
            x, y = queue.pop()
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if (nx, ny) in found or self.at(nx, ny) != WHITE:
                    continue
                if abs(nx - cx) > limit or abs(ny - cy) > limit:
                    spilled = True
                    continue
                found.add((nx, ny))
                queue.append((nx, ny))
        return found, spilled

    def discs(self):
        r = self.radius
        for index, (cx, cy) in enumerate(self.centres, start=1):
            white, spilled = self.disc_pixels(cx, cy)
            if len(white) < 0.3 * math.pi * r * r:
                return f"disc {index}: {len(white)} white pixels near ({cx:.0f}, {cy:.0f}), no disc"
            if spilled:
                return f"disc {index}: its white runs on beyond {1.6 * r:.0f} pixels from ({cx:.0f}, {cy:.0f})"
            xs = [p[0] for p in white]
            ys = [p[1] for p in white]
            mx, my = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
            if math.hypot(mx - cx, my - cy) > 2.5:
                return f"disc {index}: centre ({mx:.1f}, {my:.1f}), expected ({cx:.1f}, {cy:.1f})"
            self.found[index - 1] = (mx, my)
            self.disc_white |= white
            # Round: its farthest pixel along each of 16 directions is one radius away.
            extents = []
            for k in range(16):
                angle = 2 * math.pi * k / 16
                farthest, d = 0.0, 0.0
                while d <= 1.6 * r:
                    if (round(mx + d * math.cos(angle)), round(my + d * math.sin(angle))) in white:
                        farthest = d
                    d += 0.25
                extents.append(farthest)
            if max(extents) - min(extents) > 2.5 or abs(sum(extents) / 16 - r) > 1.5:
                return f"disc {index}: not round, radii {min(extents):.1f} to {max(extents):.1f}, expected {r:.1f}"
            inside = [(x, y) for y in range(int(my - r), int(my + r) + 2) for x in range(int(mx - r), int(mx + r) + 2)
                      if (x - mx) ** 2 + (y - my) ** 2 <= (r - 1.5) ** 2]
            filled = sum(self.at(x, y) in (WHITE, RED) for x, y in inside) / len(inside)
            if filled < 0.97:
                return f"disc {index}: only {filled:.0%} of it white or red"
            problem = self.label(index, mx, my)
            if problem:
                return problem
        stray = self.shot.count(self.area, {WHITE}) - len(self.disc_white)
        if stray > 4:
            return f"{stray} white pixels outside the discs"
        return None

    def label(self, index, mx, my):
        """The number in a disc: red, centred, one font line high, as wide as its digits."""
        r = self.radius
        red = [(x, y) for y in range(int(my - r), int(my + r) + 2) for x in range(int(mx - r), int(mx + r) + 2)
               if (x - mx) ** 2 + (y - my) ** 2 <= (r - 1) ** 2 and self.at(x, y) == RED]
        digits = len(str(index))
        if len(red) < 4 * digits:
            return f"disc {index}: {len(red)} red pixels, no label"
        xs = [p[0] for p in red]
        ys = [p[1] for p in red]
        width, height = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
        lx, ly = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        m = self.m
        if not ((FONT_HEIGHT - 3) * m <= height <= (FONT_HEIGHT + 1) * m and 2 * digits * m <= width <= 8 * digits * m + 1):
            return f"disc {index}: label {width} x {height} pixels, not {digits} digit(s) of the font"
        if math.hypot(lx - mx, ly - my) > 2:
            return f"disc {index}: label centred at ({lx:.1f}, {ly:.1f}), the disc at ({mx:.1f}, {my:.1f})"
        self.labels.append(frozenset((x - min(xs), y - min(ys)) for x, y in red))
        return None

    def same_labels(self, reference):
        """Each label pixel for pixel as in another picture of the same graph, magnified m times."""
        m = self.m
        for index, (mine, theirs) in enumerate(zip(self.labels, reference.labels), start=1):
            theirs = frozenset((x * m + dx, y * m + dy) for x, y in theirs for dx in range(m) for dy in range(m))
            if mine != theirs:
                return f"disc {index}: its label differs from the saved picture's in {len(mine ^ theirs)} pixels"
        return None

    def build_masks(self):
        """Where red lies within two pixels, and where a disc covers what is under it: one byte per pixel."""
        x0, y0, x1, y1 = self.area
        full = (1 << (8 * self.width)) - 1
        rows = []
        for y in range(y0, y1):
            m = int.from_bytes(self.shot.row(y, x0, x1).translate(RED_ONLY), "big")
            rows.append((m | (m << 8) | (m << 16) | (m >> 8) | (m >> 16)) & full)
        near = bytearray()
        for i in range(self.height):
            m = 0
            for j in range(max(0, i - 2), min(self.height, i + 3)):
                m |= rows[j]
            near += m.to_bytes(self.width, "big")
        self.near_red = bytes(near)
        self.covered = bytearray(self.width * self.height)
        reach = self.radius + 2.5
        for cx, cy in self.found:
            for y in range(int(cy - reach), int(cy + reach) + 2):
                for x in range(int(cx - reach), int(cx + reach) + 2):
                    if x0 <= x < x1 and y0 <= y < y1 and (x - cx) ** 2 + (y - cy) ** 2 <= reach * reach:
                        self.covered[(y - y0) * self.width + x - x0] = 1

    def mask_at(self, mask, x, y):
        x0, y0, x1, y1 = self.area
        x, y = round(x), round(y)
        return x0 <= x < x1 and y0 <= y < y1 and mask[(y - y0) * self.width + x - x0] == 1

    def line_hits(self, i, j):
        """Points every two pixels from centre to centre, but those under a disc, and how many are by red."""
        (ax, ay), (bx, by) = self.found[i - 1], self.found[j - 1]
        steps = max(1, int(math.hypot(bx - ax, by - ay) / 2))
        hits = samples = 0
        for s in range(steps + 1):
            x, y = ax + s / steps * (bx - ax), ay + s / steps * (by - ay)
            if self.mask_at(self.covered, x, y):
                continue
            samples += 1
            hits += self.mask_at(self.near_red, x, y)
        return hits, samples

    def lines(self):
        self.build_masks()
        for i in range(1, self.count + 1):
            for j in range(i + 1, self.count + 1):
                hits, samples = self.line_hits(i, j)
                if (i, j) in self.edges and hits < samples:
                    return f"line {i}-{j}: a gap, red by only {hits} of {samples} points along it"
                if (i, j) not in self.edges and hits > 0.3 * samples:
                    return f"line {i}-{j} is drawn, but it is not an edge ({hits} of {samples} points red)"
        return None

    def strays(self):
        """Red that no edge's line and no label explains: for small graphs, where it is cheap."""
        x0, y0, x1, y1 = self.area
        segments = [(self.found[i - 1], self.found[j - 1]) for i, j in self.edges]
        marker = bytes([RED])
        stray = 0
        for y in range(y0, y1):
            row = self.shot.row(y, x0, x1)
            x = row.find(marker)
            while x >= 0:
                if not self.mask_at(self.covered, x0 + x, y) and all(
                        distance_to_segment(x0 + x, y, a, b) > 3 for a, b in segments):
                    stray += 1
                x = row.find(marker, x + 1)
        if stray > 4:
            return f"{stray} red pixels on no edge's line"
        return None

    def problems(self):
        for check in (self.colours, self.discs, self.lines):
            problem = check()
            if problem:
                return problem
        # The tree's weights in red beside its lines: no stray red to look for.
        return self.strays() if len(self.edges) <= 50 and not self.quiz else None


def distance_to_segment(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    span = dx * dx + dy * dy
    t = 0.0 if span == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / span))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def differing_pixels(shot, area, saved):
    x0, y0, x1, y1 = area
    differ = 0
    for y in range(saved.height):
        shown, kept = shot.row(y0 + y, x0, x1), saved.row(y, 0, saved.width)
        if shown != kept:
            differ += sum(1 for a, b in zip(shown, kept) if a != b)
    return differ


def strip_rect(grid, area):
    """The cells right of the picture that the working data takes: 16 columns (after one between,
    where there are more), down the picture's rows; None where fewer than 16 are free."""
    x0, y0, x1, y1 = area
    columns = -(-(x1 - grid.left) // grid.cell_width)
    rows = -(-(y1 - grid.top) // grid.cell_height)
    free = grid.columns - columns
    if free < STRIP_COLUMNS:
        return None
    first = columns + 1 + (1 if free > STRIP_COLUMNS else 0)
    return grid.rect((first, 1, first + STRIP_COLUMNS - 1, min(rows, grid.rows - 1)))


def strip_problem(shot, grid, strip):
    """Nothing when the strip shows a heading in white on its first row and the chosen edge's row in
    yellow below it, else what is missing."""
    if strip is None:
        return "no 16 columns free right of the picture for the working data"
    x0, y0, x1, y1 = strip
    heading = (x0, y0, x1, y0 + grid.cell_height)
    if shot.count(heading, {WHITE}) < 20:
        return "no white heading on the working data's first row"
    if shot.count((x0, y0 + grid.cell_height, x1, y1), YELLOWS) < 20:
        return "no yellow row for the chosen edge in the working data"
    return None


def legend_problem(shot, area):
    """Nothing when a corner of the picture holds the legend: a yellow stroke two characters long
    (the new edge's) and white words beside it."""
    x0, y0, x1, y1 = area
    width, height = x1 - x0, y1 - y0
    stroke = 16 * line_scale(width) * 3 // 4
    corners = [(x0, y0), (x1 - width // 3, y0), (x0, y1 - height // 4), (x1 - width // 3, y1 - height // 4)]
    for cx, cy in corners:
        box = (cx, cy, cx + width // 3, cy + height // 4)
        for y in range(box[1], box[3]):
            run = best = 0
            for x in range(box[0], box[2]):
                run = run + 1 if shot.at(x, y) in YELLOWS else 0
                best = max(best, run)
            if best >= stroke and shot.count(box, {WHITE}) >= 40:
                return None
    return "no legend (a yellow stroke beside white words) in any corner of the picture"


def picture_problem(shot, grid, args):
    """The picture's rectangle and what is wrong with it, if anything."""
    area, problem = find_picture(shot)
    if problem:
        return None, problem
    x0, y0, x1, y1 = area
    width, height = x1 - x0, y1 - y0
    limit = tuple(int(v) for v in args.sixel_limit.split("x")) if args.sixel_limit else None
    want_width, want_height = grid.picture_size(limit)
    if abs(x0 - grid.left) > 1 or abs(y0 - grid.top) > 1:
        return area, f"picture at ({x0}, {y0}), not at the first cell ({grid.left}, {grid.top})"
    if abs(width - want_width) > 1 or abs(height - want_height) > 1:
        return area, (f"picture {width} x {height}, expected {want_width} x {want_height} for "
                      f"{grid.columns} x {grid.rows} cells of {grid.cell_width} x {grid.cell_height}")
    if args.cell:
        cell = tuple(int(v) for v in args.cell.split("x"))
        if cell != (grid.cell_width, grid.cell_height):
            return area, f"the terminal says cells of {args.cell}, the window has {grid.cell_width} x {grid.cell_height}"
    # The rest of the window black, whatever the terminal's own background, but for the working data
    # and the quiz's question on the window's last row, in its light magenta.
    window = grid.window_rect()
    if args.quiz:
        last_row = (window[0], window[3] - grid.cell_height, window[2], window[3])
        window = (window[0], window[1], window[2], last_row[1])
        share = shot.fraction(last_row, TEXT_COLOURS["light magenta"])
        if share < QUESTION_TEXT:
            return area, f"no question on the window's last row ({share:.1%} of it light magenta)"
    strip = strip_rect(grid, area) if args.working else None
    if args.working:
        problem = strip_problem(shot, grid, strip)
        if problem:
            return area, problem
    strip_area = 0 if strip is None else (strip[2] - strip[0]) * (strip[3] - strip[1])
    rest = (window[2] - window[0]) * (window[3] - window[1]) - width * height - strip_area
    black = shot.count(window, {BLACK}) - shot.count(area, {BLACK}) - (0 if strip is None else shot.count(strip, {BLACK}))
    if rest > 0 and black < 0.99 * rest:
        return area, f"only {black / rest:.1%} of the window around the picture is black"
    if args.legend:
        problem = legend_problem(shot, area)
        if problem:
            return area, problem
    if args.loose:
        return area, None
    edges = parse_edges(args.edges, args.vertices)
    check = PictureCheck(shot, area, args.vertices, edges, args.min_cyan, quiz=args.quiz)
    problem = check.problems()
    if problem or not args.saved:
        return area, problem
    if not os.path.exists(args.saved):
        return area, f"{os.path.basename(args.saved)} not saved"
    saved = load_file(args.saved)
    if (width, height) == (saved.width, saved.height):
        differ = differing_pixels(shot, area, saved)
        if differ > 0:
            return area, f"{differ} pixels differ from {os.path.basename(args.saved)}"
        return area, None
    reference = PictureCheck(saved, (0, 0, saved.width, saved.height), args.vertices, edges, args.min_cyan)
    problem = reference.discs()
    if problem:
        return area, f"{os.path.basename(args.saved)}: {problem}"
    return area, check.same_labels(reference)


def describe_picture(area, args, compared):
    x0, y0, x1, y1 = area
    question = "; the rest of the graph dark grey, the question on the last row" if getattr(args, "quiz", False) else ""
    if getattr(args, "loose", False):
        text = f"picture {x1 - x0} x {y1 - y0} at ({x0}, {y0}), m = {line_scale(x1 - x0)}"
        if getattr(args, "legend", False):
            text += ", its legend in a corner"
        if getattr(args, "working", False):
            text += ", the working data beside it (a white heading, the chosen edge in yellow)"
        return text + f", the rest of the window black{question}"
    edges = parse_edges(args.edges, args.vertices)
    m = line_scale(x1 - x0)
    around = ", the rest of the window black" if args.command == "wait" else ""
    text = (f"picture {x1 - x0} x {y1 - y0} at ({x0}, {y0}), m = {m}{around}; "
            f"{args.vertices} round discs where the layout puts them, labels centred; {len(edges)} whole lines")
    if getattr(args, "cell", None):
        text += f"; cells of {args.cell} as the terminal says"
    if len(edges) < args.vertices * (args.vertices - 1) // 2:
        text += ", no others"
    if compared:
        full = (x1 - x0, y1 - y0) == (MODE_WIDTH, MODE_HEIGHT)
        text += "; pixel for pixel the saved picture" if full else "; labels as in the saved picture, magnified m times"
    return text + question


def verdict(ok, label, text):
    print(f"{'ok  ' if ok else 'FAIL'}  {label}: {text}", flush=True)
    return 0 if ok else 1


def command_wait(args):
    started = time.monotonic()
    deadline = started + args.timeout
    former = tuple(int(v) for v in args.former.split(",")) if args.former else None
    previous, last, problem, failures, looks = None, None, "no screenshot", 0, 0
    unchanged_since = time.monotonic()
    while True:
        looks += 1
        shot = load_file(args.shot) if args.shot else grab_window(args.window)
        if shot is None:
            failures += 1
            problem = "the window cannot be captured (gone?)"
            if failures >= 3:
                break
        else:
            failures = 0
            last = shot
            grid = Grid(shot, args.columns, args.rows)
            if args.expect == "picture":
                # Only a picture that stays as it is: a terminal may still be drawing it.
                if previous is not None and previous.codes == shot.codes:
                    area, problem = picture_problem(shot, grid, args)
                    # A picture that stays wrong for a while will not come right.
                    if problem and time.monotonic() - unchanged_since >= SETTLED:
                        break
                else:
                    unchanged_since = time.monotonic()
                    problem = "the window is still changing"
                if problem is None:
                    if args.area_file:
                        with open(args.area_file, "w") as f:
                            f.write(",".join(str(v) for v in area) + "\n")
                    if args.save:
                        shot.save_png(args.save)
                    return verdict(True, args.label, describe_picture(area, args, bool(args.saved)))
            else:
                problem = screen_problem(shot, grid, args.expect)
                if problem is None and former is not None:
                    share = shot.fraction(former, {CYAN})
                    if share > GONE_CYAN:
                        problem = f"the picture is still there ({share:.0%} cyan where it was)"
                if problem is None:
                    if args.save:
                        shot.save_png(args.save)
                    text = f"{args.expect} screen shown"
                    if former is not None:
                        text += ", nothing left of the picture"
                    return verdict(True, args.label, text)
            previous = shot
        if args.shot and looks >= 2:
            return verdict(False, args.label, problem)
        if time.monotonic() >= deadline:
            break
        time.sleep(args.interval)
    if last is not None and args.fail_save:
        last.save_png(args.fail_save)
    return verdict(False, args.label, f"{problem} (after {time.monotonic() - started:.0f} s)")


def command_file(args):
    shot = load_file(args.path)
    if (shot.width, shot.height) != (MODE_WIDTH, MODE_HEIGHT):
        return verdict(False, args.label, f"{shot.width} x {shot.height}, not {MODE_WIDTH} x {MODE_HEIGHT}")
    area = (0, 0, MODE_WIDTH, MODE_HEIGHT)
    problem = PictureCheck(shot, area, args.vertices, parse_edges(args.edges, args.vertices), args.min_cyan).problems()
    if problem:
        return verdict(False, args.label, problem)
    return verdict(True, args.label, describe_picture(area, args, False))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)

    def picture_options(p):
        p.add_argument("--vertices", type=int, default=0)
        p.add_argument("--edges", default="", help="'1-2,2-3' or 'complete'")
        p.add_argument("--min-cyan", type=float, default=0.9, help="the share of the picture that is background")
        p.add_argument("--label", required=True, help="what the verdict line names")

    wait = sub.add_parser("wait", help="poll a window until it shows what is expected")
    source = wait.add_mutually_exclusive_group(required=True)
    source.add_argument("--window", help="the X window's id")
    source.add_argument("--shot", help="a screenshot already taken, looked at as if twice")
    wait.add_argument("--columns", type=int, required=True, help="the terminal's size in cells")
    wait.add_argument("--rows", type=int, required=True)
    wait.add_argument("--expect", required=True, choices=[*SCREENS, "picture"])
    wait.add_argument("--timeout", type=float, default=20)
    wait.add_argument("--interval", type=float, default=0.2)
    wait.add_argument("--save", help="the PNG to write once it holds")
    wait.add_argument("--fail-save", help="the PNG to write with the last shot when it does not")
    wait.add_argument("--area-file", help="where to write the picture's rectangle x0,y0,x1,y1")
    wait.add_argument("--former", help="a picture's rectangle x0,y0,x1,y1 that must be gone")
    wait.add_argument("--saved", help="the picture as the program saved it, to compare")
    wait.add_argument("--loose", action="store_true",
                      help="a picture in any colours: only its place, its size and the black around it")
    wait.add_argument("--working", action="store_true",
                      help="a growth's step: its working data as text in the 16 columns right of the picture")
    wait.add_argument("--legend", action="store_true", help="a growth's step: its legend in a corner")
    wait.add_argument("--sixel-limit", help="WxH: the largest sixel image the terminal takes")
    wait.add_argument("--cell", help="WxH: the cell size the terminal answered, to check the window against")
    wait.add_argument("--quiz", action="store_true",
                      help="the quiz's picture: the edges not in --edges and their weights dark grey, and the "
                      "window's last row holding its question in light magenta")
    picture_options(wait)

    check_file = sub.add_parser("file", help="check a picture that the program saved")
    check_file.add_argument("path")
    picture_options(check_file)

    args = parser.parse_args()
    return command_wait(args) if args.command == "wait" else command_file(args)


if __name__ == "__main__":
    sys.exit(main())
