#!/usr/bin/env bash
# Renders the icon that our SDL2 back end gives its window, data/icons/combat-orvendal-64.bmp,
# from the scalable icon. SDL2 reads BMP alone without SDL_image, so the bitmap is committed
# and assembled into the executable; run this again after changing combat-orvendal.svg.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rsvg-convert --width 64 --height 64 --output "$work/icon.png" "$here/combat-orvendal.svg"
# A 32-bit bitmap with its alpha channel, which needs the version 5 header.
convert "$work/icon.png" -define bmp:format=bmp5 "BMP:$here/combat-orvendal-64.bmp"
