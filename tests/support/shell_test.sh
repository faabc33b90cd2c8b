# shellcheck shell=bash
# Sourced first by the shell tests. Gives them a folder of their own, $work, removed on exit
# with the processes noted in the array pids; fail MESSAGE counts a failure and goes on;
# skip MESSAGE ends the test as skipped (status 77, which CTest is told); step NAME COMMAND...
# runs a step that the rest needs, ending the test with its output when it fails; finish
# MESSAGE ends the test by the failures counted.
set -uo pipefail
export LC_ALL=C

work=$(mktemp -d)
pids=()
failures=0

end_shell_test() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap end_shell_test EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

skip() {
  echo "SKIP: $*"
  exit 77
}

step() {
  local name=$1
  shift
  if ! "$@" >"$work/$name.log" 2>&1; then
    tail -n 40 "$work/$name.log"
    echo "FAIL: $name: $*"
    exit 1
  fi
}

finish() {
  [ "$failures" -eq 0 ] || exit 1
  echo "$1"
}
