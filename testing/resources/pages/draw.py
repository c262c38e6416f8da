#!/usr/bin/env python3
# Draws the sample driver's tab icons, its option icon and its three status icons with
# ImageMagick, each as one .ico holding a 32x32 and a 16x16 picture on a transparent background.
# The results are committed; run this again only to change a picture:  python3 draw.py
#
# The 16x16 pictures are drawn pixel by pixel (a tab shows only these, and a shape scaled down to
# 16 pixels blurs); the 32x32 ones are drawn from shapes without smoothing. A status icon is loaded
# at 32 pixels and drawn at 16, so its 32x32 picture is its 16x16 one doubled: halving it gives
# back exactly the pixels drawn here.
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

INK = "#303030"
WHITE = "#ffffff"
BLUE = "#2a3faa"
PALE_BLUE = "#c8d4f0"
LIGHT = "#dcdfe3"
GREY = "#a0a6ae"
DARK = "#5a6470"
GREEN = "#20a040"
YELLOW = "#f0c020"
RED = "#c03030"
DARK_GREEN = "#106020"

# Colours of the pixel pictures; '.' is transparent. A tab's picture goes through the sheet's
# image list, which holds the sixteen standard colours only, so these pictures use no others and
# look the same wherever they are drawn.
PALETTE = {
    "k": "#000000", "w": "#ffffff", "b": "#000080", "u": "#0000ff", "l": "#c0c0c0", "g": "#808080",
    "G": "#008000", "L": "#00ff00", "y": "#ffff00", "r": "#ff0000", "R": "#800000",
}

# ---- 16x16 pictures -------------------------------------------------------------------------

PRINTER16 = [
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".kllllllllllllk.",
    ".kllllllllllbbk.",
    ".kllllllllllllk.",
    ".kggggggggggggk.",
    ".kgkkkkkkkkkkgk.",
    ".kggggggggggggk.",
    ".kkkwwwwwwwwkkk.",
    "...kwbbbbbbwk...",
    "...kwwwwwwwwk...",
    "...kwbbbbwwwk...",
    "...kkkkkkkkkk...",
    "................",
]

SHEET16 = [
    "................",
    "...kkkkkkkk.....",
    "...kwwwwwwkk....",
    "...kwwwwwwklk...",
    "...kwwwwwwkllk..",
    "...kwwwwwwkkkkk.",
    "...kwwwwwwwwwwk.",
    "...kwwwwwwwwwwk.",
    "...kwwwwwwwwwwk.",
    "...kwwwwwwwwwwk.",
    "...kwwwwwwwwwwk.",
    "...kwwwwwwwwwwk.",
    "...kwwwwwwwwwwk.",
    "...kwwwwwwwwwwk.",
    "...kkkkkkkkkkkk.",
    "................",
]

LAYOUT16 = [
    "................",
    "................",
    "kkkkkkkkkkkkkkkk",
    "kwwwwwwwwwwwwwwk",
    "kwbbbbbwwbbbbbwk",
    "kwbwwwbwwbwwwbwk",
    "kwbgggbwwbgggbwk",
    "kwbwwwbwwbwwwbwk",
    "kwbgggbwwbgggbwk",
    "kwbwwwbwwbwwwbwk",
    "kwbggwbwwbgwwbwk",
    "kwbwwwbwwbwwwbwk",
    "kwbbbbbwwbbbbbwk",
    "kwwwwwwwwwwwwwwk",
    "kkkkkkkkkkkkkkkk",
    "................",
]

NETWORK16 = [
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".kllllllllllbbk.",
    ".kggggggggggggk.",
    ".kgkkkkkkkkkkgk.",
    ".kggggggggggggk.",
    "..kkkkkkkkkkkk..",
    ".......bb.......",
    ".......bb.......",
    ".....kkkkkk.....",
    "bbbbbkGGGGkbbbbb",
    "bbbbbkGGGGkbbbbb",
    ".....kkkkkk.....",
    "................",
]

