#!/usr/bin/env bash
# Installs the build into a prefix of its own and checks what a desktop gets from it.
#   install_test.sh files BUILD_DIR   the program, a valid desktop entry and the icon
#   install_test.sh run BUILD_DIR     the installed game, started as its desktop entry says,
#                                     runs to the menu under Xvfb and ends on a click on Quit
# Exit status 77: a program the check needs is missing (CTest shows the test as skipped).
set -uo pipefail
export LC_ALL=C
# shellcheck source=tests/window/xvfb.sh
. "$(dirname "$0")/../window/xvfb.sh"

mode=$1
build=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
skip() {
  echo "SKIP: $*"
  exit 77
}

prefix="$work/prefix"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install into $prefix"
  exit 1
fi
entry="$prefix/share/applications/combat-orvendal.desktop"

# The value of a key of the [Desktop Entry] group.
entry_value() {
  sed -n -e '/^\[Desktop Entry\]/,/^\[/{' -e "s/^$1=//p" -e '}' "$entry"
}

check_files() {
  [ -x "$prefix/bin/combat-orvendal" ] || fail "no executable bin/combat-orvendal"
  [ -f "$entry" ] || { fail "no share/applications/combat-orvendal.desktop"; return; }

  command -v desktop-file-validate >/dev/null || skip "desktop-file-validate (desktop-file-utils) is not installed"
  if ! desktop-file-validate "$entry" >"$work/validate" 2>&1 || [ -s "$work/validate" ]; then
    cat "$work/validate"
    fail "desktop-file-validate does not pass the entry"
  fi
  [ "$(entry_value Type)" = Application ] || fail "Type is not Application"
  [ "$(entry_value Name)" = "Combat Orvendal" ] || fail "Name is \"$(entry_value Name)\""
  [ -n "$(entry_value Comment)" ] || fail "no Comment"
  [ "$(entry_value Exec)" = combat-orvendal ] || fail "Exec is \"$(entry_value Exec)\""
  [ "$(entry_value Icon)" = combat-orvendal ] || fail "Icon is \"$(entry_value Icon)\""
  # The combat's messages go to standard output: the entry must open a terminal.
  [ "$(entry_value Terminal)" = true ] || fail "Terminal is \"$(entry_value Terminal)\", not true"
  case ";$(entry_value Categories)" in
    *";Game;"*) ;;
    *) fail "Categories \"$(entry_value Categories)\" does not hold Game" ;;
  esac

  # The icon the entry names, in the hicolor theme: the scalable one always, well-formed SVG.
  local icons="$prefix/share/icons/hicolor"
  local svg="$icons/scalable/apps/combat-orvendal.svg"
  if [ ! -f "$svg" ]; then
    fail "no scalable icon hicolor/scalable/apps/combat-orvendal.svg"
  elif ! command -v python3 >/dev/null; then
    grep -q '<svg' "$svg" || fail "the scalable icon holds no <svg> element"
  elif ! python3 -c 'import sys, xml.etree.ElementTree as t
root = t.parse(sys.argv[1]).getroot()
sys.exit(0 if root.tag == "{http://www.w3.org/2000/svg}svg" else 1)' "$svg"; then
    fail "the scalable icon is not an SVG document"
  fi
  # Bitmap sizes, when the build rendered them: each as large as its folder says.
  local png size
  for png in "$icons"/*x*/apps/combat-orvendal.png; do
    [ -e "$png" ] || continue
    size=$(basename "$(dirname "$(dirname "$png")")")
    command -v identify >/dev/null || break
    [ "$(identify -format '%wx%h' "$png")" = "$size" ] || fail "$png is not $size"
  done
  # Nothing else: no test programs, no libraries, no headers.
  (cd "$prefix" && find . -type f | sort) >"$work/installed"
  if grep -v -E '^\./(bin/combat-orvendal|share/applications/combat-orvendal\.desktop|share/icons/hicolor/(scalable|[0-9]+x[0-9]+)/apps/combat-orvendal\.(svg|png))$' \
       "$work/installed"; then
    fail "files other than the game, its entry and its icon were installed (above)"
  fi
}

check_run() {
  for program in Xvfb xdotool import; do
    command -v "$program" >/dev/null || skip "$program is not installed"
  done
  local exec _
  exec=$(entry_value Exec)
  [ -n "$exec" ] || { fail "no Exec in the entry"; return; }

  # An X server of our own, on a display number it picks.
  xvfb_launch "$work/display"
  pids+=("$xvfb_pid")
  xvfb_wait "$work/display" || { fail "Xvfb did not start"; return; }

  # Started as a desktop starts the entry: its Exec line, found on PATH.
  (cd "$work" && PATH="$prefix/bin:/usr/bin:/bin" exec $exec >"$work/stdout" 2>"$work/stderr") &
  local game=$!
  pids+=("$game")

  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Combat Orvendal$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    cat "$work/stderr"
    fail "the installed game opened no window named \"Combat Orvendal\""
    return
  fi
  # Where the window lies on the screen, from xdotool's lines of NAME=value.
  local geometry X Y
  geometry=$(xdotool getwindowgeometry --shell "$window")
  X=$(sed -n 's/^X=//p' <<<"$geometry")
  Y=$(sed -n 's/^Y=//p' <<<"$geometry")

  # The menu is drawn: Play's blue is there.
  local play=""
  for _ in $(seq 50); do
    play=$(import -window root -crop "1x1+$((X + 530))+$((Y + 267))" -depth 8 txt:- 2>/dev/null)
    case "$play" in *"#0079F1"*) break ;; esac
    sleep 0.1
  done
  case "$play" in
    *"#0079F1"*) ;;
    *) fail "no menu: the pixel inside Play is ${play##*:}" ;;
  esac

  xdotool mousemove --window "$window" 600 420 click 1  # Quit
  local status=""
  for _ in $(seq 50); do
    if ! kill -0 "$game" 2>/dev/null; then
      wait "$game"
      status=$?
      break
    fi
    sleep 0.1
  done
  if [ -z "$status" ]; then
    fail "the game still runs after a click on Quit"
  elif [ "$status" -ne 0 ]; then
    cat "$work/stderr"
    fail "the game ended with status $status, not 0"
  fi
  [ -s "$work/stdout" ] && fail "the menu wrote to standard output: $(head -c 200 "$work/stdout")"
  [ -s "$work/stderr" ] && fail "the game wrote to standard error: $(head -c 200 "$work/stderr")"
}

case "$mode" in
  files) check_files ;;
  run) check_run ;;
  *)
    echo "usage: install_test.sh files|run BUILD_DIR"
    exit 2
    ;;
esac

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "install $mode: as expected"
