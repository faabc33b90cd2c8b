#!/usr/bin/env bash
# Reads the combat screen back with OCR, as a measured check (never a test: what tesseract
# reads depends on its version and its models): under an Xvfb of its own, with the game's
# standard output on a pseudo-terminal, clicks Play, casts Fire Ball at pass 10, then passes
# with I at pass 20, when Emplialin's turn comes. Takes the window after the cast, crops the bars' names beside
# each panel and the log, scales them up and hands them to tesseract; then takes screenshots as
# fast as it can over the enemy's turn and says for how long its panel is seen marked. Prints
# what was read and which of the words looked for were found.
#
#   bench/read_combat_screen.sh                      the build's game (BUILD_DIR, as the others)
#   GAME=build/test-raylib/combat-orvendal bench/read_combat_screen.sh
#   KEEP=folder bench/read_combat_screen.sh          keeps the screenshots and crops there
#
# Needs tesseract (Debian's tesseract-ocr) and ImageMagick.
set -euo pipefail
# shellcheck source=bench/xvfb_common.sh
. "$(dirname "$0")/xvfb_common.sh"

bench_require Xvfb xdotool import convert tesseract script
if [ -n "${GAME:-}" ]; then
  bench_game=$GAME
else
  bench_build
fi
keep=${KEEP:-$bench_work}
mkdir -p "$keep"

bench_start_xvfb
# The pseudo-terminal that script(1) opens becomes the game's standard output.
script -qfec "$bench_game" /dev/null >"$bench_work/stdout" 2>"$bench_work/stderr" &
bench_pids+=("$!")
window=$(xdotool search --sync --onlyvisible --name '^Combat Orvendal$' | head -n 1)
sleep 1

keys() {
  local key
  for key in "$@"; do
    held_key "$key"
    sleep 0.05
  done
}

# ocr NAME GEOMETRY SCALING: the crop of the screenshot, scaled, dark on light, as tesseract
# reads it. raylib's own font is a pixel font drawn at one and a half times its size: its
# short words read best enlarged five times pixel by pixel, its lines four times smoothly.
ocr() {
  convert "$keep/after_cast.png" -crop "$2" +repage $3 -colorspace Gray -negate "$keep/$1.png"
  tesseract "$keep/$1.png" - --psm 6 2>/dev/null | tr -s '\n' ' '
}

held_click "$window" 600 300 # Play
sleep 0.5
keys c Up Right Up
sleep 0.5
import -window "$window" "$keep/after_cast.png"

read_player=$(ocr player_names 110x90+125+123 "-sample 500%")
read_ennemy=$(ocr ennemy_names 110x80+425+272 "-sample 500%")
read_log=$(ocr log 560x200+20+400 "-resize 400%")
echo "beside the mage's bars: $read_player"
echo "beside the enemy's bars: $read_ennemy"
echo "the log: $read_log"
found=0
missing=()
for word in Health Shield Speed Mana Energy; do
  if grep -q "$word" <<<"$read_player"; then found=$((found + 1)); else missing+=("$word (mage)"); fi
done
for word in Health Shield Speed Tame; do
  if grep -q "$word" <<<"$read_ennemy"; then found=$((found + 1)); else missing+=("$word (enemy)"); fi
done
echo "bars' names read: $found of 9${missing[*]:+; not read: ${missing[*]}}"
if grep -q "Emplialin loses 10 shield" <<<"$read_log"; then
  echo "the log reads \"Emplialin loses 10 shield\""
else
  echo "the log does not read \"Emplialin loses 10 shield\""
fi

# Pass 10 was the cast; I at pass 20, then Emplialin's turn. The mark is a gold pixel just left
# of its panel.
keys i
start=$(date +%s%N)
first=""
last=""
shots=0
marked=0
while [ $(($(date +%s%N) - start)) -lt 3000000000 ]; do
  import -window "$window" "$bench_work/turn.ppm"
  now=$(date +%s%N)
  shots=$((shots + 1))
  colour=$(convert "$bench_work/turn.ppm" -format '%[pixel:p{538,300}]' info:)
  if [ "$colour" = "srgb(255,203,0)" ]; then
    marked=$((marked + 1))
    first=${first:-$now}
    last=$now
  fi
  sleep 0.1
done
if [ -n "$first" ]; then
  echo "enemy's turn: its panel marked in $marked of $shots screenshots, over $(((last - first) / 1000000)) ms"
else
  echo "enemy's turn: its panel never seen marked in $shots screenshots"
fi
