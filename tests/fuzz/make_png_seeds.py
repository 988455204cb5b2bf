#!/usr/bin/env python3
"""Writes the small images of corpus/png_texture: PNGs of several colour types and bit depths, an
interlaced one, one with a palette and transparency, and a BMP, which the decoder must refuse.
Run from anywhere; the files are committed, so this only matters when the set changes."""
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "png_texture")


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, bit_depth, colour_type, rows, extra=b"", interlace=0):
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, interlace)
    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def pattern(width, height, pixel):
    return [b"".join(pixel(x, y) for x in range(width)) for y in range(height)]


def bmp(width, height):
    row = b"".join(bytes((x * 60 % 256, 0, 255 - x * 60 % 256)) for x in range(width))
    row += b"\x00" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels


def main():
    os.makedirs(HERE, exist_ok=True)
    seeds = {
        "rgba8.png": png(4, 3, 8, 6, pattern(4, 3, lambda x, y: bytes((x * 60, y * 80, 200, 255 - x * 40)))),
        "rgb8.png": png(3, 2, 8, 2, pattern(3, 2, lambda x, y: bytes((x * 80, y * 120, 40)))),
        "gray1.png": png(8, 2, 1, 0, [b"\xa5", b"\x5a"]),
        "gray_alpha16.png": png(2, 2, 16, 4, pattern(2, 2, lambda x, y: struct.pack(">HH", x * 30000, 65535 - y * 9000))),
        "palette_trns.png": png(4, 1, 2, 3, [b"\x1b"],
                                chunk(b"PLTE", bytes((255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255)))
                                + chunk(b"tRNS", b"\xff\x80\x00")),
        "interlaced.png": png(9, 9, 8, 2, pattern(9, 9, lambda x, y: bytes((x * 28, y * 28, (x + y) * 14))),
                              interlace=1),
        "rgb24.bmp": bmp(3, 2),
    }
    for name, data in seeds.items():
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
