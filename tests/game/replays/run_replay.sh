#!/usr/bin/env bash
# Plays one replay file with the game built on the test double, then compares what the game
# printed with the file's "> " lines, line by line, and its exit status with the file's
# "exit N" line (0 when there is none).
#   run_replay.sh GAME REPLAY_FILE
set -uo pipefail
export LC_ALL=C

game=$1
replay=$2
name=$(basename "$replay")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same reading as the double's: a line whose first non-blank character is '>' holds one
# expected line after "> "; a final ⏎ marks where a line with trailing spaces ends.
sed -e 's/\r$//' "$replay" |
  sed -n -e '/^[[:space:]]*>/!d' -e 's/^[[:space:]]*>//' -e 's/^ //' -e 's/\xe2\x8f\x8e$//' -e p \
  >"$work/expected"
expected_status=$(sed -n -e 's/\r$//' -e 's/^[[:space:]]*exit[[:space:]]\{1,\}\([0-9]\{1,\}\).*/\1/p' \
                  "$replay" | tail -n 1)
expected_status=${expected_status:-0}

ORVENDAL_REPLAY="$replay" timeout 60 "$game" >"$work/output" 2>"$work/errors"
status=$?

failed=0
if ! diff -u --label "expected: the '>' lines of $name" --label "standard output of the game" \
       "$work/expected" "$work/output" >"$work/diff"; then
  echo "$name: standard output differs from the expected lines:"
  cat "$work/diff"
  failed=1
fi
if [ "$status" -ne "$expected_status" ]; then
  echo "$name: exit status $status, expected $expected_status"
  [ "$status" -eq 124 ] && echo "$name: the game was stopped after 60 s"
  failed=1
fi
if [ "$failed" -ne 0 ] && [ -s "$work/errors" ]; then
  echo "$name: standard error of the game:"
  cat "$work/errors"
fi
[ "$failed" -eq 0 ] && echo "$name: $(wc -l <"$work/expected") lines and exit status $status as expected"
exit "$failed"
