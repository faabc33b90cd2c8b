#!/usr/bin/env bash
# Plays one whole-game replay under valgrind's memcheck. Fails on any memory error, on any
# definite or indirect leak, and when the replay itself fails (its exit status is not 0).
#   memcheck_replay.sh GAME REPLAY_FILE
set -uo pipefail
game=$1
replay=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT

ORVENDAL_REPLAY="$replay" valgrind --tool=memcheck --leak-check=full --error-exitcode=1 \
  --errors-for-leak-kinds=definite,indirect --track-origins=yes --log-file="$log" \
  "$game" >/dev/null
status=$?
if [ "$status" -ne 0 ]; then
  echo "$(basename "$replay"): exit status $status under valgrind (1: memcheck found errors or leaks)"
  cat "$log"
  exit 1
fi
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|in use at exit" "$log"
exit 0
