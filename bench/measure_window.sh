#!/usr/bin/env bash
# What the game costs while its menu is shown in a real window: starts its own Xvfb, runs
# combat-orvendal under /usr/bin/time -v, and reports
#   - time to the first frame: from the start of the process to the menu's blue "Play"
#     button being on the X screen,
#   - CPU of one core over SECONDS seconds of the menu (the game's utime+stime from /proc),
#     and the X server's CPU over the same time, for comparison,
#   - peak resident memory (/usr/bin/time -v "Maximum resident set size").
# Then ends the game with Escape and checks that it exited with status 0.
#
#   bench/measure_window.sh                 builds Release with our SDL2 back end in build/measure
#   BUILD_DIR=build/x bench/measure_window.sh    uses (and builds) that directory instead
#   SECONDS_SHOWN=30 bench/measure_window.sh     measures for 30 s instead of 10
#   GAME=/usr/bin/combat-orvendal bench/measure_window.sh   measures that executable
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/measure}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
seconds=${SECONDS_SHOWN:-10}

for tool in Xvfb xdotool /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "measure_window: $tool is missing (scripts/setup --test)" >&2; exit 1; }
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVENDAL_BACKEND=sdl >/dev/null
fi
targets=(first_frame_probe)
[ -n "${GAME:-}" ] || targets+=(combat-orvendal)
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}" >/dev/null
game=${GAME:-$build/combat-orvendal}

work=$(mktemp -d)
xvfb_pid=""
time_pid=""
cleanup() {
  [ -n "$time_pid" ] && kill "$time_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it on descriptor 3 once it is ready.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 200); do [ -s "$work/display" ] && break; sleep 0.05; done
display=":$(head -n 1 "$work/display")"
export DISPLAY=$display DBUS_SESSION_BUS_ADDRESS=disabled:
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

ticks_of() {  # utime + stime of a process, in clock ticks
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

start_ns=$(date +%s%N)
/usr/bin/time -v -o "$work/time" "$game" >"$work/stdout" 2>"$work/stderr" &
time_pid=$!
first_frame_ms=$("$build/bench/first_frame_probe" "$start_ns")

game_pid=$(cat "/proc/$time_pid/task/$time_pid/children" | awk '{ print $1 }')
hz=$(getconf CLK_TCK)
game_before=$(ticks_of "$game_pid")
xvfb_before=$(ticks_of "$xvfb_pid")
t_before=$(date +%s%N)
sleep "$seconds"
game_after=$(ticks_of "$game_pid")
xvfb_after=$(ticks_of "$xvfb_pid")
t_after=$(date +%s%N)

xdotool keydown Escape keyup Escape
status=0
wait "$time_pid" || status=$?
time_pid=""

elapsed=$(awk -v a="$t_before" -v b="$t_after" 'BEGIN { print (b - a) / 1e9 }')
game_cpu=$(awk -v d=$((game_after - game_before)) -v hz="$hz" -v s="$elapsed" 'BEGIN { printf "%.2f", 100 * d / hz / s }')
xvfb_cpu=$(awk -v d=$((xvfb_after - xvfb_before)) -v hz="$hz" -v s="$elapsed" 'BEGIN { printf "%.2f", 100 * d / hz / s }')
peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")

echo "machine:              $(nproc) x $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
echo "time to first frame:  ${first_frame_ms} ms"
echo "menu shown for:       ${elapsed} s"
echo "game CPU:             ${game_cpu} % of one core ($((game_after - game_before)) ticks at ${hz}/s)"
echo "Xvfb CPU:             ${xvfb_cpu} % of one core"
echo "peak RSS:             $((peak_kb / 1024)) MB (${peak_kb} kB)"
echo "exit status:          ${status}"
echo "stdout bytes:         $(wc -c < "$work/stdout")"
if [ -s "$work/stderr" ]; then
  echo "stderr:"; cat "$work/stderr"
fi
[ "$status" -eq 0 ]
