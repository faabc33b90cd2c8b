#!/usr/bin/env bash
# The idle cost of the game on our SDL2 back end and on the real raylib 5.5, side by side in
# one run on one machine: bench/measure_window.sh (without its redraw part) on a Release build
# of each, one after the other. raylib is built by scripts/build-raylib from ../shared/deps.
#   bench/compare_backends.sh                   10 s a screen
#   SECONDS_SHOWN=30 bench/compare_backends.sh  30 s a screen
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$("$root/scripts/build-raylib")
sdl_build=$root/build/measure
raylib_build=$root/build/measure-raylib

cmake -S "$root" -B "$sdl_build" -DCMAKE_BUILD_TYPE=Release -DORVENDAL_BACKEND=sdl >/dev/null
cmake -S "$root" -B "$raylib_build" -DCMAKE_BUILD_TYPE=Release -DORVENDAL_BACKEND=raylib \
  -DORVENDAL_BUILD_TESTS=OFF -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$raylib_build" --parallel "$(nproc)" --target combat-orvendal >/dev/null

echo "=== our SDL2 back end ($sdl_build) ==="
BUILD_DIR=$sdl_build REDRAW=0 "$root/bench/measure_window.sh"
echo "=== raylib 5.5 ($raylib_build, raylib from $prefix) ==="
BUILD_DIR=$sdl_build GAME=$raylib_build/combat-orvendal REDRAW=0 "$root/bench/measure_window.sh"
