# shellcheck shell=bash
# Sourced by the install, package and raylib check tests: what a desktop and a packager get from
# an installed tree, and the installed game run as its desktop entry says. The caller sources
# tests/support/shell_test.sh first (fail, skip, work, pids).
# shellcheck disable=SC2154  # work and pids are the caller's
# shellcheck source=tests/system/window/xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../window/xvfb.sh"

orvendal_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)

# The value of a key of the [Desktop Entry] group of the entry file $1.
entry_value() {
  sed -n -e '/^\[Desktop Entry\]/,/^\[/{' -e "s/^$2=//p" -e '}' "$1"
}

# check_entry ENTRY APP_ID: a valid entry named after the id, that starts the game without a
# terminal and groups its window by the id.
check_entry() {
  local entry=$1 id=$2
  [ -f "$entry" ] || { fail "no entry $entry"; return; }
  [ "$(basename "$entry")" = "$id.desktop" ] || fail "the entry is not named $id.desktop"
  command -v desktop-file-validate >/dev/null || skip "desktop-file-validate (desktop-file-utils) is not installed"
  if ! desktop-file-validate "$entry" >"$work/validate" 2>&1 || [ -s "$work/validate" ]; then
    cat "$work/validate"
    fail "desktop-file-validate does not pass the entry"
  fi
  [ "$(entry_value "$entry" Type)" = Application ] || fail "Type is not Application"
  [ "$(entry_value "$entry" Name)" = "Combat Orvendal" ] || fail "Name is \"$(entry_value "$entry" Name)\""
  [ -n "$(entry_value "$entry" Comment)" ] || fail "no Comment"
  [ "$(entry_value "$entry" Exec)" = combat-orvendal ] || fail "Exec is \"$(entry_value "$entry" Exec)\""
  [ "$(entry_value "$entry" Icon)" = combat-orvendal ] || fail "Icon is \"$(entry_value "$entry" Icon)\""
  [ "$(entry_value "$entry" StartupWMClass)" = "$id" ] ||
    fail "StartupWMClass is \"$(entry_value "$entry" StartupWMClass)\", not $id"
  # Started from a menu, the window itself tells the fight: no terminal is opened, and none is
  # needed on the desktop for the entry to start.
  [ "$(entry_value "$entry" Terminal)" = false ] || fail "Terminal is \"$(entry_value "$entry" Terminal)\", not false"
  case ";$(entry_value "$entry" Categories)" in
    *";Game;"*) ;;
    *) fail "Categories \"$(entry_value "$entry" Categories)\" does not hold Game" ;;
  esac
}

# check_metainfo FILE APP_ID: valid metainfo of the id, launching the entry of the same id.
check_metainfo() {
  local metainfo=$1 id=$2
  [ -f "$metainfo" ] || { fail "no metainfo $metainfo"; return; }
  command -v appstreamcli >/dev/null || skip "appstreamcli (appstream) is not installed"
  # Any line above the verdict is a finding, pedantic ones aside.
  if ! appstreamcli validate --no-net --no-color "$metainfo" >"$work/appstream" 2>&1 ||
     grep -q -E '^[EW]: ' "$work/appstream"; then
    cat "$work/appstream"
    fail "appstreamcli validate does not pass $metainfo"
  fi
  grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
}

# check_man_page FILE: gzip-compressed, and read by man without a warning.
check_man_page() {
  local page=$1
  [ -f "$page" ] || { fail "no manual page $page"; return; }
  gzip -t "$page" 2>/dev/null || fail "$page is not gzip-compressed"
  command -v man >/dev/null || skip "man (man-db) is not installed"
  if ! MANWIDTH=80 man --warnings -l "$page" >"$work/man" 2>"$work/man.warnings" ||
     [ -s "$work/man.warnings" ]; then
    cat "$work/man.warnings"
    fail "man --warnings complains about $page"
  fi
  local section
  for section in SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES NOTES; do
    grep -q "^$section" "$work/man" || fail "the manual page has no $section section"
  done
  grep -q 'Rolling Rock' "$work/man" || fail "the manual page has no spell table"
}

# check_documents DOCDIR: the machine-readable copyright file, with the licence of the font the
# game embeds (our SDL2 back end's DejaVu Sans; a game on raylib embeds none), and the
# compressed changelog.
check_documents() {
  local doc=$1
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$doc/copyright" 2>/dev/null || fail "no machine-readable copyright in $doc"
  grep -q '^License: Expat' "$doc/copyright" 2>/dev/null ||
    fail "the copyright file in $doc lacks the game's licence"
  if [ "${ORVENDAL_GAME_ON_RAYLIB:-0}" = 1 ]; then
    grep -q -i 'dejavu\|bitstream' "$doc/copyright" 2>/dev/null &&
      fail "the copyright file in $doc names the DejaVu font, which a build on raylib does not embed"
  else
    grep -q '^License: bitstream-vera' "$doc/copyright" 2>/dev/null ||
      fail "the copyright file in $doc lacks the licence of the embedded DejaVu font"
  fi
  gzip -t "$doc/changelog.gz" 2>/dev/null || fail "no changelog.gz in $doc"
}

# The window's icon pixel at x, y as AARRGGBB, from the window's _NET_WM_ICON.
window_icon_pixel() {
  local window=$1 x=$2 y=$3
  xprop -id "$window" -notype 32c _NET_WM_ICON |
    sed -e 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n' |
    awk -v x="$x" -v y="$y" 'NR == 1 { w = $1 } NR == 3 + y * w + x { printf "%08X\n", $1 }'
}

