#!/usr/bin/env python3
"""Draws the HUD's icons (white shapes on transparent, tinted by their UI image) into
assets/sprites/hud/*.png, and the resource icons that need their own colours (the gold bar) into
assets/sprites/. Shapes are polygons and circles, 4x4 supersampled for smooth edges.
Run from the repository root; the output is committed, so the game needs no Python."""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 128
SS = 4


def png(path, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * SIZE * 4:(y + 1) * SIZE * 4]) for y in range(SIZE))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    out += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(out)


def inside_poly(x, y, pts):
    c = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            c = not c
    return c


def render(shapes):
    """shapes: list of (kind, data, add) with kind 'poly' or 'circle' or 'ring'; add False cuts."""
    rgba = bytearray(SIZE * SIZE * 4)
    for py in range(SIZE):
        for px in range(SIZE):
            hits = 0
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    on = False
                    for kind, data, add in shapes:
                        if kind == "poly":
                            h = inside_poly(x, y, data)
                        elif kind == "circle":
                            cx, cy, r = data
                            h = (x - cx) ** 2 + (y - cy) ** 2 <= r * r
                        else:  # ring arc: cx, cy, r0, r1, a0, a1 (degrees, 0 = right, counter-clockwise up)
                            cx, cy, r0, r1, a0, a1 = data
                            d = math.hypot(x - cx, y - cy)
                            a = math.degrees(math.atan2(cy - y, x - cx))
                            h = r0 <= d <= r1 and a0 <= a <= a1
                        if h:
                            on = add
                    hits += on
            i = (py * SIZE + px) * 4
            rgba[i:i + 4] = bytes((255, 255, 255, round(255 * hits / (SS * SS))))
    return rgba


def rect(x0, y0, x1, y1):
    return ("poly", [(x0, y0), (x1, y0), (x1, y1), (x0, y1)], True)


def rotated(pts, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def gear():
    shapes = []
    for k in range(8):
        tooth = rotated([(56, 8), (72, 8), (74, 30), (54, 30)], 64, 64, k * 45)
        shapes.append(("poly", tooth, True))
    shapes.append(("circle", (64, 64, 40), True))
    shapes.append(("circle", (64, 64, 17), False))
    return shapes


ICONS = {
    "speed": [("poly", [(74, 6), (26, 72), (58, 72), (46, 122), (102, 50), (68, 50), (86, 6)], True)],
    "carry": [rect(22, 84, 106, 118), rect(30, 48, 98, 80), rect(38, 12, 90, 44)],
    "harvest": [  # an axe: a diagonal handle, the blade on its upper-left side, a short poll behind
        ("poly", [(24.8, 121.6), (15.2, 114.4), (87.2, 18.4), (96.8, 25.6)], True),
        ("poly", [(88, 28), (58, 5), (40, 10), (27, 22), (24, 38), (62, 62)], True),
        ("poly", [(88, 28), (99, 36), (84, 56), (72, 48)], True),
    ],
    "settings": gear(),
    "pause": [rect(30, 20, 54, 108), rect(74, 20, 98, 108)],
    "sound": [
        ("poly", [(14, 46), (38, 46), (66, 18), (66, 110), (38, 82), (14, 82)], True),
        ("ring", (66, 64, 22, 32, -50, 50), True),
        ("ring", (66, 64, 40, 50, -50, 50), True),
    ],
    "music": [  # two beamed eighth notes
        ("circle", (34, 98, 16), True),
        ("circle", (90, 86, 16), True),
        rect(44, 22, 52, 98),
        rect(100, 10, 108, 86),
        ("poly", [(44, 22), (108, 10), (108, 30), (44, 42)], True),
    ],
    "vibration": [
        rect(42, 14, 86, 114), rect(50, 26, 78, 96),
        ("poly", [(50, 26), (78, 26), (78, 96), (50, 96)], False),
        rect(14, 40, 24, 88), rect(104, 40, 114, 88), rect(28, 52, 34, 76), rect(94, 52, 100, 76),
    ],
    "network": [
        ("ring", (64, 104, 74, 88, 45, 135), True),
        ("ring", (64, 104, 48, 62, 45, 135), True),
        ("ring", (64, 104, 22, 36, 45, 135), True),
        ("circle", (64, 104, 10), True),
    ],
}


def render_coloured(layers):
    """layers: list of (polygon, (r, g, b)); a later layer covers an earlier one."""
    rgba = bytearray(SIZE * SIZE * 4)
    for py in range(SIZE):
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    colour = None
                    for pts, c in layers:
                        if inside_poly(x, y, pts):
                            colour = c
                    if colour:
                        acc = [acc[0] + colour[0], acc[1] + colour[1], acc[2] + colour[2], acc[3] + 1]
            i = (py * SIZE + px) * 4
            if acc[3]:
                rgba[i:i + 4] = bytes((round(255 * acc[0] / acc[3]), round(255 * acc[1] / acc[3]),
                                       round(255 * acc[2] / acc[3]), round(255 * acc[3] / (SS * SS))))
    return rgba


def ingot():
    """A gold bar seen from the front and above: dark rim, orange-gold front, light top, a shine.
    Shaped unlike the round money coin, so a price in gold never reads as coins."""
    rim, front, top, shine = (0.52, 0.30, 0.04), (0.92, 0.58, 0.08), (1.0, 0.84, 0.30), (1.0, 0.96, 0.75)
    return [([(8, 102), (120, 102), (100, 56), (86, 28), (42, 28), (28, 56)], rim),
            ([(16, 96), (112, 96), (96, 60), (32, 60)], front),
            ([(34, 56), (94, 56), (82, 34), (46, 34)], top),
            ([(50, 38), (62, 38), (54, 52), (42, 52)], shine),
            ([(26, 90), (40, 90), (46, 66), (36, 66)], shine)]


# Resource icons in their own colours, beside the resources' other icons in assets/sprites/.
RESOURCE_ICONS = {"gold": ingot}


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/sprites/hud")
    out.mkdir(parents=True, exist_ok=True)
    for name, shapes in ICONS.items():
        png(out / f"{name}.png", render(shapes))
    for name, layers in RESOURCE_ICONS.items():
        png(out.parent / f"{name}.png", render_coloured(layers()))


if __name__ == "__main__":
    main()
