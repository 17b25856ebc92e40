#!/usr/bin/env python3
"""Makes the installed page's icons from the program's: make_icons.py ICO FOLDER.

Writes icon-192.png and icon-512.png into FOLDER: the largest picture in the icon file whose
side divides both sizes, each of its pixels a square of whole pixels, so that the page's icon is
the program's drawing, as sharp.
"""

import pathlib
import struct
import sys
import zlib

SIZES = (192, 512)


def pictures(icon):
    """(side, rows of RGBA tuples, top row first) of each uncompressed picture in an .ico file."""
    _, kind, count = struct.unpack_from("<HHH", icon, 0)
    if kind != 1:
        sys.exit("make_icons.py: not an icon file")
    for entry in range(count):
        _, _, _, _, _, _, length, offset = struct.unpack_from("<BBBBHHII", icon, 6 + 16 * entry)
        image = icon[offset:offset + length]
        if image.startswith(b"\x89PNG"):
            continue
        header, width, height, _, bits = struct.unpack_from("<IiiHH", image, 0)
        if bits not in (8, 32) or height != 2 * width:
            continue
        side = width
        at = header
        palette = []
        if bits == 8:
            palette = [struct.unpack_from("<BBBB", image, at + 4 * i) for i in range(256)]
            at += 4 * 256
        stride = (side * bits // 8 + 3) // 4 * 4
        mask_stride = (side + 31) // 32 * 4
        mask_at = at + stride * side
        rows = []
        for y in range(side):  # bottom-up in the file
            row = []
            for x in range(side):
                if bits == 8:
                    b, g, r, _ = palette[image[at + y * stride + x]]
                    alpha = 255
                else:
                    b, g, r, alpha = image[at + y * stride + 4 * x:at + y * stride + 4 * x + 4]
                masked = image[mask_at + y * mask_stride + x // 8] >> (7 - x % 8) & 1
                row.append((0, 0, 0, 0) if masked or alpha == 0 else (r, g, b, alpha))
            rows.append(row)
        yield side, rows[::-1]


def png(rows):
    side = len(rows)
    raw = bytearray()
    for y, row in enumerate(rows):
        # A row the same as the one above it is all zeros when filtered by "up".
        if y and row == rows[y - 1]:
            raw += b"\x02" + bytes(4 * side)
        else:
            raw += b"\x00" + bytes(channel for pixel in row for channel in pixel)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_icons.py ICO FOLDER")
    icon = pathlib.Path(sys.argv[1]).read_bytes()
    fitting = [(side, rows) for side, rows in pictures(icon) if all(size % side == 0 for size in SIZES)]
    if not fitting:
        sys.exit("make_icons.py: no picture in the icon file scales to " + " and ".join(map(str, SIZES)))
    side, rows = max(fitting, key=lambda picture: picture[0])
    for size in SIZES:
        scale = size // side
        scaled = [[pixel for pixel in row for _ in range(scale)] for row in rows for _ in range(scale)]
        pathlib.Path(sys.argv[2], f"icon-{size}.png").write_bytes(png(scaled))


main()
