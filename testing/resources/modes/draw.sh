#!/usr/bin/env bash
# Draws the print-modes pictures (pure green is transparent in the bitmaps) and the option-tool
# icons. Run it from this folder; the BMP and ICO files are committed.
set -euo pipefail
# Defaults: a page with a circular arrow back to the start.
convert -size 32x32 xc:'#00FF00' +antialias \
  -fill '#ffffff' -stroke '#3b4048' -draw 'rectangle 6,3 24,28' -stroke none \
  -fill '#9aa3ad' -draw 'rectangle 9,8 21,9' -draw 'rectangle 9,12 21,13' -draw 'rectangle 9,16 18,17' \
  -stroke '#2a3faa' -strokewidth 2 -fill none -draw 'arc 14,16 30,31 180,90' \
  -stroke none -fill '#2a3faa' -draw 'polygon 12,22 18,22 15,26' \
  -type truecolor BMP3:mode_defaults.bmp
# Own settings: a page with slider knobs.
convert -size 32x32 xc:'#00FF00' +antialias \
  -fill '#ffffff' -stroke '#3b4048' -draw 'rectangle 6,3 24,28' -stroke none \
  -fill '#5a6470' -draw 'rectangle 9,9 21,10' -draw 'rectangle 9,15 21,16' -draw 'rectangle 9,21 21,22' \
  -fill '#d04020' -draw 'rectangle 11,7 14,12' -fill '#20a040' -draw 'rectangle 17,13 20,18' \
  -fill '#2a3faa' -draw 'rectangle 12,19 15,24' \
  -type truecolor BMP3:mode_own.bmp
# Saving: a drop of toner with a leaf.
convert -size 32x32 xc:'#00FF00' +antialias \
  -fill '#3b4048' -draw 'polygon 14,3 6,18 22,18' -draw 'circle 14,19 14,27' \
  -fill '#20a040' -draw 'ellipse 24,22 6,4 0,360' -stroke '#106020' -draw 'line 19,26 28,18' \
  -type truecolor BMP3:mode_saving.bmp
# Option-tool icons: light, normal and dark toner density, and the custom tool (a wrench).
icon() { # name fill
  convert -size 32x32 xc:none \
    -fill "$2" -stroke '#3b4048' -draw 'polygon 16,2 5,19 27,19' -draw 'circle 16,20 16,30' \
    "$1.png"
}
icon density_light '#d8dde3'
icon density_normal '#8a929c'
icon density_dark '#202428'
convert -size 32x32 xc:none \
  -fill '#5a6470' -stroke '#3b4048' -draw 'circle 22,9 22,2' -fill none -stroke none \
  -fill '#5a6470' -stroke '#3b4048' -draw 'polygon 19,10 25,14 10,29 4,25' \
  -fill none -stroke none -fill '#ffffff' -draw 'rectangle 20,2 24,8' \
  tool_custom.png
for name in density_light density_normal density_dark tool_custom; do
  convert "$name.png" -define icon:auto-resize=32,16 "$name.ico"
  rm "$name.png"
done
