#!/usr/bin/env python3
"""Draws the Prismonth icon and writes prismonth.ico beside this script.

The picture is a calendar page whose twelve month cells run through the spectrum, one hue per
month, the way the program colours its tables.

The 16 and 32 px images are what Windows shows at 100 %: 8 bits per pixel with a 1-bit mask, the
form every version of the shell reads, each laid out on whole pixels rather than scaled so that
the 16x16 image stays sharp. The 20, 24, 40, 48, 64 and 256 px images, for the larger scales and
views, are drawn from the same shapes in 32-bit colour with an alpha channel: each size has its
own layout on whole pixels, and only the rounded corners and ring ends, which cross pixels, are
smoothed. As bitmaps the 20 to 64 px images alone would add 37 KB to the program, most of it in
the 40 to 64 px ones, and the 256 px one 270 KB; so the 40 px images and up are PNG-compressed,
which Windows reads at any size since Vista, and the 20 and 24 px ones, small as they are, stay
bitmaps.

Run it again after changing the drawing and commit the .ico with it; the build uses the .ico.
"""

import math
import pathlib
import struct
import zlib
from dataclasses import dataclass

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

# Twelve cells, four to a row.
COLUMNS, ROWS = 4, 3


# ---- The 256-colour images ----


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

    # The cells, centred in the space under the header.
    grid_width = COLUMNS * cell + (COLUMNS - 1) * gap
    grid_height = ROWS * cell + (ROWS - 1) * gap
    grid_left = left + 1 + (right - left - 1 - grid_width) // 2
    grid_top = top + header_rows + 1 + (bottom - top - header_rows - grid_height) // 2
    for month in range(12):
        row, column = divmod(month, COLUMNS)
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


def paletted_image(canvas):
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
    for row in reversed(canvas.pixels):
        xor_rows.append(bytes(0 if c is TRANSPARENT else index[c] for c in row))
    mask = and_mask([[c is TRANSPARENT for c in row] for row in canvas.pixels])
    return header + table + b"".join(xor_rows) + mask


