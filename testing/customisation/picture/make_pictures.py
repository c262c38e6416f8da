#!/usr/bin/env python3
"""Draws the sample driver's printer picture (customisation library) and the preview area's
button bitmaps and hand cursor (resource library) as 24-bit BMP and 1-bit CUR files.
Pure magenta (255, 0, 255) is the transparent colour of the masked pieces.
Run from this folder: python3 make_pictures.py"""
import os
import struct

KEY = (255, 0, 255)
HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, '..', '..', 'resources', 'preview')


class Picture:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def box(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def frame(self, x0, y0, x1, y1, c):
        self.box(x0, y0, x1, y0 + 1, c)
        self.box(x0, y1 - 1, x1, y1, c)
        self.box(x0, y0, x0 + 1, y1, c)
        self.box(x1 - 1, y0, x1, y1, c)

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def save(self, path):
        row = (self.w * 3 + 3) & ~3
        data = b''
        for y in range(self.h - 1, -1, -1):
            line = b''.join(bytes((b, g, r)) for (r, g, b) in self.px[y])
            data += line + b'\0' * (row - self.w * 3)
        header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, 'wb') as f:
            f.write(header + info + data)


BODY = (208, 210, 216)
BODY_DARK = (120, 124, 134)
BODY_LINE = (70, 72, 80)
PAPER = (255, 255, 250)
PAPER_EDGE = (170, 170, 160)
ACCENT = (42, 63, 170)
GREEN = (40, 170, 70)


def body():
    p = Picture(56, 46, BODY)
    p.frame(0, 0, 56, 46, BODY_LINE)
    p.box(1, 1, 55, 4, (230, 232, 236))              # light top
    p.box(6, 6, 50, 9, BODY_LINE)                    # output slot
    p.box(36, 12, 52, 20, ACCENT)                    # display
    p.box(38, 14, 50, 18, (120, 170, 240))
    p.dot(40, 24, GREEN); p.dot(41, 24, GREEN); p.dot(40, 25, GREEN); p.dot(41, 25, GREEN)
    p.box(44, 23, 50, 27, BODY_DARK)                 # button
    p.box(1, 30, 55, 31, BODY_DARK)                  # front cover seam
    p.box(20, 36, 36, 38, BODY_DARK)                 # handle
    return p


def tray_upper():
    p = Picture(44, 9, KEY)
    for i in range(3):                               # a stack of printed sheets
        p.box(2 + i, 1 + i * 2, 42 - i, 3 + i * 2, PAPER)
        p.box(2 + i, 3 + i * 2, 42 - i, 4 + i * 2, (110, 110, 100))
    p.frame(2, 0, 42, 3, (110, 110, 100))
    p.box(8, 1, 30, 2, ACCENT)                       # a line of print on the top sheet
    return p


def tray_side():
    p = Picture(12, 24, KEY)
    p.box(0, 2, 12, 24, BODY_DARK)
    p.frame(0, 2, 12, 24, BODY_LINE)
    p.box(2, 0, 11, 14, PAPER)
    p.frame(2, 0, 11, 14, PAPER_EDGE)
    return p


def stapler():
    p = Picture(12, 36, KEY)
    p.box(0, 0, 12, 36, (160, 164, 176))
    p.frame(0, 0, 12, 36, BODY_LINE)
    p.box(3, 6, 9, 8, (60, 60, 66))                  # the staple
    p.box(3, 6, 4, 11, (60, 60, 66))
    p.box(8, 6, 9, 11, (60, 60, 66))
    p.box(2, 26, 10, 28, ACCENT)
    return p


def duplex(arrow):
    p = Picture(52, 7, BODY_DARK)
    p.frame(0, 0, 52, 7, BODY_LINE)
    for x in range(8, 44, 12):                       # turning arrows
        p.box(x, 3, x + 6, 4, PAPER)
        p.dot(x + (6 if arrow else -1), 2, PAPER)
        p.dot(x + (6 if arrow else -1), 4, PAPER)
    return p


