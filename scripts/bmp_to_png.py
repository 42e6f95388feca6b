#!/usr/bin/env python3
"""Converts 32- or 24-bit uncompressed BMP screenshots to PNG (8-bit RGB,
unfiltered rows), the form the approved screenshots are kept in.

Usage: scripts/bmp_to_png.py IN.bmp [OUT.png]   (OUT defaults to IN with .png)
"""
import struct
import sys
import zlib


def convert(src, dst):
    data = open(src, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bpp = struct.unpack_from("<H", data, 28)[0]
    step = bpp // 8
    stride = (width * step + 3) & ~3
    flipped = height > 0
    height = abs(height)
    rows = []
    for y in range(height):
        sy = height - 1 - y if flipped else y
        row = data[offset + sy * stride: offset + sy * stride + width * step]
        out = bytearray(b"\x00")
        for x in range(width):
            b, g, r = row[x * step], row[x * step + 1], row[x * step + 2]
            out += bytes((r, g, b))
        rows.append(bytes(out))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    open(dst, "wb").write(png)


if __name__ == "__main__":
    source = sys.argv[1]
    convert(source, sys.argv[2] if len(sys.argv) > 2 else source.rsplit(".", 1)[0] + ".png")
