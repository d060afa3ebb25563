#!/usr/bin/env python3
"""Compares two screenshots (8-bit RGB or RGBA PNGs of one size) pixel by pixel.

    scripts/compare-shots.py BEFORE.png AFTER.png [--tolerance N] [--max-share F]

A pixel differs when any channel is more than N apart (default 8 of 255). Prints how many pixels
differ and the largest difference; exits 1 when more than F of the pixels differ (default 0.002,
a fifth of a percent: edges may move by a rounding step), 2 for a file it cannot read.
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise ValueError(f"{path} has no header")
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA PNGs without interlacing are read")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--tolerance", type=int, default=8)
    parser.add_argument("--max-share", type=float, default=0.002)
    args = parser.parse_args()
    try:
        a, b = read_png(args.before), read_png(args.after)
    except (OSError, ValueError, zlib.error, struct.error) as e:
        print(f"compare-shots: {e}", file=sys.stderr)
        return 2
    if a[:2] != b[:2]:
        print(f"compare-shots: the sizes differ ({a[0]}x{a[1]} and {b[0]}x{b[1]})", file=sys.stderr)
        return 2
    width, height = a[0], a[1]
    differing, largest = 0, 0
    for y in range(height):
        ra, rb = a[3][y], b[3][y]
        for x in range(width):
            d = max(abs(ra[x * a[2] + c] - rb[x * b[2] + c]) for c in range(3))
            largest = max(largest, d)
            if d > args.tolerance:
                differing += 1
    share = differing / (width * height)
    print(f"{differing} of {width * height} pixels differ by more than {args.tolerance} "
          f"({share * 100:.3f} %), largest difference {largest}")
    return 1 if share > args.max_share else 0


if __name__ == "__main__":
    sys.exit(main())
