#!/usr/bin/env python3
"""Draws the pictures of libmoxGui, libkelvaraGui and the GUI program kelvara as RGBA PNG files.

Usage: scripts/draw-gui-pictures.py [source root]   (default: the folder above this script)

Every picture is drawn here from simple shapes given as signed distance functions, so the edges are
antialiased without any library beyond Python's own. The output is the same on every run.
"""

import math
import os
import random
import struct
import sys
import zlib


# --- shapes: signed distance (negative inside) at a point -------------------------------------------

def box(x0, y0, x1, y1, r=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def rotated_box(cx, cy, hw, hh, angle, r=0.0):
    c, s = math.cos(angle), math.sin(angle)
    inner = box(-hw, -hh, hw, hh, r)
    return lambda x, y: inner(c * (x - cx) + s * (y - cy), -s * (x - cx) + c * (y - cy))


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def segment(ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2
    return d


def polyline(points, width):
    return union(*[segment(*a, *b, width) for a, b in zip(points, points[1:])])


def polygon(points):
    def d(x, y):
        best = float("inf")
        sign = 1.0
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[i - 1]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, (wx - ex * t) ** 2 + (wy - ey * t) ** 2)
            c1, c2, c3 = y >= ay, y < by, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
        return sign * math.sqrt(best)
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def grow(shape, amount):
    return lambda x, y: shape(x, y) - amount


def upper_half(y0):
    """Everything above the line y = y0 (smaller y)."""
    return lambda x, y: y - y0


# --- paints --------------------------------------------------------------------------------------------

def rgb(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def stops_at(stops, t):
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 1.0)
    return stops[-1][1]


def linear(x0, y0, x1, y1, stops):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    return lambda x, y: stops_at(stops, ((x - x0) * dx + (y - y0) * dy) / length2)


def radial(cx, cy, r, stops):
    return lambda x, y: stops_at(stops, math.hypot(x - cx, y - cy) / r)


# --- canvas --------------------------------------------------------------------------------------------

class Canvas:
    def __init__(self, w, h, background=(0, 0, 0, 0.0)):
        self.w, self.h = w, h
        self.px = [list(background) for _ in range(w * h)]

    def fill(self, shape, paint, bbox=None):
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        solid = paint if isinstance(paint, tuple) else None
        for y in range(y0, y1):
            for x in range(x0, x1):
                cx, cy = x + 0.5, y + 0.5
                coverage = 0.5 - shape(cx, cy)
                if coverage <= 0:
                    continue
                colour = solid or paint(cx, cy)
                self.blend(x, y, colour, min(1.0, coverage))

    def blend(self, x, y, colour, coverage):
        p = self.px[y * self.w + x]
        a = colour[3] * coverage
        out = a + p[3] * (1 - a)
        if out <= 0:
            return
        for i in range(3):
            p[i] = (colour[i] * a + p[i] * p[3] * (1 - a)) / out
        p[3] = out

    def outlined(self, shape, fill, border, width=1.0, bbox=None):
        """Fills shape with border colour and its inside, width pixels in, with the fill."""
        self.fill(shape, border, bbox)
        self.fill(grow(shape, -width), fill, bbox)

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                raw += bytes((round(r), round(g), round(b), round(a * 255)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


# --- libmoxGui ------------------------------------------------------------------------------------------

INK = rgb("#4a5260")
MOX_BLUE = rgb("#3d6fb6")


def mox_logo():
    c = Canvas(796, 466)
    # Emblem: three nodes joined by links, as in a composition.
    a, b, d = (95, 160), (225, 205), (130, 315)
    links = union(segment(*a, *b, 12), segment(*b, *d, 12), segment(*a, *d, 12))
    c.fill(links, rgb("#8a93a0"), (40, 100, 290, 370))
    for (x, y), r, top, bottom in ((a, 46, "#7fa8e8", "#2f5fa8"), (b, 36, "#ffc477", "#e07b1f"),
                                   (d, 32, "#9ddf8a", "#3c9a34")):
        shape = circle(x, y, r)
        c.fill(circle(x + 2, y + 4, r), (0, 0, 0, 0.18), (x - r - 4, y - r - 4, x + r + 8, y + r + 10))
        c.outlined(shape, radial(x - r * 0.4, y - r * 0.5, r * 1.7, [(0, rgb(top)), (1, rgb(bottom))]),
                   rgb("#ffffff"), 4, (x - r - 2, y - r - 2, x + r + 2, y + r + 2))
    # The word "mox" in round strokes.
    s = 28
    top, base, arch = 180, 320, 30
    m = union(segment(320, 210, 320, base, s), segment(380, 210, 380, base, s), segment(440, 210, 440, base, s),
              intersect(ring(350, 210, arch, s), upper_half(210)),
              intersect(ring(410, 210, arch, s), upper_half(210)))
    o = ring(558, 250, 70, s)
    x = union(segment(680, top, 760, base, s), segment(760, top, 680, base, s))
    word = union(m, o, x)
    c.fill(lambda px, py: word(px - 3, py - 5), (0, 0, 0, 0.15), (300, 160, 790, 345))
    c.fill(word, linear(0, top - 14, 0, base + 14, [(0, rgb("#5b6576")), (1, rgb("#343b47"))]),
           (300, 160, 780, 340))
    # An underline in the framework's blue.
    c.fill(box(300, 372, 776, 380, 4), MOX_BLUE, (296, 368, 780, 384))
    return c


def anchored_bar_handle():
    c = Canvas(15, 23)
    for x in (4, 7, 10):
        c.fill(box(x, 6, x + 1, 17), rgb("#969696"))
        c.fill(box(x + 1, 7, x + 2, 18), rgb("#ffffff", 0.9))
    return c


def eye_icon():
    c = Canvas(16, 16)
    lens = intersect(circle(8, 8 + 4.125, 8.125), circle(8, 8 - 4.125, 8.125))
    c.outlined(lens, rgb("#ffffff"), INK, 1.1)
    c.fill(circle(8, 8, 2.6), MOX_BLUE)
    c.fill(circle(7.2, 7.2, 0.8), rgb("#ffffff", 0.9))
    return c


def add_icon():
    c = Canvas(16, 16)
    c.outlined(circle(8, 8, 7), linear(0, 1, 0, 15, [(0, rgb("#8fb4ea")), (1, rgb("#3d6fb6"))]),
               rgb("#2d558f"), 1)
    c.fill(union(box(7, 4, 9, 12), box(4, 7, 12, 9)), rgb("#ffffff"))
    return c


def view_list_icon():
    c = Canvas(16, 16)
    for y in (3, 7, 11):
        c.fill(box(1, y, 4, y + 3), MOX_BLUE)
        c.fill(box(6, y + 0.5, 15, y + 2.5), INK)
    return c


def view_tree_icon():
    c = Canvas(16, 16)
    c.fill(box(1, 1, 7, 5), MOX_BLUE)
    c.fill(union(box(3, 5, 4, 13), box(4, 8, 8, 9), box(4, 12, 8, 13)), INK)
    c.fill(box(8, 6.5, 15, 10.5), MOX_BLUE)
    c.fill(box(8, 10.5 + 0.5, 15, 14.5), MOX_BLUE)
    return c


def search_clear_icon():
    # The search field's clear button: a white cross on a grey disc.
    c = Canvas(16, 16)
    c.fill(circle(8, 8, 7), rgb("#9aa1ab"))
    c.fill(union(segment(5.2, 5.2, 10.8, 10.8, 1.7), segment(10.8, 5.2, 5.2, 10.8, 1.7)), rgb("#ffffff"))
    return c


def tag_count_tab():
    """The blue count tab: a rounded bar with a stitched seam along its inside."""
    c = Canvas(200, 24)
    c.outlined(box(0, 0, 200, 24, 12), linear(0, 0, 0, 24, [(0, rgb("#6f90c9")), (1, rgb("#3f64a6"))]),
               rgb("#2f4c80"), 1)
    stitches = union(*[box(x, 3, x + 3, 4) for x in range(10, 188, 6)],
                     *[box(x, 20, x + 3, 21) for x in range(10, 188, 6)])
    c.fill(stitches, rgb("#c9d8f2", 0.75))
    return c


def tag_label(top, bottom, border):
    """A rounded label with a punched hole in its right end (inside the 10-pixel border slice)."""
    c = Canvas(200, 24)
    label = box(0, 0, 200, 24, 12)
    hole = circle(194, 12, 2.4)
    c.outlined(subtract(label, hole), linear(0, 0, 0, 24, [(0, rgb(top)), (1, rgb(bottom))]), rgb(border), 1)
    c.fill(subtract(ring(194, 12, 2.9, 1), upper_half(12)), rgb("#ffffff", 0.5))
    return c


def delegate_arrow():
    c = Canvas(9, 14)
    c.fill(polyline([(2.5, 2.5), (6.5, 7), (2.5, 11.5)], 2.2), rgb("#7c7c7c"))
    return c


def delegate_tags():
    c = Canvas(15, 16)
    tag = polygon([(1, 2), (8, 2), (14, 8), (8, 14), (1, 14)])
    c.fill(subtract(grow(tag, -0.5), circle(5, 8, 1.6)), rgb("#8a8a8a"))
    return c


def switch_groove():
    """The dark groove with semicircular ends, shaded darker at the top as if sunk."""
    c = Canvas(39, 21)
    c.outlined(box(0, 0, 39, 21, 10.5), linear(0, 0, 0, 21, [(0, rgb("#1e2126")), (0.6, rgb("#33373e")),
                                                            (1, rgb("#484d55"))]), rgb("#121418"), 1)
    c.fill(subtract(box(1.5, 1.5, 37.5, 19.5, 9), box(1.5, 3, 37.5, 21, 9)), rgb("#000000", 0.35))
    return c


def switch_knob():
    """The circular brushed-metal knob: fine concentric rings over a light-to-dark sweep."""
    c = Canvas(19, 20)
    c.fill(circle(9.5, 10.5, 9), (0, 0, 0, 0.3))
    sweep = linear(0, 0, 0, 19, [(0, rgb("#fbfbfc")), (0.5, rgb("#c9cdd3")), (1, rgb("#9ea3ab"))])

    def brushed(x, y):
        base = sweep(x, y)
        shade = 0.06 * math.sin(math.hypot(x - 9.5, y - 9.5) * 4.0)
        return mix(base, rgb("#ffffff") if shade > 0 else rgb("#000000"), abs(shade))
    c.outlined(circle(9.5, 9.5, 9), brushed, rgb("#6d737c"), 1)
    c.fill(subtract(ring(9.5, 9.5, 7.2, 1), upper_half(7)), rgb("#ffffff", 0.35))
    return c


def led(colour):
    c = Canvas(16, 16)
    base = rgb(colour)
    light = mix(base, rgb("#ffffff"), 0.55)
    dark = mix(base, rgb("#000000"), 0.45)
    c.outlined(circle(8, 8, 6.8), radial(6.5, 6, 8, [(0, light), (0.6, base), (1, dark)]), dark, 0.9)
    c.fill(circle(6.4, 5.6, 1.9), rgb("#ffffff", 0.65))
    return c


def mox_pictures():
    return {
        "mox.png": mox_logo(),
        "mox-anchored-bar-handle.png": anchored_bar_handle(),
        "mox-anchored-bar-action.png": eye_icon(),
        "mox-anchored-bar-add.png": add_icon(),
        "mox-view-list.png": view_list_icon(),
        "mox-view-tree.png": view_tree_icon(),
        "mox-tag_bg.png": tag_count_tab(),
        "mox-tag_fg.png": tag_label("#ffffff", "#edf1f6", "#8e9fb7"),
        "mox-tag_fg_dark.png": tag_label("#5b6676", "#3d4753", "#262c34"),
        "mox-item-list-delegate-arrow.png": delegate_arrow(),
        "mox-item-list-delegate-tags.png": delegate_tags(),
        "moxSwitch-groove.png": switch_groove(),
        "moxSwitch-knob.png": switch_knob(),
        "moxLedBlue.png": led("#3b82f0"),
        "moxLedGray.png": led("#9a9a9a"),
        "moxLedGreen.png": led("#3fc24a"),
        "moxLedPurple.png": led("#9b4fd6"),
        "moxLedRed.png": led("#e2362f"),
        "moxLedYellow.png": led("#f2cb2c"),
        "qsearchfield_nonmac.png": search_clear_icon(),
    }


# --- libkelvaraGui ----------------------------------------------------------------------------------------

def round_button(top, bottom, mark):
    c = Canvas(32, 32)
    c.fill(circle(16, 17, 14.5), (0, 0, 0, 0.2))
    c.outlined(circle(16, 16, 14.5), radial(12, 10, 22, [(0, rgb(top)), (1, rgb(bottom))]),
               mix(rgb(bottom), rgb("#000000"), 0.35), 1.2)
    c.fill(mark, rgb("#ffffff"))
    return c


def gear_icon():
    c = Canvas(128, 128)
    teeth = [rotated_box(64, 64, 9, 54, i * math.pi / 8, 3) for i in range(8)]
    gear = subtract(union(circle(64, 64, 42), *teeth), circle(64, 64, 17))
    c.fill(lambda x, y: gear(x - 2, y - 3), (0, 0, 0, 0.2))
    c.outlined(gear, linear(0, 10, 0, 118, [(0, rgb("#a3adba")), (1, rgb("#5c6674"))]), rgb("#3f4753"), 3)
    c.fill(ring(64, 64, 29, 3), rgb("#ffffff", 0.35))
    return c


def export_icon():
    c = Canvas(128, 128)
    sheet = box(12, 8, 100, 120, 6)
    c.fill(lambda x, y: sheet(x - 2, y - 3), (0, 0, 0, 0.2))
    c.outlined(sheet, linear(0, 8, 0, 120, [(0, rgb("#ffffff")), (1, rgb("#e9edf2"))]), rgb("#7d8794"), 2.5)
    c.fill(box(26, 96, 88, 98.5), rgb("#9aa3ae"))
    c.fill(box(26, 26, 28.5, 98), rgb("#9aa3ae"))
    for x, h, colour in ((34, 30, "#3d6fb6"), (50, 48, "#e07b1f"), (66, 38, "#3c9a34")):
        c.fill(box(x, 96 - h, x + 12, 96), rgb(colour))
    c.fill(polyline([(34, 60), (52, 40), (68, 50), (86, 30)], 3), rgb("#c0392b"))
    arrow = union(segment(74, 104, 106, 72, 12), polygon([(118, 60), (116, 92), (86, 62)]))
    c.outlined(arrow, linear(0, 60, 0, 110, [(0, rgb("#7bd36a")), (1, rgb("#2f8f2a"))]), rgb("#226b1f"), 2)
    return c


def sweep_icon(fill):
    c = Canvas(22, 22)
    c.fill(circle(11, 11, 8), rgb(fill))
    c.fill(union(segment(8, 8, 14, 14, 2), segment(14, 8, 8, 14, 2)), rgb("#ffffff"))
    return c


def well_tile():
    c = Canvas(32, 14, rgb("#ffffff"))
    c.fill(box(0, 13, 32, 14), rgb("#eef0f4"))
    return c


def textured(base, spread, seed):
    rng = random.Random(seed)
    c = Canvas(300, 300)
    rows = [rng.uniform(-spread / 2, spread / 2) for _ in range(300)]
    for y in range(300):
        for x in range(300):
            v = max(0.0, min(255.0, base + rows[y] + rng.uniform(-spread, spread)))
            c.px[y * 300 + x] = [v, v, v, 1.0]
    return c


def power_plant():
    c = Canvas(150, 129)
    ink = rgb("#6f7e90", 0.55)
    tower = polygon([(78, 126), (84, 92), (86, 70), (83, 48), (121, 48), (118, 70), (120, 92), (126, 126)])
    plant = union(box(8, 82, 78, 126), box(20, 66, 52, 82), box(56, 22, 66, 126), box(0, 124, 150, 129),
                  tower)
    c.fill(plant, ink)
    for x, y in ((24, 92), (40, 92), (24, 106), (40, 106)):
        c.fill(box(x, y, x + 8, y + 8), (255, 255, 255, 0.45))
    for x, y, r in ((64, 14, 7), (74, 9, 6), (86, 6, 5), (102, 38, 8), (114, 32, 7), (128, 28, 6)):
        c.fill(circle(x, y, r), rgb("#9aa6b4", 0.35))
    return c


def triangle(points, w, h, colour):
    c = Canvas(w, h)
    c.fill(polygon(points), rgb(colour))
    return c


def spin_button(up, top, bottom):
    c = Canvas(15, 11)
    c.outlined(box(0, 0, 15, 11, 2), linear(0, 0, 0, 11, [(0, rgb(top)), (1, rgb(bottom))]), rgb("#9aa1aa"), 1)
    points = [(4.5, 7), (10.5, 7), (7.5, 3.5)] if up else [(4.5, 4), (10.5, 4), (7.5, 7.5)]
    c.fill(polygon(points), INK)
    return c


def kelvara_pictures():
    light_gray = textured(236, 3, 2)
    pictures = {
        "run_active.png": round_button("#8fe07c", "#2f8f2a", polygon([(12, 9), (24, 16), (12, 23)])),
        "step_active.png": round_button("#8fb4ea", "#2f5fa8",
                                        union(polygon([(10, 10), (19, 16), (10, 22)]), box(20, 10, 23, 22))),
        "continue_active.png": round_button("#8fd6e0", "#23818f",
                                            union(polygon([(8, 10), (15.5, 16), (8, 22)]),
                                                  polygon([(16, 10), (23.5, 16), (16, 22)]))),
        "stop_active.png": round_button("#f29a8f", "#b3261e", box(10.5, 10.5, 21.5, 21.5, 1.5)),
        "settings_icon.png": gear_icon(),
        "graphexport.png": export_icon(),
        "tagscope_sweep.png": sweep_icon("#9aa3ad"),
        "tagscope_sweep_pressed.png": sweep_icon("#636b75"),
        "tagscopewell.png": well_tile(),
        "backgroundGray.png": textured(196, 6, 1),
        "backgroundLightGray.png": light_gray,
        "composergraphbg.png": light_gray,
        "powerPlant.png": power_plant(),
        "combo_downarrow.png": triangle([(24, 36), (112, 36), (68, 94)], 136, 128, "#5e6670"),
        "down_arrow.png": triangle([(0, 0), (7, 0), (3.5, 5)], 7, 5, "#4a4a4a"),
        "up_arrow.png": triangle([(0, 5), (7, 5), (3.5, 0)], 7, 5, "#4a4a4a"),
        "down_arrow_disabled.png": triangle([(0, 0), (7, 0), (3.5, 5)], 7, 5, "#b4b4b4"),
        "up_arrow_disabled.png": triangle([(0, 5), (7, 5), (3.5, 0)], 7, 5, "#b4b4b4"),
        "headerview_down_arrow.png": triangle([(3.5, 5), (11.5, 5), (7.5, 10)], 15, 15, "#606060"),
        "headerview_up_arrow.png": triangle([(3.5, 10), (11.5, 10), (7.5, 5)], 15, 15, "#606060"),
    }
    for state, top, bottom in (("", "#f6f7f9", "#dde0e5"), ("_hover", "#ffffff", "#e4ecf6"),
                               ("_pressed", "#c6ccd4", "#dde1e6")):
        pictures["spinup%s.png" % state] = spin_button(True, top, bottom)
        pictures["spindown%s.png" % state] = spin_button(False, top, bottom)
    return pictures


# --- the GUI program kelvara ------------------------------------------------------------------------------

def product_icon(size):
    """A night-blue disc with a lightning bolt over a falling price curve."""
    k = size / 400.0
    c = Canvas(size, size)
    c.fill(circle(200 * k, 206 * k, 188 * k), (0, 0, 0, 0.25))
    c.outlined(circle(200 * k, 200 * k, 188 * k),
               radial(150 * k, 120 * k, 300 * k, [(0, rgb("#4f8fe0")), (1, rgb("#10274d"))]),
               rgb("#0a1a33"), 6 * k)
    curve = [(70, 250), (120, 225), (160, 262), (205, 205), (250, 228), (300, 170), (335, 186)]
    c.fill(polyline([(x * k, y * k) for x, y in curve], 14 * k), rgb("#ffffff", 0.85))
    bolt = [(228, 52), (128, 222), (192, 222), (160, 348), (278, 166), (212, 166), (252, 52)]
    c.fill(grow(polygon([(x * k, y * k) for x, y in bolt]), 5 * k), rgb("#6b4a00", 0.6))
    c.fill(polygon([(x * k, y * k) for x, y in bolt]),
           linear(0, 52 * k, 0, 348 * k, [(0, rgb("#fff3a0")), (1, rgb("#f2a900"))]))
    return c


def ico(canvas):
    """A Windows icon file holding the canvas as one 32-bit image (bitmap with its AND mask)."""
    w, h = canvas.w, canvas.h
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = canvas.px[y * w + x]
            pixels += bytes((round(b), round(g), round(r), round(a * 255)))
    mask_row = ((w + 31) // 32) * 4
    mask = bytes(mask_row * h)
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + bytes(pixels) + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32,
                                                           len(image), 6 + 16)
    return directory + image


def frame_arrows(outwards):
    """The full-screen picture: a white square frame with two diagonal arrows."""
    c = Canvas(132, 134)
    white = (255, 255, 255, 1.0)
    c.fill(subtract(box(14, 15, 118, 119, 8), box(24, 25, 108, 109, 3)), white)
    def arrow(tail, head):
        (tx, ty), (hx, hy) = tail, head
        dx, dy = hx - tx, hy - ty
        n = math.hypot(dx, dy)
        ux, uy = dx / n, dy / n
        px, py = -uy, ux
        shaft = segment(tx, ty, hx - ux * 14, hy - uy * 14, 7)
        tip = polygon([(hx, hy), (hx - ux * 22 + px * 13, hy - uy * 22 + py * 13),
                       (hx - ux * 22 - px * 13, hy - uy * 22 - py * 13)])
        return union(shaft, tip)
    if outwards:
        shape = union(arrow((60, 75), (36, 99)), arrow((72, 59), (96, 35)))
    else:
        shape = union(arrow((34, 101), (58, 77)), arrow((98, 33), (74, 57)))
    c.fill(shape, white)
    return c


def folder_open():
    c = Canvas(256, 256)
    c.fill(box(22, 70, 234, 222, 14), (0, 0, 0, 0.2))
    c.outlined(union(box(20, 56, 110, 96, 12), box(20, 76, 236, 214, 14)),
               linear(0, 56, 0, 214, [(0, rgb("#ffd873")), (1, rgb("#e0a21c"))]), rgb("#8a5a00"), 5)
    c.fill(union(polygon([(128, 92), (176, 144), (146, 144), (146, 190), (110, 190), (110, 144), (80, 144)])),
           rgb("#2f6fd6"))
    return c


def diskette():
    c = Canvas(256, 256)
    body = polygon([(28, 24), (200, 24), (232, 56), (232, 232), (28, 232)])
    c.outlined(body, linear(0, 24, 0, 232, [(0, rgb("#5c7fb8")), (1, rgb("#2c4f8c"))]), rgb("#182c52"), 5)
    c.fill(box(70, 24, 186, 92, 4), rgb("#d9dee6"))
    c.fill(box(150, 34, 172, 84, 2), rgb("#5c7fb8"))
    c.fill(box(56, 130, 204, 232, 6), rgb("#f4f6f9"))
    c.fill(polygon([(130, 220), (176, 170), (146, 170), (146, 136), (114, 136), (114, 170), (84, 170)]),
           rgb("#d03a2f"))
    return c


def whats_this():
    c = Canvas(32, 32)
    white = (255, 255, 255, 1.0)
    c.fill(polygon([(3, 3), (3, 24), (8, 19), (12, 28), (15, 27), (11, 18), (18, 18)]), white)
    c.fill(subtract(ring(24, 9, 5, 2.4), box(14, 9, 24, 16)), white)
    c.fill(segment(26.5, 12, 24, 16, 2.4), white)
    c.fill(circle(24, 21.5, 1.7), white)
    return c


def window_button(mark):
    c = Canvas(25, 25)
    c.outlined(box(2, 2, 23, 23, 4), linear(0, 2, 0, 23, [(0, rgb("#6a6a6a")), (1, rgb("#2a2a2a"))]),
               rgb("#111111"), 1)
    c.fill(mark, (255, 255, 255, 1.0))
    return c


def program_pictures():
    icon = product_icon(400)
    return {
        "icons/kelvara.png": icon,
        "pixmaps/fullscreen.png": frame_arrows(True),
        "pixmaps/restore.png": frame_arrows(False),
        "pixmaps/open.png": folder_open(),
        "pixmaps/save.png": diskette(),
        "pixmaps/whatsthis.png": whats_this(),
        "pixmaps/minimize.png": window_button(box(7, 15, 18, 18)),
        "pixmaps/maximize.png": window_button(subtract(box(7, 7, 18, 18), box(9, 10, 16, 16))),
        "pixmaps/unmaximize.png": window_button(union(subtract(box(10, 6, 19, 15), box(12, 8, 17, 13)),
                                                      subtract(box(6, 10, 15, 19), box(8, 12, 13, 17)))),
        "pixmaps/quit.png": window_button(union(segment(8, 8, 17, 17, 2.2), segment(17, 8, 8, 17, 2.2))),
    }


def write_program(directory):
    write(directory, program_pictures())
    with open(os.path.join(directory, "icons", "kelvara.ico"), "wb") as f:
        f.write(ico(product_icon(200)))
    print("%s/icons/kelvara.ico 200x200" % directory)


def write(directory, pictures):
    os.makedirs(directory, exist_ok=True)
    for name, canvas in sorted(pictures.items()):
        os.makedirs(os.path.dirname(os.path.join(directory, name)), exist_ok=True)
        with open(os.path.join(directory, name), "wb") as f:
            f.write(canvas.png())
        print("%s/%s %dx%d" % (directory, name, canvas.w, canvas.h))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    write(os.path.join(root, "src", "moxGui", "pixmaps"), mox_pictures())
    write(os.path.join(root, "src", "kelvaraGui", "pixmaps"), kelvara_pictures())
    write_program(os.path.join(root, "app", "kelvara"))


if __name__ == "__main__":
    main()
