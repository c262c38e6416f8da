#!/usr/bin/env python3
# Draws the icons and bitmaps of the sample driver's layout panels with ImageMagick. The results
# are committed; run this again only to change a picture:  python3 draw.py
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))


def convert(size, background, commands, out, bmp=False):
    # No smoothing: a blended edge pixel would not be the transparent colour.
    args = ["convert", "-size", size, "xc:" + background, "+antialias"]
    for fill, stroke, shape in commands:
        args += ["-fill", fill, "-stroke", stroke, "-strokewidth", "1", "-draw", shape]
    if bmp:
        args += ["-type", "truecolor", "BMP3:" + os.path.join(HERE, out)]
    else:
        args += [os.path.join(HERE, out)]
    subprocess.run(args, check=True)


def rect(x0, y0, x1, y1):
    return "rectangle %d,%d %d,%d" % (x0, y0, x1, y1)


def poly(points):
    return "polygon " + " ".join("%.1f,%.1f" % p for p in points)


# ---- Pages per sheet: a sheet with its pages in a grid, with or without page borders ----------

def pages_icon(name, columns, rows, wide, bordered):
    sheet = (2, 7, 29, 24) if wide else (7, 2, 24, 29)
    x0, y0, x1, y1 = sheet
    cmds = [("white", "black", rect(x0, y0, x1, y1))]
    w = (x1 - x0 - 1) / columns
    h = (y1 - y0 - 1) / rows
    for c in range(columns):
        for r in range(rows):
            px0 = x0 + 1 + c * w + 0.5
            py0 = y0 + 1 + r * h + 0.5
            px1 = px0 + w - 1.5
            py1 = py0 + h - 1.5
            cmds.append(("#c8d4f0", "#5070c0" if bordered else "#c8d4f0", rect(px0, py0, px1, py1)))
            # two lines of text on each page
            lines = 2 if h > 5 else 1
            for i in range(lines):
                ly = py0 + (i + 1) * (py1 - py0) / (lines + 1)
                cmds.append(("none", "#303030", "line %.1f,%.1f %.1f,%.1f" % (px0 + 1, ly, max(px0 + 1, px1 - 1), ly)))
    convert("32x32", "none", cmds, name + ".ico")


PAGES = [
    ("pages1", 1, 1, False, False), ("pages1b", 1, 1, False, True),
    ("pages2tall", 2, 1, True, False), ("pages2tallb", 2, 1, True, True),
    ("pages2wide", 1, 2, False, False), ("pages2wideb", 1, 2, False, True),
    ("pages4", 2, 2, False, False), ("pages4b", 2, 2, False, True),
    ("pages6tall", 3, 2, True, False), ("pages6tallb", 3, 2, True, True),
    ("pages6wide", 2, 3, False, False), ("pages6wideb", 2, 3, False, True),
    ("pages9", 3, 3, False, False), ("pages9b", 3, 3, False, True),
    ("pages16", 4, 4, False, False), ("pages16b", 4, 4, False, True),
]

# ---- Orientation: a page with the letter F, turned, rotated, mirrored or in negative -----------

LETTER = [(0.22, 0.12, 0.38, 0.88), (0.22, 0.12, 0.80, 0.27), (0.22, 0.44, 0.66, 0.58)]


def orient_icon(name, landscape, rotated, mirrored, negative):
    box = (2, 7, 29, 24) if landscape else (7, 2, 24, 29)
    x0, y0, x1, y1 = box
    page, ink = ("#202020", "white") if negative else ("white", "#1030a0")
    cmds = [(page, "black", rect(x0, y0, x1, y1))]

    def place(x, y):
        if mirrored:
            x = 1 - x
        if rotated:
            x, y = 1 - x, 1 - y
        if landscape:  # the content runs along the long side
            x, y = y, 1 - x
        return (x0 + 2 + x * (x1 - x0 - 4), y0 + 2 + y * (y1 - y0 - 4))

    for (a, b, c, d) in LETTER:
        cmds.append((ink, ink, poly([place(a, b), place(c, b), place(c, d), place(a, d)])))
    convert("32x32", "none", cmds, name + ".ico")


