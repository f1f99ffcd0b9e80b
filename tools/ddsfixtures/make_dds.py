#!/usr/bin/env python3
"""Writes small DDS images of known pixels, one per pixel form the game reads.

    make_dds.py OUTPUT_FOLDER

Every file holds the same 6 by 5 picture, drawn from the letter grids below: COLOURS names each
texel's colour and ALPHA its alpha as a hex digit d (alpha 17 d). The grids are 8 by 8, whole
DXT blocks; the texels beyond 6 by 5 exist only in the block files, so a reader that crops
wrongly shows them. DXT1 has no alpha levels: its picture is DXT1_COLOURS, where "." is
transparent black. Every block's colours lie on one line between two colours that 5:6:5 bits
hold exactly, at thirds, so the lossy forms encode the picture without error; the encoder
refuses a block it cannot encode exactly.
"""

import itertools
import os
import struct
import sys

WIDTH, HEIGHT = 6, 5

PALETTE = {
    "W": (255, 255, 255), "g": (170, 170, 170), "d": (85, 85, 85), "K": (0, 0, 0),
    "R": (255, 0, 0), "p": (170, 0, 85), "q": (85, 0, 170), "B": (0, 0, 255),
    "Y": (255, 255, 0), "G": (0, 255, 0),
}

COLOURS = [
    "WgdKRpqB",
    "KdgWBqpR",
    "WWKKRRBB",
    "ggddpqRB",
    "YKYKGKKG",
    "KYKYKGGK",
    "YYKKGGKK",
    "KKYYKKGG",
]

DXT1_COLOURS = COLOURS[:4] + [
    "YKYKG..G",
    "KYKY.GG.",
    "YYKKGG..",
    "KKYY..GG",
]

ALPHA = [
    "E0CA5A67",
    "8642890F",
    "2468F098",
    "AC0E76A5",
    "FF003BB3",
    "F0F0B33B",
    "0F0F3333",
    "FFFFBBBB",
]

DDSD_CAPS, DDSD_HEIGHT, DDSD_WIDTH, DDSD_PIXELFORMAT = 0x1, 0x2, 0x4, 0x1000
DDSD_PITCH, DDSD_LINEARSIZE = 0x8, 0x80000
DDPF_ALPHAPIXELS, DDPF_FOURCC, DDPF_RGB = 0x1, 0x4, 0x40
DDSCAPS_TEXTURE = 0x1000


def header(flags, size, pixel_format):
    head = struct.pack("<7I", 124, DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | flags,
                       HEIGHT, WIDTH, size, 0, 1)
    head += bytes(44) + pixel_format + struct.pack("<5I", DDSCAPS_TEXTURE, 0, 0, 0, 0)
    assert len(head) == 124
    return b"DDS " + head


def texel(grid, x, y):
    return PALETTE.get(grid[y][x])


def alpha(x, y):
    return int(ALPHA[y][x], 16) * 17


def uncompressed(bit_count, masks, with_alpha):
    flags = DDPF_RGB | (DDPF_ALPHAPIXELS if with_alpha else 0)
    pixel_format = struct.pack("<8I", 32, flags, 0, bit_count, *masks)
    out = bytearray()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            channels = texel(COLOURS, x, y) + ((alpha(x, y),) if with_alpha else ())
            value = 0
            for level, mask in zip(channels, masks):
                shift = (mask & -mask).bit_length() - 1
                value |= level << shift
            out += value.to_bytes(bit_count // 8, "little")
    return header(DDSD_PITCH, WIDTH * bit_count // 8, pixel_format) + bytes(out)


def pack565(colour):
    """The colour in 5:6:5 bits, or None when those bits do not hold it exactly."""
    r, g, b = colour
    packed = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
    return packed if expand565(packed) == colour else None


def expand565(packed):
    r, g, b = packed >> 11 & 31, packed >> 5 & 63, packed & 31
    return (r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2)


def mix(a, wa, b, wb):
    total = wa + wb
    parts = [wa * x + wb * y for x, y in zip(a, b)]
    if any(part % total for part in parts):
        return None
    return tuple(part // total for part in parts)


def colour_block(texels, punch_through):
    """8 bytes: two 5:6:5 colours and a 2-bit index per texel, exact or an error."""
    opaque = sorted({t for t in texels if t is not None})
    transparent = None in texels
    assert punch_through or not transparent
    endpoints = [c for c in opaque if pack565(c) is not None]
    for c0, c1 in itertools.product(endpoints, repeat=2):
        p0, p1 = pack565(c0), pack565(c1)
        if transparent:
            if p0 > p1:
                continue
            palette = [c0, c1, mix(c0, 1, c1, 1), None]
        else:
            if punch_through and p0 <= p1 and c0 != c1:
                continue
            palette = [c0, c1, mix(c0, 2, c1, 1), mix(c0, 1, c1, 2)]
        if all(t in palette for t in texels):
            indices = sum(palette.index(t) << (2 * i) for i, t in enumerate(texels))
            return struct.pack("<HHI", p0, p1, indices)
    raise ValueError("block colours not exact: %r" % (texels,))


def alpha_levels(a0, a1):
    if a0 > a1:
        return [a0, a1] + [((8 - k) * a0 + (k - 1) * a1) / 7 for k in range(2, 8)]
    return [a0, a1] + [((6 - k) * a0 + (k - 1) * a1) / 5 for k in range(2, 6)] + [0, 255]


def interpolated_alpha_block(levels):
    """8 bytes: two alpha levels and a 3-bit index per texel, exact or an error."""
    for a0, a1 in itertools.product(sorted(set(levels)) + [0, 255], repeat=2):
        palette = alpha_levels(a0, a1)
        if all(level in palette for level in levels):
            bits = sum(palette.index(level) << (3 * i) for i, level in enumerate(levels))
            return bytes((a0, a1)) + bits.to_bytes(6, "little")
    raise ValueError("block alphas not exact: %r" % (levels,))


def explicit_alpha_block(levels):
    return sum((level // 17) << (4 * i) for i, level in enumerate(levels)).to_bytes(8, "little")


def blocks(code):
    out = bytearray()
    for by in range(0, 8, 4):
        for bx in range(0, 8, 4):
            spots = [(bx + i % 4, by + i // 4) for i in range(16)]
            if code == "DXT1":
                out += colour_block([texel(DXT1_COLOURS, x, y) for x, y in spots], True)
                continue
            levels = [alpha(x, y) for x, y in spots]
            if code == "DXT3":
                out += explicit_alpha_block(levels)
            else:
                out += interpolated_alpha_block(levels)
            out += colour_block([texel(COLOURS, x, y) for x, y in spots], False)
    pixel_format = struct.pack("<8I", 32, DDPF_FOURCC, struct.unpack("<I", code.encode())[0],
                               0, 0, 0, 0, 0)
    return header(DDSD_LINEARSIZE, len(out), pixel_format) + bytes(out)


FILES = {
    "argb32.dds": lambda: uncompressed(32, (0xFF0000, 0xFF00, 0xFF, 0xFF000000), True),
    "rgb24.dds": lambda: uncompressed(24, (0xFF, 0xFF00, 0xFF0000, 0), False),
    "dxt1.dds": lambda: blocks("DXT1"),
    "dxt3.dds": lambda: blocks("DXT3"),
    "dxt5.dds": lambda: blocks("DXT5"),
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    for name, make in FILES.items():
        with open(os.path.join(sys.argv[1], name), "wb") as out:
            out.write(make())


if __name__ == "__main__":
    main()
