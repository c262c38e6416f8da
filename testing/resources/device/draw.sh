#!/usr/bin/env bash
# Draws the network panel's picture (magenta is transparent): a printer and a computer joined by
# a cable. Run it from this folder; the BMP is committed.
set -euo pipefail
convert -size 72x48 xc:'#FF00FF' +antialias \
  -fill '#5a6470' -draw 'rectangle 4,18 30,38' -fill '#d8dde3' -draw 'rectangle 8,10 26,18' \
  -fill '#ffffff' -draw 'rectangle 9,34 25,44' -fill '#2a3faa' -draw 'rectangle 24,22 28,25' \
  -fill '#3b4048' -draw 'rectangle 44,8 68,28' -fill '#8fd0ff' -draw 'rectangle 46,10 66,26' \
  -fill '#3b4048' -draw 'rectangle 52,29 60,32' -draw 'rectangle 46,33 66,35' \
  -stroke '#2a3faa' -strokewidth 2 -fill none -draw 'polyline 30,30 38,30 38,40 56,40 56,36' \
  -stroke none -fill '#20a040' -draw 'circle 38,40 40,40' \
  -type truecolor BMP3:network.bmp
