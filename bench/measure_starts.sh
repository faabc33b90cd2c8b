#!/usr/bin/env bash
# Back-to-back starts of the game under load on an X server that resets when its last client
# leaves (no -noreset, as a display manager's server or a bare startx runs), with nothing else
# connected to it: for each executable, BUSY_LOOPS shell loops keep the cores busy while the
# game is started STARTS times in a row on one Xvfb, each run ended by SIGTERM after
# RUN_SECONDS (the next start then meets the reset that its end causes). Each start is counted by how it ended: its window made (the server's log shows
# two connections of its process, as both back ends make them) and still running when it was
# stopped; killed by a signal (a crash); ended with status 1 (a refusal, with its message's
# first words); anything else. Prints one line a build.
#
#   bench/measure_starts.sh LABEL=GAME...
#   bench/measure_starts.sh sdl=build/test/combat-orvendal raylib=build/test-raylib/combat-orvendal
#   STARTS=20 BUSY_LOOPS=15 RUN_SECONDS=3 bench/measure_starts.sh ...   (the defaults)
set -euo pipefail
# shellcheck source=bench/xvfb_common.sh
. "$(dirname "$0")/xvfb_common.sh"

starts=${STARTS:-20}
loops=${BUSY_LOOPS:-15}
run_seconds=${RUN_SECONDS:-3}
bench_require Xvfb
[ "$#" -gt 0 ] || { echo "usage: $0 LABEL=GAME..." >&2; exit 2; }

# start_resetting_xvfb LOG: an X server that resets when its last client leaves and logs its
# clients (-audit 2) in LOG; exports DISPLAY.
start_resetting_xvfb() {
  local number="$1.display"
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -audit 2 3>"$number" >/dev/null 2>"$1" &
  bench_pids+=("$!")
  xvfb_wait "$number" || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
}

for _ in $(seq 1 "$loops"); do
  (while :; do :; done) &
  bench_pids+=("$!")
done

echo "machine: $(bench_machine); $loops busy loops"
for build in "$@"; do
  label=${build%%=*}
  game=${build#*=}
  log="$bench_work/$label.xvfb"
  start_resetting_xvfb "$log"
  started=0 crashed=0 refused=0 other=0 refusals=""
  for _ in $(seq 1 "$starts"); do
    status=0
    "$game" >/dev/null 2>"$bench_work/stderr" &
    pid=$!
    for _ in $(seq 1 $((run_seconds * 20))); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || status=$?
    connections=$(grep -c "connected from .*pid=$pid )" "$log" || true)
    # 143: still running when stopped (128 + SIGTERM).
    if [ "$status" -eq 143 ] && [ "$connections" -ge 2 ]; then
      started=$((started + 1))
    elif [ "$status" -gt 128 ] && [ "$status" -ne 143 ]; then
      crashed=$((crashed + 1))
    elif [ "$status" -eq 1 ]; then
      refused=$((refused + 1))
      refusals+=" [$(grep -v WARNING "$bench_work/stderr" | head -n 1 | cut -c 1-90)]"
    else
      other=$((other + 1))
    fi
  done
  printf '%-10s %s starts: %s made their window, %s crashed, %s refused, %s other%s\n' \
    "$label" "$starts" "$started" "$crashed" "$refused" "$other" "$refusals"
done
