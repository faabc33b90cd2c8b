#!/usr/bin/env bash
# Runs the Linux tests' program that plays the Windows executable in a window, in the wine
# prefix (made first when it is not yet):
#   window_test.sh PROGRAM PREFIX
# Skipped (status 77) when the Linux tests are not built.
set -uo pipefail
program=$1
prefix=$2
if [ ! -x "$program" ]; then
  echo "SKIP: no $program: build the Linux tests first (cmake --build --preset tests)"
  exit 77
fi
bash "$(dirname "$0")/make_prefix.sh" "$prefix" || exit 1
exec "$program"