GAUGE16 = [
    "................",
    "................",
    ".....kkkkkk.....",
    "...kkyyyyyykk...",
    "..kGyyyyyyyyrk..",
    ".kGGwwwwwwwwrrk.",
    ".kGwwwwwwwwwkrk.",
    "kGGwwwwwwwwkwrrk",
    "kGwwwwwwwwkwwwrk",
    "kGwwwwwwwkwwwwrk",
    "kGwwwwwkkwwwwwrk",
    "kGwwwwkkkkwwwwrk",
    "kkkkkkkkkkkkkkkk",
    "................",
    "................",
    "................",
]

SLIDERS16 = [
    "................",
    "..kkkk..........",
    "..kbbk..........",
    "ggkbbkgggggggggg",
    "..kbbk..........",
    "..kkkk...kkkk...",
    ".........kbbk...",
    "gggggggggkbbkggg",
    ".........kbbk...",
    "....kkkk.kkkk...",
    "....kbbk........",
    "ggggkbbkgggggggg",
    "....kbbk........",
    "....kkkk........",
    "................",
    "................",
]

# A round disc: '#' is its edge, '-' its face.
DISC16 = [
    ".....######.....",
    "...##------##...",
    "..#----------#..",
    ".#------------#.",
    ".#------------#.",
    "#--------------#",
    "#--------------#",
    "#--------------#",
    "#--------------#",
    "#--------------#",
    "#--------------#",
    ".#------------#.",
    ".#------------#.",
    "..#----------#..",
    "...##------##...",
    ".....######.....",
]

# Signs drawn over a disc; '.' keeps the disc.
SIGN_I16 = [
    "................",
    "................",
    "................",
    ".......**.......",
    ".......**.......",
    "................",
    "......***.......",
    ".......**.......",
    ".......**.......",
    ".......**.......",
    ".......**.......",
    "......****......",
    "................",
    "................",
    "................",
    "................",
]

SIGN_EXCLAMATION16 = [
    "................",
    "................",
    "................",
    ".......**.......",
    ".......**.......",
    ".......**.......",
    ".......**.......",
    ".......**.......",
    ".......**.......",
    "................",
    "................",
    ".......**.......",
    ".......**.......",
    "................",
    "................",
    "................",
]

SIGN_PLUS16 = [
    "................",
    "................",
    "................",
    "................",
    ".......**.......",
    ".......**.......",
    ".......**.......",
    "....********....",
    "....********....",
    ".......**.......",
    ".......**.......",
    ".......**.......",
    "................",
    "................",
    "................",
    "................",
]

INSTALLED16 = [
    "...kkkkkkkk.....",
    "...kwwwwwwk.....",
    ".kkkkkkkkkkkk...",
    "kllllllllllbbk..",
    "kggggggggggggk..",
    "kgkkkkkkkkkkgk..",
    "kggggggggggggk..",
    "kkkkkkkkkkkkkk..",
    "kwwwwwwwwwwwwk..",
    "kwwwwkkkkwwwwk..",
    "kwwwwwwwwwGGGG..",
    "kkkkkkkkkkGLLG..",
    "........GGGLLGGG",
    "........GLLLLLLG",
    "........GLLLLLLG",
    "........GGGLLGGG",
]

CHECKLIST16 = [
    "................",
    "....G...........",
    "...GG..ggggggggg",
    "G.GG...ggggggggg",
    "GGG.............",
    ".G..G...........",
    "...GG..ggggggg..",
    "G.GG...ggggggg..",
    "GGG.............",
    ".G..G...........",
    "...GG..gggggggg.",
    "G.GG...gggggggg.",
    "GGG.............",
    ".G..............",
    "................",
    "................",
]

PUZZLE16 = [
    "................",
    "....kkkk........",
    "...kyyyyk.......",
    "...kyyyyk.......",
    "kkkkkyykkkkk....",
    "kyyyyyyyyyyk....",
    "kyyyyyyyyyyk.kk.",
    "kyyyyyyyyyykkyyk",
    "kyyyyyyyyyyyyyyk",
    "kyyyyyyyyyyyyyyk",
    "kyyyyyyyyyykkyyk",
    "kyyyyyyyyyyk.kk.",
    "kyyyyyyyyyyk....",
    "kyyyyyyyyyyk....",
    "kyyyyyyyyyyk....",
    "kkkkkkkkkkkk....",
]

