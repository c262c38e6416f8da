#!/usr/bin/env bash
# Draws the preset icons of the sample driver (a settings sheet; the same with a star for a
# preset of the second kind), each at 16 and 32 pixels. Run in this folder; needs ImageMagick.
set -euo pipefail
convert -size 32x32 xc:none -fill white -stroke '#505050' -strokewidth 1 \
  -draw "path 'M 6,2 L 21,2 L 27,8 L 27,30 L 6,30 Z'" -fill '#d0d0d0' -draw "path 'M 21,2 L 21,8 L 27,8 Z'" \
  -stroke '#2a3faa' -strokewidth 2 -draw "line 9,13 24,13" -draw "line 9,19 24,19" -draw "line 9,25 24,25" \
  -stroke none -fill '#e06000' -draw "rectangle 12,11 15,15" -draw "rectangle 19,17 22,21" \
  -draw "rectangle 14,23 17,27" preset32.png
convert preset32.png -fill '#f0c000' -stroke '#906000' -strokewidth 1 \
  -draw "polygon 24,16 26,22 31,22 27,25 29,31 24,27 19,31 21,25 17,22 22,22" second32.png
for n in preset second; do
  convert ${n}32.png -resize 16x16 ${n}16.png
  convert ${n}16.png ${n}32.png ${n}.ico
  rm ${n}16.png ${n}32.png
done
