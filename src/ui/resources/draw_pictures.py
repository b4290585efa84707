#!/usr/bin/env python3
"""Draws the program's two pictures and writes them as the files the resource file lists:
background.bmp (741 x 538, 8 bits per pixel, 256-colour palette) and fenwara.ico
(32 x 32, 4 bits per pixel, the 16 VGA colours). Run it again after changing a drawing;
its output is committed, so building needs no Python."""

import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent


class Canvas:
    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.pixels = [colour] * (width * height)

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            row = y * self.width
            for x in range(max(0, x0), min(self.width, x1)):
                self.pixels[row + x] = colour

    def vertical_gradient(self, x0, y0, x1, y1, top, bottom, steps):
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            t = round(t * (steps - 1)) / (steps - 1)
            self.rect(x0, y, x1, y + 1, mix(top, bottom, t))

    def polygon(self, points, colour):
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.height, int(max(ys)) + 1)):
            cy = y + 0.5
            crossings = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= cy < by) or (by <= cy < ay):
                    crossings.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            crossings.sort()
            for left, right in zip(crossings[0::2], crossings[1::2]):
                self.rect(int(round(left)), y, int(round(right)), y + 1, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            self.rect(int(x), int(y), int(x) + width, int(y) + width, colour)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


FRAME = (154, 154, 154)


def draw_background():
    w, h = 741, 538
    c = Canvas(w, h, FRAME)
    inner = (8, 8, w - 8, h - 8)
    x0, y0, x1, y1 = inner
    horizon = 300

    # sky and far hills
    c.vertical_gradient(x0, y0, x1, horizon, (96, 140, 200), (206, 224, 240), 48)
    c.polygon([(x0, 250), (120, 200), (260, 236), (400, 190), (560, 232), (x1, 205),
               (x1, horizon), (x0, horizon)], (128, 150, 120))
    c.polygon([(x0, 275), (180, 245), (330, 270), (480, 250), (x1, 262),
               (x1, horizon), (x0, horizon)], (104, 128, 96))

    # ground and track bed
    c.vertical_gradient(x0, horizon, x1, y1, (120, 112, 100), (84, 78, 70), 24)
    c.rect(x0, 408, x1, 430, (110, 100, 92))
    for x in range(x0, x1 - 10, 18):
        c.rect(x, 412, x + 10, 428, (92, 70, 50))
    c.rect(x0, 414, x1, 417, (200, 200, 206))
    c.rect(x0, 424, x1, 427, (200, 200, 206))

    # platform in front of the train
    c.rect(x0, 440, x1, y1, (170, 164, 150))
    c.rect(x0, 440, x1, 446, (236, 212, 60))
    for x in range(x0, x1, 40):
        c.rect(x, 470, x + 1, y1, (150, 144, 132))

    # station building and canopy behind the track
    c.rect(520, 190, 720, 330, (196, 160, 120))
    c.polygon([(510, 192), (620, 150), (730, 192)], (140, 70, 60))
    for x in range(540, 710, 40):
        c.rect(x, 220, x + 22, 258, (60, 70, 90))
        c.rect(x, 280, x + 22, 318, (60, 70, 90))
    c.rect(575, 196, 665, 212, (240, 240, 236))
    for i, x in enumerate(range(582, 660, 12)):
        c.rect(x, 200, x + 8, 208, (30, 40, 110))

    c.rect(x0, 330, x1, 338, (90, 96, 110))
    for x in range(40, x1, 110):
        c.rect(x, 338, x + 6, 404, (90, 96, 110))

    # the train: locomotive on the right, two coaches behind it
    body_top, body_bottom = 346, 404
    coach = (30, 110, 70)
    stripe = (236, 236, 230)
    for left in (20, 236):
        c.rect(left, body_top, left + 206, body_bottom, coach)
        c.rect(left, body_top + 6, left + 206, body_top + 10, stripe)
        for wx in range(left + 14, left + 196, 30):
            c.rect(wx, body_top + 16, wx + 20, body_top + 32, (170, 200, 220))
            c.rect(wx, body_top + 16, wx + 20, body_top + 18, (110, 140, 160))
        c.rect(left + 94, body_top + 14, left + 112, body_bottom - 4, shade(coach, 0.7))
        c.rect(left + 4, body_top - 6, left + 202, body_top, shade(coach, 0.6))
    loco_left, loco_right = 452, 640
    c.rect(loco_left, body_top - 8, loco_right, body_bottom, (190, 40, 40))
    c.polygon([(loco_right, body_top - 8), (loco_right + 34, body_top + 22),
               (loco_right + 34, body_bottom), (loco_right, body_bottom)], (190, 40, 40))
    c.polygon([(loco_right + 2, body_top - 2), (loco_right + 28, body_top + 22),
               (loco_right + 2, body_top + 22)], (150, 190, 215))
    c.rect(loco_left, body_top + 36, loco_right + 34, body_top + 42, stripe)
    for wx in range(loco_left + 20, loco_right - 20, 44):
        c.rect(wx, body_top + 6, wx + 26, body_top + 24, (170, 200, 220))
    c.disc(loco_right + 26, body_bottom - 10, 4, (255, 246, 180))
    # pantograph and catenary
    c.line(530, body_top - 8, 552, body_top - 30, (40, 40, 44), 2)
    c.line(552, body_top - 30, 574, body_top - 8, (40, 40, 44), 2)
    c.rect(536, body_top - 32, 570, body_top - 29, (40, 40, 44))
    c.rect(x0, body_top - 34, x1, body_top - 33, (50, 50, 56))
    # wheels and couplings
    for left, right in ((20, 226), (236, 442), (loco_left, loco_right + 30)):
        for wx in (left + 26, left + 56, right - 56, right - 26):
            c.disc(wx, body_bottom + 4, 9, (40, 40, 44))
            c.disc(wx, body_bottom + 4, 3, (150, 150, 156))
    c.rect(226, body_top + 40, 236, body_top + 46, (40, 40, 44))
    c.rect(442, body_top + 40, 452, body_top + 46, (40, 40, 44))

    # a person waiting on the platform
    c.disc(150, 452, 7, (220, 180, 150))
    c.rect(143, 459, 158, 492, (60, 60, 120))
    c.rect(144, 492, 149, 512, (40, 40, 50))
    c.rect(152, 492, 157, 512, (40, 40, 50))
    return c


def palette_of(canvas, limit):
    colours = sorted(set(canvas.pixels))
    if len(colours) > limit:
        raise SystemExit(f"{len(colours)} colours, at most {limit} allowed")
    return colours


def write_bmp8(canvas, path):
    colours = palette_of(canvas, 256)
    index = {colour: i for i, colour in enumerate(colours)}
    colours += [(0, 0, 0)] * (256 - len(colours))
    stride = (canvas.width + 3) // 4 * 4
    rows = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytes(index[canvas.get(x, y)] for x in range(canvas.width))
        rows += row + bytes(stride - canvas.width)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 8, 0, len(rows),
                       2835, 2835, 256, 0)
    path.write_bytes(header + info + table + rows)


VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
CLEAR = None


def draw_icon():
    c = Canvas(32, 32, CLEAR)
    red, dark, white, black = VGA[9], VGA[1], VGA[15], VGA[0]
    glass, grey, yellow = VGA[14], VGA[8], VGA[11]
    # front of a railcar: rounded roof, windscreen, lamps, buffer beam
    c.rect(5, 6, 27, 27, red)
    c.rect(7, 4, 25, 6, red)
    c.rect(6, 5, 26, 6, red)
    c.rect(8, 8, 24, 16, glass)
    c.rect(15, 8, 17, 16, black)
    c.rect(5, 18, 27, 20, white)
    c.rect(7, 22, 10, 25, yellow)
    c.rect(22, 22, 25, 25, yellow)
    c.rect(12, 22, 20, 25, dark)
    c.rect(4, 27, 28, 29, grey)
    c.rect(8, 29, 12, 31, black)
    c.rect(20, 29, 24, 31, black)
    c.rect(14, 1, 18, 2, black)
    c.line(12, 4, 16, 1, black)
    c.line(16, 1, 20, 4, black)
    return c


def write_ico4(canvas, path):
    xor_rows = bytearray()
    and_rows = bytearray()
    for y in range(31, -1, -1):
        nibbles = [VGA.index(canvas.get(x, y)) if canvas.get(x, y) is not CLEAR else 0
                   for x in range(32)]
        xor_rows += bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, 32, 2))
        bits = 0
        for x in range(32):
            bits = (bits << 1) | (1 if canvas.get(x, y) is CLEAR else 0)
        and_rows += bits.to_bytes(4, "big")
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA)
    info = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor_rows) + len(and_rows),
                       0, 0, 16, 0)
    image = info + table + xor_rows + and_rows
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 6 + 16)
    path.write_bytes(directory + entry + image)


if __name__ == "__main__":
    write_bmp8(draw_background(), HERE / "background.bmp")
    write_ico4(draw_icon(), HERE / "fenwara.ico")
