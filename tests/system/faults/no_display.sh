#!/usr/bin/env bash
# The game where no window can be opened, whichever back end the build chose: one line of its
# own on standard error, nothing on standard output and status 1, never a crash (raylib 5.5's
# InitWindow carries on after its platform fails to start, and crashes). The places:
#   - no DISPLAY at all;
#   - a DISPLAY where no X server runs;
#   - with --without-glx too, for a build on raylib, which draws with OpenGL: an X server
#     that offers no GLX (our SDL2 back end draws without OpenGL, so opens its window there).
#   no_display.sh GAME [--without-glx]
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../../support/shell_test.sh"
# shellcheck source=tests/system/window/xvfb.sh
. "$(dirname "$0")/../window/xvfb.sh"
game=$1
without_glx=${2:-}

# refused PLACE ENV...: the game, started with the environment changes, refuses as it should.
refused() {
  local place=$1
  shift
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" DBUS_SESSION_BUS_ADDRESS=disabled: \
    timeout 20 "$game" >"$work/out" 2>"$work/err"
  local status=$?
  # Generous: the machine may be busy.
  [ "$status" -eq 1 ] || fail "$place: the game ended with status $status, not 1 (124: still" \
    "running after 20 s; above 128: killed by a signal)"
  [ -s "$work/out" ] && fail "$place: the game wrote on standard output: $(head -c 300 "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q '^combat-orvendal: ' "$work/err" ||
    fail "$place: not one line of the game's own on standard error, but: $(head -c 600 "$work/err")"
}

refused "no DISPLAY" -u DISPLAY

# A display number with no server: none has its socket or lock.
free=4242
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
refused "DISPLAY=:$free with no server" DISPLAY=":$free"

if [ "$without_glx" = --without-glx ]; then
  command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/setup --test installs it)"
  xvfb_launch "$work/display" -extension GLX
  pids+=("$xvfb_pid")
  xvfb_wait "$work/display" || { fail "Xvfb did not start"; finish ""; }
  refused "an X server without GLX ($DISPLAY)" DISPLAY="$DISPLAY"
fi

finish "no display: refused in one line, as expected"
