#!/usr/bin/env python3
"""Writes packaging/fenwara.png, the desktop entry's icon: the program's own 32 x 32 icon
drawing as a PNG, which desktop environments read. Its output is committed."""

import struct
import sys
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "src" / "ui" / "resources"))
from draw_pictures import CLEAR, draw_icon  # noqa: E402


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def write_png(canvas, path):
    rows = bytearray()
    for y in range(canvas.height):
        rows.append(0)
        for x in range(canvas.width):
            colour = canvas.get(x, y)
            rows += bytes((0, 0, 0, 0)) if colour is CLEAR else bytes(colour) + b"\xff"
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    write_png(draw_icon(), HERE / "fenwara.png")
