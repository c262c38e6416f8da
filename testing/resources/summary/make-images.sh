#!/usr/bin/env bash
# Draws the summary's menu arrows (keyed on magenta; grey when disabled).
# Run in this folder; needs ImageMagick and python3.
set -euo pipefail
arrow() { # name colour polygon
  convert -size 12x8 xc:'#ff00ff' -fill "$2" -stroke none -draw "polygon $3" -type truecolor BMP3:"$1.bmp"
}
arrow down '#202020' '1,1 10,1 5.5,7'
arrow up '#202020' '1,7 10,7 5.5,1'
arrow down_off '#a0a0a0' '1,1 10,1 5.5,7'
arrow up_off '#a0a0a0' '1,7 10,7 5.5,1'
