#!/usr/bin/env python3
"""Draws the Prismonth icon and writes prismonth.ico beside this script.

The picture is a calendar page whose twelve month cells run through the spectrum, one hue per
month, the way the program colours its tables. Each size is laid out on whole pixels rather than
scaled, so the 16x16 image stays sharp. Both images are 8 bits per pixel with a 1-bit mask, the
form every version of the shell reads.

Run it again after changing the drawing and commit the .ico with it; the build uses the .ico.
"""

import pathlib
import struct

TRANSPARENT = None

PAGE = (251, 251, 253)
OUTLINE = (104, 112, 128)
HEADER = (52, 70, 112)
HEADER_LIGHT = (84, 104, 150)
RING = (70, 74, 84)
RING_LIGHT = (170, 176, 188)
SHADOW = (196, 200, 208)


# January to December once round the spectrum. Picked by eye rather than stepped evenly in hue, so
# that no cell glares: pure green and cyan look far brighter than pure blue at the same value.
MONTHS = [
    (226, 61, 61),
    (240, 132, 40),
    (242, 196, 36),
    (150, 198, 50),
    (60, 170, 84),
    (30, 168, 150),
    (40, 168, 220),
    (50, 110, 220),
    (92, 80, 204),
    (142, 70, 192),
    (200, 60, 164),
    (226, 60, 112),
]


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[TRANSPARENT] * size for _ in range(size)]

    def fill(self, left, top, right, bottom, colour):
        """Fills the rectangle whose corners are both inclusive."""
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.pixels[y][x] = colour

    def put(self, x, y, colour):
        self.pixels[y][x] = colour


def draw(size, page, header_rows, cell, gap, rings, corner):
    """page: (left, top, right, bottom) of the outline; rings: x of each binding ring's left edge."""
    canvas = Canvas(size)
    left, top, right, bottom = page

    # A pale edge along the right and bottom lifts the page off the background.
    if size >= 32:
        canvas.fill(left + 1, bottom + 1, right + 1, bottom + 1, SHADOW)
        canvas.fill(right + 1, top + 1, right + 1, bottom + 1, SHADOW)

    canvas.fill(left, top, right, bottom, OUTLINE)
    canvas.fill(left + 1, top + 1, right - 1, bottom - 1, PAGE)
    canvas.fill(left + 1, top + 1, right - 1, top + header_rows, HEADER)
    if size >= 32:
        canvas.fill(left + 1, top + 1, right - 1, top + 1, HEADER_LIGHT)
    # Cut corners read as rounded at these sizes.
    for dx, dy in [(0, 0), (1, 0), (0, 1)][:corner]:
        canvas.put(left + dx, top + dy, TRANSPARENT)
        canvas.put(right - dx, top + dy, TRANSPARENT)
        canvas.put(left + dx, bottom - dy, TRANSPARENT)
        canvas.put(right - dx, bottom - dy, TRANSPARENT)
    if corner >= 3:
        # Fill the notch the outline leaves inside each cut corner.
        canvas.put(left + 1, top + 1, OUTLINE)
        canvas.put(right - 1, top + 1, OUTLINE)
        canvas.put(left + 1, bottom - 1, OUTLINE)
        canvas.put(right - 1, bottom - 1, OUTLINE)

    # Twelve cells, four to a row, centred in the space under the header.
    columns, rows = 4, 3
    grid_width = columns * cell + (columns - 1) * gap
    grid_height = rows * cell + (rows - 1) * gap
    grid_left = left + 1 + (right - left - 1 - grid_width) // 2
    grid_top = top + header_rows + 1 + (bottom - top - header_rows - grid_height) // 2
    for month in range(12):
        row, column = divmod(month, columns)
        x = grid_left + column * (cell + gap)
        y = grid_top + row * (cell + gap)
        canvas.fill(x, y, x + cell - 1, y + cell - 1, MONTHS[month])

    # Binding rings poke above the page and hang over the header.
    ring_width = 2 if size >= 32 else 1
    ring_bottom = top + header_rows // 2 + 1
    for ring_left in rings:
        canvas.fill(ring_left, 0, ring_left + ring_width - 1, ring_bottom, RING)
        if ring_width > 1:
            canvas.fill(ring_left, 0, ring_left, ring_bottom - 1, RING_LIGHT)
    return canvas


def icon_image(canvas):
    """One icon image: BITMAPINFOHEADER, 256-entry palette, XOR pixels, AND mask, rows bottom-up."""
    size = canvas.size
    colours = sorted({c for row in canvas.pixels for c in row if c is not TRANSPARENT})
    # Index 0 is black: masked-out pixels use it so they leave the screen untouched.
    palette = [(0, 0, 0)] + [c for c in colours if c != (0, 0, 0)]
    assert len(palette) <= 256
    index = {c: i for i, c in enumerate(palette)}
    palette += [(0, 0, 0)] * (256 - len(palette))

    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, 0, 0, 0, 0, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    xor_rows = []
    and_rows = []
    mask_stride = (size + 31) // 32 * 4
    for row in reversed(canvas.pixels):
        xor_rows.append(bytes(0 if c is TRANSPARENT else index[c] for c in row))
        bits = 0
        for c in row:
            bits = (bits << 1) | (c is TRANSPARENT)
        and_rows.append(bits.to_bytes(size // 8, "big").ljust(mask_stride, b"\0"))
    return header + table + b"".join(xor_rows) + b"".join(and_rows)


def icon_file(canvases):
    """ICONDIR and one entry per image, smallest first, then the images."""
    images = [icon_image(c) for c in canvases]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for canvas, image in zip(canvases, images):
        # Colour count 0 means 256 colours; one plane, 8 bits per pixel.
        directory += struct.pack("<BBBBHHII", canvas.size, canvas.size, 0, 0, 1, 8, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


def main():
    small = draw(16, page=(1, 1, 15, 15), header_rows=3, cell=2, gap=1, rings=(4, 11), corner=1)
    large = draw(32, page=(2, 3, 29, 30), header_rows=6, cell=4, gap=2, rings=(8, 20), corner=3)
    target = pathlib.Path(__file__).with_name("prismonth.ico")
    target.write_bytes(icon_file([small, large]))
    print(f"wrote {target}")


if __name__ == "__main__":
    main()
