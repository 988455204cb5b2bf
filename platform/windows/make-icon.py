#!/usr/bin/python3
"""make-icon.py OUT.ico PNG...: packs square PNG pictures into one Windows icon file.

An icon file may hold each size as a PNG as it is (Windows Vista and later read them), so the
pictures are stored unchanged: a header, one directory entry per picture, then the pictures.
"""
import struct
import sys


def png_size(data):
    if data[:8] != b'\x89PNG\r\n\x1a\n' or data[12:16] != b'IHDR':
        raise ValueError('not a PNG picture')
    return struct.unpack('>II', data[16:24])


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    pictures = []
    for name in sys.argv[2:]:
        with open(name, 'rb') as picture:
            data = picture.read()
        try:
            width, height = png_size(data)
        except ValueError as error:
            sys.exit(f'{name}: {error}')
        if width > 256 or height > 256:
            sys.exit(f'{name}: {width} x {height} is larger than an icon can be (256 x 256)')
        pictures.append((width, height, data))
    pictures.sort()
    offset = 6 + 16 * len(pictures)
    out = struct.pack('<HHH', 0, 1, len(pictures))
    for width, height, data in pictures:
        # 0 stands for 256; no palette; one plane; 32 bits a pixel.
        out += struct.pack('<BBBBHHII', width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b''.join(data for _, _, data in pictures)
    with open(sys.argv[1], 'wb') as icon:
        icon.write(out)


if __name__ == '__main__':
    main()
