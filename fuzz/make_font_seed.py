#!/usr/bin/env python3
"""Writes the font fuzzer's seed: a TrueType font of three glyphs (.notdef, A, B),
the smallest file FreeType opens and cairo measures, so mutations reach the
table parsers instead of stopping at the header. Usage: make_font_seed.py OUT."""
import struct
import sys


def table_checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def simple_glyph(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    out = struct.pack(">hhhhh", 1, min(xs), min(ys), max(xs), max(ys))
    out += struct.pack(">H", len(points) - 1)  # the one contour's last point
    out += struct.pack(">H", 0)  # no instructions
    out += bytes([0x01] * len(points))  # on-curve, 16-bit deltas
    px = py = 0
    for x, _ in points:
        out += struct.pack(">h", x - px)
        px = x
    for _, y in points:
        out += struct.pack(">h", y - py)
        py = y
    return out


def font():
    glyphs = [b"", simple_glyph([(50, 0), (300, 700), (550, 0)]),
              simple_glyph([(50, 0), (50, 700), (500, 700), (500, 0)])]
    glyf, loca = b"", []
    for g in glyphs:
        loca.append(len(glyf))
        glyf += g + b"\0" * (-len(g) % 4)
    loca.append(len(glyf))
    n = len(glyphs)
    tables = {
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B,
                             1000, 0, 0, 0, 0, 600, 700, 0, 8, 2, 1, 0),
        b"hhea": struct.pack(">IhhhHhhhhhh4hhH", 0x00010000, 800, -200, 0, 600, 50, 50, 550, 1, 0,
                             0, 0, 0, 0, 0, 0, n),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, n, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                             0),
        b"hmtx": b"".join(struct.pack(">Hh", 600, 50) for _ in range(n)),
        b"loca": b"".join(struct.pack(">I", o) for o in loca),
        b"glyf": glyf,
    }
    # cmap: one Windows Unicode subtable of format 4, A and B to glyphs 1 and 2.
    seg_x2 = 4
    sub = struct.pack(">HHHHHHH", 4, 0, 0, seg_x2, 4, 1, 0)
    sub += struct.pack(">HH", 0x42, 0xFFFF) + struct.pack(">H", 0)
    sub += struct.pack(">HH", 0x41, 0xFFFF)
    sub += struct.pack(">hh", 1 - 0x41, 1)
    sub += struct.pack(">HH", 0, 0)
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    tables[b"cmap"] = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    tables[b"post"] = post

    tags = sorted(tables)
    count = len(tags)
    power = 1
    while power * 2 <= count:
        power *= 2
    header = struct.pack(">IHHHH", 0x00010000, count, power * 16, power.bit_length() - 1,
                         count * 16 - power * 16)
    offset = len(header) + 16 * count
    records, body = b"", b""
    for tag in tags:
        data = tables[tag]
        records += struct.pack(">4sIII", tag, table_checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return header + records + body


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(font())