def drawer():
    p = Picture(52, 12, (255, 255, 255))             # white leaves the picture as it is
    p.box(0, 0, 52, 12, (176, 180, 190))
    p.frame(0, 0, 52, 12, BODY_LINE)
    p.box(18, 5, 34, 7, BODY_LINE)
    return p


def drawer_paper():
    p = Picture(52, 12, (255, 255, 255))
    p.box(4, 1, 48, 3, (250, 250, 220))
    return p


def button(kind, down):
    p = Picture(16, 16, (96, 104, 124) if down else (228, 230, 236))
    p.frame(0, 0, 16, 16, (40, 40, 48) if down else (150, 150, 160))
    if kind == 'page':
        p.box(4, 2, 12, 14, PAPER)
        p.frame(4, 2, 12, 14, BODY_LINE)
        for y in (5, 7, 9, 11):
            p.box(6, y, 10, y + 1, (120, 130, 160))
    else:
        p.box(2, 6, 14, 13, BODY)
        p.frame(2, 6, 14, 13, BODY_LINE)
        p.box(4, 3, 12, 6, PAPER)
        p.frame(4, 3, 12, 6, PAPER_EDGE)
        p.box(10, 8, 12, 10, ACCENT)
    return p


HAND = [
    '.....XX.........',
    '....X..X........',
    '....X..X........',
    '....X..X........',
    '....X..XXX......',
    '....X..X..XXX...',
    '.XX.X..X..X..XX.',
    'X..XX.....X..X.X',
    'X...X........X.X',
    '.X...........X.X',
    '..X............X',
    '..X............X',
    '...X..........X.',
    '....X.........X.',
    '.....X.......X..',
    '.....XXXXXXXXX..',
]


def hand_cursor(path):
    """A 32x32 monochrome cursor: the hand drawn in its top-left 16x16, hot spot at the finger."""
    size = 32
    xor_rows, and_rows = [], []
    for y in range(size):
        row = HAND[y] if y < 16 else '.' * 16
        outline = [row[x] == 'X' if x < 16 else False for x in range(size)]
        inside = [False] * size
        if y < 16:
            xs = [x for x in range(16) if row[x] == 'X']
            if xs:
                for x in range(xs[0], xs[-1] + 1):
                    inside[x] = True
        # XOR 0 + AND 0: black; XOR 1 + AND 0: white; AND 1: screen.
        xor_rows.append([inside[x] and not outline[x] for x in range(size)])
        and_rows.append([not (inside[x] or outline[x]) for x in range(size)])

    def bits(rows):
        out = b''
        for row in reversed(rows):
            value = 0
            for x, on in enumerate(row):
                if on:
                    value |= 1 << (31 - x)
            out += struct.pack('>I', value)
        return out

    image = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    image += bytes((0, 0, 0, 0, 255, 255, 255, 0)) + bits(xor_rows) + bits(and_rows)
    head = struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', size, size, 0, 0, 5, 0, len(image), 22)
    with open(path, 'wb') as f:
        f.write(head + image)


def main():
    pieces = {
        'body.bmp': body(), 'tray_upper.bmp': tray_upper(), 'tray_side.bmp': tray_side(),
        'stapler.bmp': stapler(), 'duplex_long.bmp': duplex(True), 'duplex_short.bmp': duplex(False),
        'drawer.bmp': drawer(), 'drawer_paper.bmp': drawer_paper(),
    }
    for name, picture in pieces.items():
        picture.save(os.path.join(HERE, name))
    os.makedirs(RESOURCES, exist_ok=True)
    button('page', True).save(os.path.join(RESOURCES, 'preview_down.bmp'))
    button('page', False).save(os.path.join(RESOURCES, 'preview_up.bmp'))
    button('printer', True).save(os.path.join(RESOURCES, 'picture_down.bmp'))
    button('printer', False).save(os.path.join(RESOURCES, 'picture_up.bmp'))
    hand_cursor(os.path.join(RESOURCES, 'hand.cur'))


if __name__ == '__main__':
    main()
