#!/usr/bin/env bash
# A burst of keys in a real window, under an Xvfb of its own: the game waits in the player's
# first turn, xdotool sends KEYS taps of X (which the turn does not use) with no delay between
# them, and then, as soon as xdotool is done, the script reports
#   - how long xdotool took to send them,
#   - the game's CPU over the next second (scheduler statistics, all threads) and its peak
#     resident memory (VmHWM),
#   - how long B then takes to print the spell book's first line.
# The close button after such a burst is tested, not measured
# (tests/system/window/combat_input_test.cpp).
#
#   bench/measure_burst.sh                  5 000 keys; builds Release with our SDL2 back end
#   KEYS=40000 bench/measure_burst.sh       another burst
#   BUILD_DIR=build/x, GAME=/path           as for bench/measure_window.sh
set -euo pipefail
# shellcheck source=bench/xvfb_common.sh
. "$(dirname "$0")/xvfb_common.sh"

keys=${KEYS:-5000}

bench_require Xvfb xdotool
bench_build
bench_start_xvfb

"$bench_game" >"$bench_work/stdout" 2>"$bench_work/stderr" &
game_pid=$!
bench_pids+=("$game_pid")
window=""
for _ in $(seq 1 200); do
  window=$(xdotool search --onlyvisible --name '^Combat Orvendal$' 2>/dev/null || true)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "measure_burst.sh: no game window" >&2; exit 1; }
sleep 0.5
held_click "$window" 600 300
sleep 0.5

# ms_since NS: milliseconds since a bench_now_ns reading.
ms_since() {
  awk -v a="$1" -v b="$(bench_now_ns)" 'BEGIN { printf "%.1f", (b - a) / 1e6 }'
}

# wait_until SECONDS COMMAND...: polls every millisecond until the command succeeds.
wait_until() {
  local limit=$1
  shift
  local start
  start=$(bench_now_ns)
  until "$@"; do
    [ "$(ms_since "$start" | cut -d. -f1)" -lt $((limit * 1000)) ] || return 1
    sleep 0.001
  done
}

burst=()
for ((i = 0; i < keys; i++)); do burst+=(x); done
start=$(bench_now_ns)
xdotool key --delay 0 "${burst[@]}"
echo "xdotool sent $keys taps of X in $(ms_since "$start") ms"

cpu_before=$(bench_cpu_ns "$game_pid")
sleep 1
cpu_after=$(bench_cpu_ns "$game_pid")
echo "game CPU in the second after the burst: $(bench_percent $((cpu_after - cpu_before)) 1000000000) % of one core;" \
  "peak RSS $(bench_peak_rss_kb "$game_pid") kB"

start=$(bench_now_ns)
held_key b
wait_until 10 grep -q '^Fire Ball$' "$bench_work/stdout" || { echo "no spell book after B" >&2; exit 1; }
echo "B after the burst to the line \"Fire Ball\": $(ms_since "$start") ms (xdotool's start included)"

