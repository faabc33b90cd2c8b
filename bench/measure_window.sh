#!/usr/bin/env bash
# What the game costs while it waits in a real window, first in the menu and then in a
# player's turn: starts its own Xvfb, runs combat-orvendal under /usr/bin/time -v, and reports
# for each of the two screens
#   - time to the first frame: for the menu, from the start of the process to the blue "Play"
#     button being on the X screen; for the player's turn, from the start of the xdotool click
#     on "Play" to the player's panel being on the X screen (xdotool's own start-up of a few
#     ms included; bench/measure_latency.sh times from the press itself),
#   - CPU of one core over SECONDS_SHOWN seconds, from one second after that first frame: the
#     game's from its scheduler statistics (all threads, nanoseconds) and, coarser, from
#     utime+stime (clock ticks), and the X server's over the same time,
#   - peak resident memory so far (VmHWM of /proc), and at the end /usr/bin/time -v's
#     "Maximum resident set size" of the whole run.
# Then ends the combat with E (an escape, or the mage's death), leaves the menu with Escape
# and checks that the game exited with status 0. Last, the same readings of bench/redraw_window
# drawing the combat screen as the game does, then the menu and the combat screen with every
# frame presented, as if unchanged frames were not skipped (REDRAW=0 leaves that out).
#
#   bench/measure_window.sh                      builds Release with our SDL2 back end in build/measure
#   BUILD_DIR=build/x bench/measure_window.sh    uses (and builds) that directory instead
#   SECONDS_SHOWN=30 bench/measure_window.sh     measures each screen for 30 s instead of 10
#   GAME=/usr/bin/combat-orvendal bench/measure_window.sh   measures that executable
set -euo pipefail
# shellcheck source=bench/xvfb_common.sh
. "$(dirname "$0")/xvfb_common.sh"

seconds=${SECONDS_SHOWN:-10}
settle=1
end_lines='^(You are dead|You won|Escape succesfully)$'

bench_require Xvfb xdotool /usr/bin/time
bench_build first_frame_probe redraw_window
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

# measure NAME PID [FIRST_FRAME_MS]: waits, reads the process and Xvfb over `seconds`,
# prints a block.
measure() {
  local pid=$2
  sleep "$settle"
  local ticks0 ns0 xvfb0 t0 ticks1 ns1 xvfb1 t1 elapsed_ns rss_kb
  ticks0=$(bench_ticks "$pid"); ns0=$(bench_cpu_ns "$pid")
  xvfb0=$(bench_cpu_ns "$xvfb_pid"); t0=$(bench_now_ns)
  sleep "$seconds"
  ticks1=$(bench_ticks "$pid"); ns1=$(bench_cpu_ns "$pid")
  xvfb1=$(bench_cpu_ns "$xvfb_pid"); t1=$(bench_now_ns)
  elapsed_ns=$((t1 - t0))
  rss_kb=$(bench_peak_rss_kb "$pid")
  echo "$1:"
  [ -z "${3:-}" ] || echo "  time to first frame:  $3 ms"
  echo "  shown for:            $(awk -v n="$elapsed_ns" 'BEGIN { printf "%.3f", n / 1e9 }') s"
  echo "  CPU:                  $(bench_percent $((ns1 - ns0)) "$elapsed_ns") % of one core" \
    "($(bench_percent $(((ticks1 - ticks0) * 1000000000 / hz)) "$elapsed_ns") % from" \
    "$((ticks1 - ticks0)) ticks at ${hz}/s)"
  echo "  Xvfb CPU:             $(bench_percent $((xvfb1 - xvfb0)) "$elapsed_ns") % of one core"
  echo "  peak RSS so far:      $(awk -v k="$rss_kb" 'BEGIN { printf "%.1f", k / 1024 }') MB (${rss_kb} kB)"
}


end_count() {
  grep -c -E "$end_lines" "$bench_work/stdout" || true
}

echo "machine:              $(bench_machine)"
measure "menu" "$game_pid" "$menu_first_ms"

# The probe watches from before the click: xdotool returns only some 100 ms after its press.
click_ns=$(bench_now_ns)
"$probe" "$click_ns" "Combat Orvendal" 242 92 >"$bench_work/turn_first" &
turn_probe=$!
held_click "$window" 600 300
wait "$turn_probe"
turn_first_ms=$(cat "$bench_work/turn_first")
measure "player's turn" "$game_pid" "$turn_first_ms"

ends=$(end_count)
while [ "$(end_count)" -eq "$ends" ]; do
  held_key e
  sleep 0.3
done
"$probe" "$(bench_now_ns)" >/dev/null  # the menu is back
held_key Escape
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

# The same two screens with every frame rasterised and presented: what skipping saves. First
# the combat screen left to the back end as in the game, whose frame count shows the pace
# of 60 frames a second held while frames are skipped.
if [ "${REDRAW:-1}" != 0 ]; then
  for run in "combat skip" "menu" "combat"; do
    read -r -a redraw_args <<<"$run"
    "$bench_dir/bench/redraw_window" "${redraw_args[0]}" $((settle + seconds + 1)) \
      "${redraw_args[@]:1}" >"$bench_work/redraw" &
    redraw_pid=$!
    bench_pids+=("$redraw_pid")
    if [ "${#redraw_args[@]}" -gt 1 ]; then
      title="with skipping, ${redraw_args[0]} screen"
    else
      title="without skipping, ${redraw_args[0]} screen"
    fi
    measure "$title (bench/redraw_window $run)" "$redraw_pid"
    wait "$redraw_pid"
    echo "  frames:               $(cat "$bench_work/redraw") in $((settle + seconds + 1)) s"
  done
fi
[ "$status" -eq 0 ]
