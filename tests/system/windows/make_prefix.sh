#!/usr/bin/env bash
# Makes the wine prefix that the Windows build's tests run in, once for a build folder, before
# a program first runs in it:
#   make_prefix.sh PREFIX
# Programs started at the same time wait for the one that makes it. wineboot runs with a
# display, an Xvfb of its own: in a prefix made without one, GLFW finds no helper window and
# raylib cannot open its window.
set -uo pipefail
prefix=$1
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/orvendal-ready" ] && exit 0

# shellcheck source=tests/system/window/xvfb.sh
. "$(dirname "$0")/../window/xvfb.sh"
work=$(mktemp -d)
xvfb_pid=
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
command -v Xvfb >/dev/null || { echo "make_prefix: Xvfb is not installed (scripts/setup --test)" >&2; exit 1; }
rm -rf "$prefix"
xvfb_launch "$work/display"
xvfb_wait "$work/display" || { echo "make_prefix: Xvfb did not start" >&2; exit 1; }
export WINEPREFIX=$prefix WINEDEBUG=-all
if ! wineboot --init </dev/null >"$work/wineboot.log" 2>&1 ||
   ! wineserver --wait </dev/null >>"$work/wineboot.log" 2>&1; then
  cat "$work/wineboot.log" >&2
  echo "make_prefix: wineboot could not make $prefix" >&2
  exit 1
fi
touch "$prefix/orvendal-ready"
