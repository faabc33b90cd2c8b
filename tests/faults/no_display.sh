#!/usr/bin/env bash
# The game with no display at all, whichever back end the build chose: one line of its own on
# standard error and a failure status, never a crash (raylib 5.5's InitWindow fails there,
# and a game that went on would crash in its first frame).
#   no_display.sh GAME
set -uo pipefail
game=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DBUS_SESSION_BUS_ADDRESS=disabled: \
  timeout 10 "$game" >/dev/null 2>"$errors"
status=$?

if [ "$status" -eq 0 ] || [ "$status" -ge 124 ]; then
  echo "no_display: the game ended with status $status (0: ran without a display; 124: still" \
       "running after 10 s; above 128: killed by a signal)" >&2
  exit 1
fi
if ! grep -q '^combat-orvendal: ' "$errors"; then
  echo "no_display: no line of the game's own on standard error; it wrote:" >&2
  cat "$errors" >&2
  exit 1
fi