def and_mask(transparent_rows):
    """The 1-bit mask, 1 where the screen shows through, rows bottom-up and padded to 4 bytes."""
    size = len(transparent_rows)
    stride = (size + 31) // 32 * 4
    rows = []
    for row in reversed(transparent_rows):
        bits = 0
        for transparent in row:
            bits = (bits << 1) | transparent
        bits <<= (8 - size % 8) % 8
        rows.append(bits.to_bytes((size + 7) // 8, "big").ljust(stride, b"\0"))
    return b"".join(rows)


# ---- The 32-bit images ----


@dataclass
class Layout:
    """One size's layout, in pixels; a rectangle's right and bottom edges are exclusive."""

    size: int
    page: tuple  # left, top, right, bottom of the outline
    line: int  # width of the outline, the header's light edge and the shadow
    radius: float  # of the page's outer corners
    header: int  # rows of the header below the outline
    cell: int
    gap: int
    ring_width: int
    depth: bool  # the shadow and the header's light edge, which read only from 32 px up


LAYOUTS = [
    Layout(20, page=(1, 1, 20, 20), line=1, radius=2, header=3, cell=3, gap=1, ring_width=1, depth=False),
    Layout(24, page=(1, 2, 23, 24), line=1, radius=2.5, header=4, cell=3, gap=2, ring_width=2, depth=False),
    Layout(40, page=(2, 4, 37, 39), line=1, radius=4, header=7, cell=5, gap=3, ring_width=2, depth=True),
    Layout(48, page=(3, 4, 45, 47), line=2, radius=5, header=9, cell=6, gap=3, ring_width=3, depth=True),
    Layout(64, page=(4, 6, 60, 62), line=2, radius=7, header=12, cell=8, gap=4, ring_width=4, depth=True),
    Layout(256, page=(16, 24, 240, 248), line=8, radius=28, header=48, cell=32, gap=16, ring_width=16, depth=True),
]


def rounded_box(left, top, right, bottom, radius):
    """Whether a point lies in the rectangle, its corners rounded to the radius."""

    def inside(x, y):
        if not (left <= x < right and top <= y < bottom):
            return False
        dx = max(left + radius - x, x - (right - radius), 0)
        dy = max(top + radius - y, y - (bottom - radius), 0)
        return dx * dx + dy * dy <= radius * radius

    return inside, (left, top, right, bottom)


def both(first, second):
    """Where both shapes are."""
    (inside_first, box), (inside_second, _) = first, second
    return (lambda x, y: inside_first(x, y) and inside_second(x, y)), box


SAMPLES = 4  # per side of a pixel


class SmoothCanvas:
    """Straight-alpha RGBA, each pixel (r, g, b, a) with the colour 0-255 and the alpha 0-1."""

    def __init__(self, size):
        self.size = size
        self.pixels = [[(0, 0, 0, 0.0)] * size for _ in range(size)]

    def paint(self, shape, colour):
        """Lays the colour over the pixels the shape covers, in proportion to how much it covers."""
        inside, (left, top, right, bottom) = shape
        offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
        for y in range(max(0, math.floor(top)), min(self.size, math.ceil(bottom))):
            for x in range(max(0, math.floor(left)), min(self.size, math.ceil(right))):
                hits = sum(inside(x + dx, y + dy) for dy in offsets for dx in offsets)
                if hits:
                    self.lay(x, y, colour, hits / (SAMPLES * SAMPLES))

    def lay(self, x, y, colour, alpha):
        """Source over: the colour at the alpha on top of what the pixel holds."""
        r, g, b, under = self.pixels[y][x]
        total = alpha + under * (1 - alpha)
        mix = [(c * alpha + d * under * (1 - alpha)) / total for c, d in zip(colour, (r, g, b))]
        self.pixels[y][x] = (*mix, total)

    def rgba_rows(self):
        """Top-down rows of (r, g, b, a) bytes; where nothing is drawn, all four are 0."""
        rows = []
        for row in self.pixels:
            out = []
            for r, g, b, a in row:
                alpha = round(a * 255)
                out.append((0, 0, 0, 0) if alpha == 0 else (round(r), round(g), round(b), alpha))
            rows.append(out)
        return rows


def draw_smooth(layout):
    canvas = SmoothCanvas(layout.size)
    left, top, right, bottom = layout.page
    line, radius = layout.line, layout.radius

    # A pale edge along the right and bottom lifts the page off the background.
    if layout.depth:
        canvas.paint(rounded_box(left + line, top + line, right + line, bottom + line, radius), SHADOW)
    canvas.paint(rounded_box(left, top, right, bottom, radius), OUTLINE)
    inner = rounded_box(left + line, top + line, right - line, bottom - line, radius - line)
    canvas.paint(inner, PAGE)
    header_bottom = top + line + layout.header
    canvas.paint(both(inner, rounded_box(left, top, right, header_bottom, 0)), HEADER)
    if layout.depth:
        canvas.paint(both(inner, rounded_box(left, top, right, top + 2 * line, 0)), HEADER_LIGHT)

    # The cells, centred in the space under the header.
    cell, gap = layout.cell, layout.gap
    grid_width = COLUMNS * cell + (COLUMNS - 1) * gap
    grid_height = ROWS * cell + (ROWS - 1) * gap
    grid_left = left + line + (right - left - 2 * line - grid_width) // 2
    grid_top = header_bottom + (bottom - line - header_bottom - grid_height) // 2
    for month in range(12):
        row, column = divmod(month, COLUMNS)
        x = grid_left + column * (cell + gap)
        y = grid_top + row * (cell + gap)
        canvas.paint(rounded_box(x, y, x + cell, y + cell, 0), MONTHS[month])

    # Binding rings over the first and last gaps between the columns poke above the page and
    # hang over the header, lit from the left.
    width = layout.ring_width
    ring_bottom = top + line + layout.header // 2 + 1
    for gap_index in (0, COLUMNS - 2):
        gap_middle = grid_left + (gap_index + 1) * cell + gap_index * gap + gap / 2
        ring_left = round(gap_middle - width / 2)
        end = width / 2 if width >= 4 else 0
        ring = rounded_box(ring_left, 0, ring_left + width, ring_bottom, end)
        canvas.paint(ring, RING)
        if width > 1:
            canvas.paint(both(ring, rounded_box(ring_left, 0, ring_left + width // 2, ring_bottom - line, 0)), RING_LIGHT)
    return canvas


def bitmap_image(canvas):
    """One icon image: BITMAPINFOHEADER, BGRA pixels, AND mask, rows bottom-up."""
    size = canvas.size
    rows = canvas.rgba_rows()
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes(v for r, g, b, a in row for v in (b, g, r, a)) for row in reversed(rows))
    return header + pixels + and_mask([[a == 0 for *_, a in row] for row in rows])


def png_image(canvas):
    """One icon image as a PNG file: 8-bit RGBA, no interlacing, as Windows reads it."""
    size = canvas.size

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    # Each row after filter type 1, the difference from the pixel on its left, which turns runs of
    # one colour into zeros.
    raw = b""
    for row in canvas.rgba_rows():
        flat = bytes(v for pixel in row for v in pixel)
        raw += b"\1" + bytes((flat[i] - (flat[i - 4] if i >= 4 else 0)) % 256 for i in range(len(flat)))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


# ---- The file ----


def icon_file(images):
    """ICONDIR and one entry per (size, bits per pixel, image bytes), then the images."""
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, bits, image in images:
        # Size 0 means 256; colour count 0 means 256 colours or more; one plane.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, bits, len(image), offset)
        offset += len(image)
    return directory + b"".join(image for *_, image in images)


def main():
    small = draw(16, page=(1, 1, 15, 15), header_rows=3, cell=2, gap=1, rings=(4, 11), corner=1)
    large = draw(32, page=(2, 3, 29, 30), header_rows=6, cell=4, gap=2, rings=(8, 20), corner=3)
    images = [(16, 8, paletted_image(small)), (32, 8, paletted_image(large))]
    for layout in LAYOUTS:
        canvas = draw_smooth(layout)
        image = png_image(canvas) if layout.size >= 40 else bitmap_image(canvas)
        images.append((layout.size, 32, image))
    images.sort(key=lambda entry: entry[0])
    target = pathlib.Path(__file__).with_name("prismonth.ico")
    target.write_bytes(icon_file(images))
    print(f"wrote {target}")


if __name__ == "__main__":
    main()
