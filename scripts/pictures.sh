#!/usr/bin/env bash
# Turns the window pictures that the tests and the sample host write (BMP, the form a Windows
# program writes without a codec) into PNG files for review, in place.
# Usage: pictures.sh FOLDER
set -uo pipefail
folder=$1
shopt -s nullglob
for bmp in "$folder"/*.bmp; do
  convert "$bmp" "${bmp%.bmp}.png" 2>/dev/null && rm -f "$bmp"
done
exit 0
