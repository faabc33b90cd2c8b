#!/usr/bin/env bash
# What waiting for the player costs, for several builds of the game in one run: for each
# executable, under an Xvfb of its own, its CPU (scheduler statistics of all its threads) and
# its wake-ups (voluntary context switches of all its threads, /proc/PID/task/*/status) a
# second, over SECONDS_SHOWN seconds in the menu and then in the player's first turn, each
# from one second after the screen showed. Prints one line a build and screen.
#
#   bench/measure_idle.sh LABEL=GAME...
#   bench/measure_idle.sh sdl=build/measure/combat-orvendal raylib=build/measure-raylib/combat-orvendal
#   SECONDS_SHOWN=30 bench/measure_idle.sh ...     10 s by default
#   KEYS_FIRST=F2 bench/measure_idle.sh ...        keys pressed once the menu shows, before
#                                                  it is measured: F2 turns speech on (with
#                                                  SPEECHD_ADDRESS naming the service to use)
set -euo pipefail
# shellcheck source=bench/xvfb_common.sh
. "$(dirname "$0")/xvfb_common.sh"

seconds=${SECONDS_SHOWN:-10}
keys_first=${KEYS_FIRST:-}
bench_require Xvfb xdotool
[ "$#" -gt 0 ] || { echo "usage: $0 LABEL=GAME..." >&2; exit 2; }

wake_ups() {
  cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { sum += $2 } END { printf "%.0f\n", sum }'
}

# measure LABEL SCREEN PID: one line of CPU and wake-ups a second.
measure() {
  local pid=$3 ns0 w0 t0 ns1 w1 t1
  sleep 1
  ns0=$(bench_cpu_ns "$pid"); w0=$(wake_ups "$pid"); t0=$(bench_now_ns)
  sleep "$seconds"
  ns1=$(bench_cpu_ns "$pid"); w1=$(wake_ups "$pid"); t1=$(bench_now_ns)
  printf '%-28s %-14s CPU %6s %% of one core   wake-ups %8s a second\n' "$1" "$2" \
    "$(bench_percent $((ns1 - ns0)) $((t1 - t0)))" \
    "$(awk -v w=$((w1 - w0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.1f", w * 1e9 / t }')"
}

echo "machine: $(bench_machine)"
for build in "$@"; do
  label=${build%%=*}
  game=${build#*=}
  bench_start_xvfb
  "$game" >"$bench_work/stdout" 2>"$bench_work/stderr" &
  game_pid=$!
  bench_pids+=("$game_pid")
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Combat Orvendal$' 2>/dev/null | head -n 1) || true
    [ -z "$window" ] || break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "$label: no window" >&2; exit 1; }
  sleep 0.5
  for key in $keys_first; do
    held_key "$key"
    sleep 0.3
  done
  measure "$label" "menu" "$game_pid"
  # Held 50 ms, as raylib needs to see it.
  held_click "$window" 600 300
  measure "$label" "player's turn" "$game_pid"
  kill "$game_pid" "$xvfb_pid"
  wait "$game_pid" "$xvfb_pid" 2>/dev/null || true
done
