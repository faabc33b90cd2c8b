#!/usr/bin/env bash
# What the game costs while it waits in a real window, first in the menu and then in a
# player's turn: starts its own Xvfb, runs combat-orvendal under /usr/bin/time -v, and reports
# for each of the two screens
#   - time to the first frame: for the menu, from the start of the process to the blue "Play"
#     button being on the X screen; for the player's turn, from the start of the xdotool click
#     on "Play" to the player's panel being on the X screen (xdotool's own start-up included;
#     bench/measure_latency.sh times the click itself),
#   - CPU of one core over SECONDS_SHOWN seconds, from one second after that first frame: the
#     game's from its scheduler statistics (all threads, nanoseconds) and from utime+stime
#     (clock ticks), and the X server's over the same time,
#   - peak resident memory so far (VmHWM of /proc), and at the end /usr/bin/time -v's
#     "Maximum resident set size" of the whole run.
# Then ends the combat with E (an escape, or the mage's death), leaves the menu with Escape
# and checks that the game exited with status 0.
#
#   bench/measure_window.sh                      builds Release with our SDL2 back end in build/measure
#   BUILD_DIR=build/x bench/measure_window.sh    uses (and builds) that directory instead
#   SECONDS_SHOWN=30 bench/measure_window.sh     measures each screen for 30 s instead of 10
#   GAME=/usr/bin/combat-orvendal bench/measure_window.sh   measures that executable
set -euo pipefail
. "$(dirname "$0")/xvfb_common.sh"

seconds=${SECONDS_SHOWN:-10}
settle=1
end_lines='^(You are dead|You won|Escape succesfully)$'

bench_require Xvfb xdotool /usr/bin/time
bench_build first_frame_probe
bench_start_xvfb
probe=$bench_dir/bench/first_frame_probe

start_ns=$(bench_now_ns)
/usr/bin/time -v -o "$bench_work/time" "$bench_game" >"$bench_work/stdout" 2>"$bench_work/stderr" &
time_pid=$!
bench_pids+=("$time_pid")
menu_first_ms=$("$probe" "$start_ns")
game_pid=$(awk '{ print $1 }' "/proc/$time_pid/task/$time_pid/children")
bench_pids+=("$game_pid")
window=$(xdotool search --name '^Combat Orvendal$' | head -n 1)
hz=$(getconf CLK_TCK)

# measure NAME FIRST_FRAME_MS: waits, reads the game and Xvfb over `seconds`, prints a block.
measure() {
  sleep "$settle"
  local ticks0 ns0 xvfb0 t0 ticks1 ns1 xvfb1 t1 elapsed_ns rss_kb
  ticks0=$(bench_ticks "$game_pid"); ns0=$(bench_cpu_ns "$game_pid")
  xvfb0=$(bench_cpu_ns "$xvfb_pid"); t0=$(bench_now_ns)
  sleep "$seconds"
  ticks1=$(bench_ticks "$game_pid"); ns1=$(bench_cpu_ns "$game_pid")
  xvfb1=$(bench_cpu_ns "$xvfb_pid"); t1=$(bench_now_ns)
  elapsed_ns=$((t1 - t0))
  rss_kb=$(bench_peak_rss_kb "$game_pid")
  echo "$1:"
  echo "  time to first frame:  $2 ms"
  echo "  shown for:            $(awk -v n="$elapsed_ns" 'BEGIN { printf "%.3f", n / 1e9 }') s"
  echo "  game CPU:             $(bench_percent $((ns1 - ns0)) "$elapsed_ns") % of one core" \
    "($(bench_percent $(((ticks1 - ticks0) * 1000000000 / hz)) "$elapsed_ns") % from" \
    "$((ticks1 - ticks0)) ticks at ${hz}/s)"
  echo "  Xvfb CPU:             $(bench_percent $((xvfb1 - xvfb0)) "$elapsed_ns") % of one core"
  echo "  peak RSS so far:      $(awk -v k="$rss_kb" 'BEGIN { printf "%.1f", k / 1024 }') MB (${rss_kb} kB)"
}

tap() {
  xdotool keydown "$1" sleep 0.03 keyup "$1"
}

end_count() {
  grep -c -E "$end_lines" "$bench_work/stdout" || true
}

echo "machine:              $(bench_machine)"
measure "menu" "$menu_first_ms"

click_ns=$(bench_now_ns)
xdotool mousemove --window "$window" 600 300 click 1
turn_first_ms=$("$probe" "$click_ns" "Combat Orvendal" 242 92)
measure "player's turn" "$turn_first_ms"

ends=$(end_count)
while [ "$(end_count)" -eq "$ends" ]; do
  tap e
  sleep 0.3
done
"$probe" "$(bench_now_ns)" >/dev/null  # the menu is back
tap Escape
status=0
wait "$time_pid" || status=$?

peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$bench_work/time")
echo "whole run:"
echo "  peak RSS:             $(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }') MB (${peak_kb} kB, /usr/bin/time -v)"
echo "  exit status:          ${status}"
echo "  stdout lines:         $(wc -l < "$bench_work/stdout") (the combat ended with \"$(grep -E "$end_lines" "$bench_work/stdout" | tail -n 1)\")"
if [ -s "$bench_work/stderr" ]; then
  echo "stderr:"; cat "$bench_work/stderr"
fi
[ "$status" -eq 0 ]