ORIENT = {}
for landscape, rotated, stem in [(False, False, (353, 441, 439, 440)), (False, True, (113, 433, 442, 443)),
                                 (True, False, (114, 435, 444, 434)), (True, True, (115, 438, 436, 437))]:
    for i, icon in enumerate(stem):
        ORIENT[icon] = (landscape, rotated, i in (2, 3), i in (1, 3))

# ---- Folding pictures (green is transparent) ----------------------------------------------------

GREEN = "#00ff00"


def text_lines(x0, y0, x1, y1, n=4):
    out = []
    for i in range(n):
        y = y0 + 4 + i * (y1 - y0 - 6) / max(1, n - 1) if n > 1 else (y0 + y1) / 2
        out.append(("none", "#404040", "line %d,%d %d,%d" % (x0 + 3, y, x1 - 3, y)))
    return out


def picture(name, cmds):
    convert("64x48", GREEN, cmds, name + ".bmp", bmp=True)


def plain_sheet():
    return [("white", "black", rect(20, 4, 44, 43))] + text_lines(20, 6, 44, 40, 5)


def half_fold():
    return [("white", "black", poly([(10, 8), (32, 14), (32, 44), (10, 38)])),
            ("#e8e8e8", "black", poly([(32, 14), (54, 8), (54, 38), (32, 44)])),
            ("none", "#808080", "line 32,14 32,44")]


def tri_fold():
    return [("white", "black", poly([(6, 10), (24, 14), (24, 42), (6, 38)])),
            ("#e8e8e8", "black", poly([(24, 14), (42, 10), (42, 38), (24, 42)])),
            ("white", "black", poly([(42, 10), (58, 14), (58, 42), (42, 38)]))]


def booklet(two_sided, cover):
    cmds = []
    if cover:
        cmds.append(("#3050c0", "#203080", poly([(4, 8), (32, 12), (60, 8), (60, 42), (32, 46), (4, 42)])))
    cmds += [("white", "black", poly([(7, 10), (32, 14), (32, 43), (7, 39)])),
             ("white", "black", poly([(32, 14), (57, 10), (57, 39), (32, 43)]))]
    if two_sided:
        for i in range(4):
            cmds.append(("none", "#404040", "line %d,%d %d,%d" % (11, 18 + 5 * i, 28, 21 + 5 * i)))
    for i in range(4):
        cmds.append(("none", "#404040", "line %d,%d %d,%d" % (36, 21 + 5 * i, 53, 18 + 5 * i)))
    return cmds


def main():
    for args in PAGES:
        pages_icon(*args)
    for icon, (landscape, rotated, mirrored, negative) in ORIENT.items():
        orient_icon("orient%d" % icon, landscape, rotated, mirrored, negative)
    picture("fold613", plain_sheet())
    picture("fold614", half_fold())
    picture("fold615", tri_fold())
    picture("fold616", booklet(True, False))
    picture("fold617", booklet(False, False))
    picture("fold618", booklet(True, True))
    picture("fold619", booklet(False, True))
    # Installable options: a printer part not fitted (grey, dashed) and fitted (with a tick).
    magenta = "#ff00ff"
    convert("16x16", magenta, [("#d0d0d0", "#808080", rect(1, 4, 14, 13)), ("none", "#808080", "line 3,8 12,8")],
            "available.bmp", bmp=True)
    convert("16x16", magenta, [("#d0e0ff", "#203080", rect(1, 4, 14, 13)),
                               ("none", "#008000", "polyline 3,8 6,11 12,3"),
                               ("none", "#008000", "polyline 3,9 6,12 12,4")], "installed.bmp", bmp=True)


main()
