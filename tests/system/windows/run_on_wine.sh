#!/usr/bin/env bash
# Runs a Windows program under wine with no display, for a test:
#   run_on_wine.sh [--terminal] PREFIX PROGRAM [ARG...]
# in the wine prefix (made first when it is not yet, make_prefix.sh), with its standard input,
# output and error on files, printed after it ends, and its exit status. Wine's background
# server, started by the first program of a prefix, keeps the standard streams it was started
# with open until it ends, seconds after the last program: a test runner reading a pipe to its
# end would wait for it. With --terminal, standard output is a terminal, which wine makes the
# program's console.
set -uo pipefail
terminal=0
if [ "${1:-}" = --terminal ]; then
  terminal=1
  shift
fi
prefix=$1
shift
bash "$(dirname "$0")/make_prefix.sh" "$prefix" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
if [ "$terminal" -eq 1 ]; then
  # script: the command on a pseudo-terminal of its own, what it shows kept in the file.
  script --quiet --return --command "$(printf '%q ' wine "$@")" "$work/output" \
    </dev/null >/dev/null 2>"$work/errors"
else
  wine "$@" </dev/null >"$work/output" 2>"$work/errors"
fi
status=$?
if [ "$terminal" -eq 1 ]; then
  # What the terminal showed, without the console's cursor and colour sequences.
  sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\r//g' "$work/output"
else
  cat "$work/output"
fi
cat "$work/errors" >&2
exit "$status"