# The same pixel of the committed bitmap, as AARRGGBB.
bitmap_pixel() {
  local rgba
  rgba=$(convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{8\}')
  echo "${rgba:7:2}${rgba:1:6}"
}

# check_window_identity WINDOW APP_ID: the class desktops group it by, and the game's icon.
check_window_identity() {
  local window=$1 id=$2
  local class
  class=$(xprop -id "$window" -notype WM_CLASS 2>/dev/null)
  [ "$class" = "WM_CLASS = \"$id\", \"$id\"" ] || fail "the window's class is: $class"
  local size
  size=$(xprop -id "$window" -notype 32c _NET_WM_ICON 2>/dev/null | sed -n 's/^[^=]*= \([0-9]*\), \([0-9]*\),.*/\1x\2/p')
  [ "$size" = 64x64 ] || { fail "the window's icon is \"$size\", not 64x64"; return; }
  local bitmap="$orvendal_source/data/icons/combat-orvendal-64.bmp" x y
  for x in 32 20; do
    y=$((x + 4))
    [ "$(window_icon_pixel "$window" "$x" "$y")" = "$(bitmap_pixel "$bitmap" "$x" "$y")" ] ||
      fail "the icon's pixel $x,$y is $(window_icon_pixel "$window" "$x" "$y"), the bitmap's $(bitmap_pixel "$bitmap" "$x" "$y")"
  done
}

combat_ends='You won|You are dead|Escape succesfully'

# screen_pixel_is X Y COLOUR: whether the screen's pixel is that colour (#RRGGBB).
screen_pixel_is() {
  case "$(import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null)" in
    *"$3"*) return 0 ;;
  esac
  return 1
}

# lit_log_pixels X Y: how many pixels of the combat screen's log rows, under their heading at
# the window's bottom left, are not black; X and Y are where the window lies.
lit_log_pixels() {
  import -window root -crop "576x190+$1+$(($2 + 405))" +repage png:- 2>/dev/null |
    convert - -colorspace Gray -threshold 10% -format '%[fx:int(mean*w*h+0.5)]' info:
}

# wait_for_output LINE_REGEX: waits up to 5 s for the game to print a line matching it.
wait_for_output() {
  local _
  for _ in $(seq 50); do
    grep -q -x -E "$1" "$work/stdout" && return 0
    sleep 0.1
  done
  return 1
}

# tell_a_combat WINDOW X Y: Play, then Fire Ball, whose line the window's log shows, then E
# until the combat ends and the menu is back; sets combat_lines to the lines printed by then.
tell_a_combat() {
  local window=$1 X=$2 Y=$3 key _ before lit=0
  held_click "$window" 600 300  # Play
  for _ in $(seq 50); do
    screen_pixel_is "$((X + 243))" "$((Y + 93))" "#0079F1" && break  # the mage's panel
    sleep 0.1
  done
  before=$(lit_log_pixels "$X" "$Y")
  for key in c Up Right Up; do
    held_key "$key"
    sleep 0.05
  done
  wait_for_output "Odric le dieu casts Fire Ball" || { fail "no Fire Ball after C Up Right Up"; return 1; }
  for _ in $(seq 50); do
    lit=$(lit_log_pixels "$X" "$Y")
    [ "$lit" -gt $((before + 50)) ] && break
    sleep 0.1
  done
  [ "$lit" -gt $((before + 50)) ] ||
    fail "the window does not tell the cast: $lit pixels lit in its log, $before before"
  for _ in $(seq 30); do
    grep -q -x -E "$combat_ends" "$work/stdout" && break
    held_key e
    sleep 0.3
  done
  wait_for_output "$combat_ends" || { fail "the combat did not end after 30 tries of E"; return 1; }
  for _ in $(seq 50); do
    if screen_pixel_is "$((X + 530))" "$((Y + 267))" "#0079F1"; then  # Play
      combat_lines=$(wc -l <"$work/stdout")
      return 0
    fi
    sleep 0.1
  done
  fail "no menu after the combat"
  return 1
}

# run_entry_to_quit ENTRY BINDIR APP_ID: the game started as the entry says, with BINDIR on
# PATH and no terminal, opens its window under Xvfb and shows the menu; a combat follows, whose
# Fire Ball the window itself tells, then escapes until the combat ends; the game ends with
# status 0 on a click on Quit, having printed the combat's lines alone.
run_entry_to_quit() {
  local entry=$1 bindir=$2 id=$3
  local program
  for program in Xvfb xdotool xprop import convert; do
    command -v "$program" >/dev/null || skip "$program is not installed"
  done
  local exec _
  exec=$(entry_value "$entry" Exec)
  [ -n "$exec" ] || { fail "no Exec in the entry"; return; }

  # An X server of our own, on a display number it picks.
  xvfb_launch "$work/display"
  pids+=("$xvfb_pid")
  xvfb_wait "$work/display" || { fail "Xvfb did not start"; return; }

  # Started as a desktop starts the entry: its Exec line, found on PATH.
  # shellcheck disable=SC2086  # the Exec line is split into words as a desktop does
  (cd "$work" && PATH="$bindir:/usr/bin:/bin" exec $exec >"$work/stdout" 2>"$work/stderr") &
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
  # Only our SDL2 back end gives the window the entry's class and the game's icon; raylib sets
  # neither.
  [ "${ORVENDAL_GAME_ON_RAYLIB:-0}" = 1 ] || check_window_identity "$window" "$id"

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

  tell_a_combat "$window" "$X" "$Y" || return

  held_click "$window" 600 420  # Quit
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
  [ "$(wc -l <"$work/stdout")" -eq "$combat_lines" ] ||
    fail "the menu wrote to standard output after the combat: $(tail -c 200 "$work/stdout")"
  [ -s "$work/stderr" ] && fail "the game wrote to standard error: $(head -c 200 "$work/stderr")"
}
