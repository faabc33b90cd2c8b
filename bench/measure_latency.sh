#!/usr/bin/env bash
# From the player's input to its effect in a real window, under an Xvfb of its own:
# bench/latency_probe starts the game, drives it with xdotool and reports each sample, then
# the median and the maximum of
#   - menu: the left button going down on "Play" to the combat screen on the X screen,
#   - player's turn: key B going down to the spell book's first line on standard output.
#
#   bench/measure_latency.sh                     builds Release with our SDL2 back end in build/measure
#   SAMPLES=50 bench/measure_latency.sh          at least 50 samples of each instead of 20
#   BUILD_DIR=build/x, GAME=/path                as for bench/measure_window.sh
set -euo pipefail
# shellcheck source=bench/xvfb_common.sh
. "$(dirname "$0")/xvfb_common.sh"

bench_require Xvfb xdotool
bench_build latency_probe
bench_start_xvfb
echo "machine: $(bench_machine)"
"$bench_dir/bench/latency_probe" "$bench_game" "${SAMPLES:-20}"