STAPLED16 = [
    "................",
    "...kkkkkkkkkk...",
    "...kwwwwkwwwk...",
    "...kwwwkkwwwk...",
    "...kwwkkwwwwk...",
    "...kwkkwwwwwk...",
    "...kwkwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwggggggwk...",
    "...kwwwwwwwwk...",
    "...kwggggggwk...",
    "...kwwwwwwwwk...",
    "...kwgggggwwk...",
    "...kwwwwwwwwk...",
    "...kkkkkkkkkk...",
    "................",
]


def over(base, sign, colour):
    out = []
    for row, mark in zip(base, sign):
        out.append("".join(colour if m == "*" else c for c, m in zip(row, mark)))
    return out


def disc(face, edge, sign=None, sign_colour="w"):
    rows = [r.replace("#", edge).replace("-", face) for r in DISC16]
    return over(rows, sign, sign_colour) if sign else rows


# ---- 32x32 pictures, as ImageMagick drawing commands --------------------------------------------

def box(x0, y0, x1, y1, fill, edge=INK):
    # A filled rectangle with a one-pixel edge, drawn without strokes so every pixel is exact.
    return [(edge, "rectangle %d,%d %d,%d" % (x0, y0, x1, y1)),
            (fill, "rectangle %d,%d %d,%d" % (x0 + 1, y0 + 1, x1 - 1, y1 - 1))]


def fill(colour, x0, y0, x1, y1):
    return [(colour, "rectangle %d,%d %d,%d" % (x0, y0, x1, y1))]


def printer32(top, left=1, right=30, paper_out=True):
    # A printer whose body starts at row top: paper going in above, a slot and paper coming out.
    cmds = box(9, max(0, top - 8), 22, top + 1, WHITE)
    cmds += box(left, top, right, top + 13, LIGHT)
    cmds += fill(GREY, left + 1, top + 8, right - 1, top + 12)
    cmds += fill(INK, left + 4, top + 9, right - 4, top + 10)
    cmds += fill(BLUE, right - 6, top + 2, right - 3, top + 4)
    if paper_out:
        cmds += box(6, top + 11, 25, top + 20, WHITE)
        cmds += fill(BLUE, 9, top + 14, 22, top + 14) + fill(BLUE, 9, top + 17, 18, top + 17)
    return cmds


def main_printer32():
    return printer32(10)


def sheet32():
    return [(INK, "polygon 6,1 19,1 25,7 25,30 6,30"), (WHITE, "polygon 7,2 18,2 24,8 24,29 7,29"),
            (INK, "polygon 18,1 19,1 25,7 25,8 18,8"), (LIGHT, "polygon 19,3 23,7 19,7")]


def layout32():
    cmds = box(0, 5, 31, 26, WHITE)
    for x in (3, 17):
        cmds += box(x, 8, x + 11, 23, PALE_BLUE, BLUE)
        for i, y in enumerate((11, 14, 17, 20)):
            cmds += fill(DARK, x + 2, y, x + (6 if i == 3 else 9), y)
    return cmds


def network32():
    cmds = printer32(6, 2, 29, paper_out=False)
    cmds += fill(BLUE, 15, 20, 16, 23)
    cmds += fill(BLUE, 0, 25, 31, 26)
    cmds += box(11, 22, 20, 29, GREEN)
    return cmds


def gauge32():
    return [(INK, "ellipse 15.5,24 15.5,17 180,360"), (YELLOW, "ellipse 15.5,24 14,15.5 240,300"),
            (GREEN, "ellipse 15.5,24 14,15.5 180,240"), (RED, "ellipse 15.5,24 14,15.5 300,360"),
            (WHITE, "ellipse 15.5,24 11,12.5 180,360"), (INK, "polygon 14,24 17,24 25,11 23,10"),
            (INK, "circle 15.5,23 18,23")] + fill(INK, 0, 24, 31, 25)


def sliders32():
    cmds = []
    for y, x in ((5, 6), (15, 19), (25, 11)):
        cmds += fill(DARK, 1, y, 30, y + 1)
        cmds += box(x, y - 4, x + 5, y + 5, BLUE)
        cmds += fill(PALE_BLUE, x + 1, y - 3, x + 1, y + 4)
    return cmds


