#!/usr/bin/env bash
# The real game's --help and --version, started where no display can be opened: an answer with
# status 0 shows that no window was tried, since opening one there fails with status 1.
#   run_executable.sh GAME VERSION
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../../support/shell_test.sh"

game=$1
version=$2

no_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@"
}

# answer OPTION EXPECTED_FIRST_LINE
answer() {
  no_display "$game" "$1" >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" -eq 0 ] || fail "$1 ended with status $status: $(head -c 300 "$work/err")"
  [ -s "$work/err" ] && fail "$1 wrote to standard error: $(head -c 300 "$work/err")"
  [ "$(head -n 1 "$work/out")" = "$2" ] || fail "$1 began with \"$(head -n 1 "$work/out")\", not \"$2\""
}

answer --help "Usage: combat-orvendal [--help | --version]"
grep -q 'Keypad 1' "$work/out" || fail "--help does not name keypad 1"
answer --version "combat-orvendal $version"

# A full standard output is an error of its own.
if [ -w /dev/full ]; then
  no_display "$game" --help >/dev/full 2>"$work/err"
  status=$?
  [ "$status" -eq 1 ] || fail "--help into /dev/full ended with status $status, not 1"
  grep -q 'cannot write to standard output' "$work/err" || fail "--help into /dev/full said: $(cat "$work/err")"
fi

# Any other argument starts the game, which then finds no display.
no_display "$game" --bogus >"$work/out" 2>"$work/err"
status=$?
[ "$status" -ne 0 ] || fail "--bogus ended with status 0: the game did not try to open its window"
grep -q 'no display' "$work/err" || fail "--bogus said: $(head -c 300 "$work/err")"

finish "command line: as expected"
