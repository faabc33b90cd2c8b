# shellcheck shell=bash
# Shared by the measuring scripts of bench/ (sourced, not run): the build they measure, an
# Xvfb of their own (started as the install test starts its own, tests/system/window/xvfb.sh), and
# readings of a process from /proc.
#
#   BUILD_DIR=build/x   build (and configure, Release with our SDL2 back end, if new) there
#   GAME=/path          measure that executable instead of the build's combat-orvendal

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tests/system/window/xvfb.sh
. "$bench_root/tests/system/window/xvfb.sh"
bench_dir=${BUILD_DIR:-$bench_root/build/measure}
case "$bench_dir" in /*) ;; *) bench_dir="$bench_root/$bench_dir" ;; esac
bench_work=$(mktemp -d)
bench_pids=()  # killed on exit, last first

bench_cleanup() {
  local i
  for ((i = ${#bench_pids[@]} - 1; i >= 0; i--)); do
    kill "${bench_pids[i]}" 2>/dev/null || true
  done
  rm -rf "$bench_work"
}
trap bench_cleanup EXIT

# bench_require TOOL...: stops with a message when one is missing.
bench_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || {
      echo "$(basename "$0"): $tool is missing (scripts/setup --test)" >&2
      exit 1
    }
  done
}

# bench_build TARGET...: builds the probes asked for, and the game unless GAME is set;
# sets bench_game.
bench_build() {
  if [ ! -f "$bench_dir/CMakeCache.txt" ]; then
    cmake -S "$bench_root" -B "$bench_dir" -DCMAKE_BUILD_TYPE=Release -DORVENDAL_BACKEND=sdl >/dev/null
  fi
  local targets=("$@")
  [ -n "${GAME:-}" ] || targets+=(combat-orvendal)
  cmake --build "$bench_dir" --parallel "$(nproc)" --target "${targets[@]}" >/dev/null
  # shellcheck disable=SC2034  # read by the scripts that source this file
  bench_game=${GAME:-$bench_dir/combat-orvendal}
}

# bench_start_xvfb: a fresh X server on a free display, exported as DISPLAY; sets xvfb_pid.
bench_start_xvfb() {
  xvfb_launch "$bench_work/display"
  bench_pids+=("$xvfb_pid")
  xvfb_wait "$bench_work/display" || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
}

# bench_ticks PID: utime + stime of a process and all its threads, in clock ticks.
bench_ticks() {
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

# bench_cpu_ns PID: nanoseconds on a CPU of the process's live threads (scheduler statistics),
# a finer reading than the ticks.
bench_cpu_ns() {
  cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
}

# bench_peak_rss_kb PID: the process's peak resident set so far (VmHWM), in kB.
bench_peak_rss_kb() {
  awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"
}

# bench_percent PART WHOLE: 100 * PART / WHOLE with two decimals.
bench_percent() {
  awk -v p="$1" -v w="$2" 'BEGIN { printf "%.2f", 100 * p / w }'
}

bench_now_ns() {
  date +%s%N
}

bench_machine() {
  echo "$(nproc) x $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)," \
    "$(. /etc/os-release && echo "$PRETTY_NAME") ($(cat /etc/debian_version 2>/dev/null || echo ?))"
}