def about32():
    return [(BLUE, "circle 15.5,15.5 15.5,0.5"), (WHITE, "circle 15.5,15.5 15.5,2.5")] + \
        fill(BLUE, 14, 6, 17, 9) + fill(BLUE, 14, 13, 17, 23) + fill(BLUE, 12, 13, 13, 14) + fill(BLUE, 12, 23, 19, 25)


def installed32():
    cmds = printer32(6, 1, 27, paper_out=False)
    cmds += box(1, 19, 27, 27, WHITE)
    cmds += fill(INK, 10, 22, 18, 23)
    cmds += box(21, 19, 31, 31, GREEN, DARK_GREEN)
    cmds += fill(WHITE, 25, 21, 27, 29) + fill(WHITE, 22, 24, 30, 26)
    return cmds


def checklist32():
    cmds = []
    for y, length in ((3, 29), (13, 26), (23, 28)):
        cmds += box(1, y, 8, y + 7, WHITE)
        cmds += [(GREEN, "polygon %d,%d %d,%d %d,%d %d,%d %d,%d %d,%d" %
                  (2, y + 3, 5, y + 6, 10, y - 1, 11, y + 1, 5, y + 9, 1, y + 5))]
        cmds += fill(DARK, 13, y + 3, length, y + 4)
    return cmds


def puzzle32():
    body = ["rectangle 1,9 22,30", "circle 11.5,5.5 11.5,1.5", "rectangle 9,8 14,10",
            "circle 26.5,19.5 30.5,19.5", "rectangle 22,17 24,22"]
    inner = ["rectangle 2,10 21,29", "circle 11.5,5.5 11.5,2.5", "rectangle 10,8 13,10",
             "circle 26.5,19.5 29.5,19.5", "rectangle 21,18 24,21"]
    return [(INK, s) for s in body] + [(YELLOW, s) for s in inner]


def stapled32():
    cmds = box(6, 2, 25, 29, WHITE)
    for y, x1 in ((12, 22), (16, 22), (20, 22), (24, 18)):
        cmds += fill(GREY, 10, y, x1, y + 1)
    cmds += [(DARK, "polygon 3,9 10,2 13,5 6,12")]
    return cmds


# ---- Writing --------------------------------------------------------------------------------

def write_xpm(rows, path):
    assert len(rows) == 16 and all(len(r) == 16 for r in rows), rows
    used = sorted({c for r in rows for c in r})
    lines = ["/* XPM */", "static char *icon[] = {", '"16 16 %d 1",' % len(used)]
    for c in used:
        lines.append('"%s c %s",' % (c, "None" if c == "." else PALETTE[c]))
    lines += ['"%s",' % r for r in rows]
    lines.append("};")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def icon(name, small, large=None):
    with tempfile.TemporaryDirectory() as tmp:
        xpm = os.path.join(tmp, "small.xpm")
        write_xpm(small, xpm)
        png16 = os.path.join(tmp, "small.png")
        png32 = os.path.join(tmp, "large.png")
        subprocess.run(["convert", xpm, "PNG32:" + png16], check=True)
        if large is None:
            subprocess.run(["convert", png16, "-scale", "200%", "PNG32:" + png32], check=True)
        else:
            args = ["convert", "-size", "32x32", "xc:none", "+antialias", "-stroke", "none"]
            for colour, shape in large:
                args += ["-fill", colour, "-draw", shape]
            subprocess.run(args + ["PNG32:" + png32], check=True)
        subprocess.run(["convert", png32, png16, os.path.join(HERE, name + ".ico")], check=True)


def main():
    icon("printer", PRINTER16, main_printer32())
    icon("paper", SHEET16, sheet32())
    icon("layout", LAYOUT16, layout32())
    icon("device", NETWORK16, network32())
    icon("status", GAUGE16, gauge32())
    icon("modes", SLIDERS16, sliders32())
    icon("about", disc("w", "b", SIGN_I16, "b"), about32())
    icon("installed", INSTALLED16, installed32())
    icon("options", CHECKLIST16, checklist32())
    icon("custom", PUZZLE16, puzzle32())
    icon("option", STAPLED16, stapled32())
    # The status classes: attention needed, something to add, information.
    icon("status_needed", disc("r", "R", SIGN_EXCLAMATION16))
    icon("status_added", disc("G", "G", SIGN_PLUS16))
    icon("status_info", disc("u", "b", SIGN_I16))


main()
