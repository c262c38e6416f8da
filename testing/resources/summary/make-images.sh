#!/usr/bin/env bash
# Draws the summary's menu arrows (keyed on magenta; grey when disabled) and its hand cursor.
# Run in this folder; needs ImageMagick and python3.
set -euo pipefail
arrow() { # name colour polygon
  convert -size 12x8 xc:'#ff00ff' -fill "$2" -stroke none -draw "polygon $3" -type truecolor BMP3:"$1.bmp"
}
arrow down '#202020' '1,1 10,1 5.5,7'
arrow up '#202020' '1,7 10,7 5.5,1'
arrow down_off '#a0a0a0' '1,1 10,1 5.5,7'
arrow up_off '#a0a0a0' '1,7 10,7 5.5,1'
# A pointing hand, hot spot at the finger tip.
convert -size 32x32 xc:none -fill white -stroke black -strokewidth 1 \
  -draw "path 'M 9,1 L 12,1 L 12,11 L 15,10 L 18,11 L 21,12 L 24,13 L 25,16 L 25,23 L 22,29 L 12,29 L 6,21 L 4,17 L 6,15 L 9,18 Z'" \
  -draw "line 15,10 15,16" -draw "line 18,11 18,16" -draw "line 21,12 21,16" hand.png
python3 - <<'PY'
import struct, subprocess
# A .cur is an .ico whose directory entries carry the hot spot instead of planes and bits.
subprocess.run(["convert", "hand.png", "hand.ico"], check=True)
data = bytearray(open("hand.ico", "rb").read())
struct.pack_into("<H", data, 2, 2)            # type 2: cursor
struct.pack_into("<HH", data, 6 + 4, 10, 1)   # hot spot x, y
open("hand.cur", "wb").write(data)
PY
rm hand.png hand.ico
