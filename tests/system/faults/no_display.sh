#!/usr/bin/env bash
# The game where no window can be opened, whichever back end the build chose: one line of its
# own on standard error, nothing on standard output and status 1, never a crash (raylib 5.5's
# InitWindow carries on after its platform fails to start, and crashes). The places:
#   - no DISPLAY at all;
#   - a DISPLAY where no X server runs;
#   - with --raylib too, for a build on raylib, whose line names the cause, and quotes what
#     comes from outside at a readable length:
#       - an X server that offers no GLX (raylib draws with OpenGL; our SDL2 back end draws
#         without it, so opens its window there);
#       - a screen number that the X server does not have;
#       - an X server that refuses the connection (no authorisation), with its reason;
#       - a DISPLAY of 100 kB;
#       - an OpenGL with which raylib cannot make its context (indirect rendering, asked for
#         with LIBGL_ALWAYS_INDIRECT as some set it for a remote display, which Xvfb refuses);
#       - an X server whose every output is off, where raylib finds no monitor;
#     the last two are raylib's own failures, after the display check has passed.
#   no_display.sh GAME [--raylib]
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../../support/shell_test.sh"
# shellcheck source=tests/system/window/xvfb.sh
. "$(dirname "$0")/../window/xvfb.sh"
game=$1
raylib=${2:-}

# refused PLACE LINE ENV...: the game, started with the environment changes, refuses as it
# should, in one line of its own on standard error that LINE matches after the game's prefix
# (grep -E; empty: any line).
refused() {
  local place=$1 line=$2
  shift 2
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" DBUS_SESSION_BUS_ADDRESS=disabled: \
    timeout 20 "$game" >"$work/out" 2>"$work/err"
  local status=$?
  # Generous: the machine may be busy.
  [ "$status" -eq 1 ] || fail "$place: the game ended with status $status, not 1 (124: still" \
    "running after 20 s; above 128: killed by a signal)"
  [ -s "$work/out" ] && fail "$place: the game wrote on standard output: $(head -c 300 "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -qE "^combat-orvendal: $line" "$work/err" ||
    fail "$place: not one line of the game's own on standard error${line:+ like \"$line\"}, but:" \
      "$(head -c 600 "$work/err")"
}

refused "no DISPLAY" "" -u DISPLAY

# A display number with no server: none has its socket or lock.
free=4242
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
no_server=""
[ "$raylib" = --raylib ] && no_server="no display could be opened: no X server answers at DISPLAY=:$free$"
refused "DISPLAY=:$free with no server" "$no_server" DISPLAY=":$free"

if [ "$raylib" != --raylib ]; then
  finish "no display: refused in one line, as expected"
  exit 0
fi
command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/setup --test installs it)"
for tool in xauth xrandr; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup --test installs it)"
done

# x_server ARG...: an X server given those arguments, whose display becomes DISPLAY.
servers=0
x_server() {
  servers=$((servers + 1))
  xvfb_launch "$work/display-$servers" "$@"
  pids+=("$xvfb_pid")
  xvfb_wait "$work/display-$servers" || { fail "Xvfb $* did not start"; finish ""; }
}

x_server -extension GLX
without_glx=$DISPLAY
refused "an X server without GLX ($without_glx)" \
  "cannot draw in the window: the X server at DISPLAY=$without_glx offers no OpenGL" \
  DISPLAY="$without_glx"
refused "a screen the X server does not have ($without_glx.7)" \
  "no display could be opened: the X server at DISPLAY=$without_glx\.7 has no screen 7$" \
  DISPLAY="$without_glx.7"

# The server takes only the clients that bring its cookie.
xauth -f "$work/cookies" add :0 MIT-MAGIC-COOKIE-1 00112233445566778899aabbccddeeff 2>/dev/null
x_server -auth "$work/cookies"
with_cookie=$DISPLAY
refused "an X server that refuses the connection ($with_cookie)" \
  "no display could be opened: the X server at DISPLAY=$with_cookie refused the connection: Authorization required" \
  DISPLAY="$with_cookie" XAUTHORITY="$work/no-cookies"

long=$(head -c 100000 /dev/zero | tr '\0' a)
refused "a DISPLAY of 100 kB" \
  "no display could be opened: DISPLAY=a{60}\.\.\. \(100000 bytes\) is not the name of a display \(such as :0, or host:0\.1\)$" \
  DISPLAY="$long"

x_server
with_glx=$DISPLAY
refused "indirect rendering ($with_glx)" \
  "raylib could not open its window on DISPLAY=$with_glx: GLX: Failed to create context" \
  DISPLAY="$with_glx" LIBGL_ALWAYS_INDIRECT=1

x_server
outputs_off=$DISPLAY
# xrandr then fails to shrink the screen to nothing, which Xvfb refuses, but the output is off.
DISPLAY="$outputs_off" xrandr --output screen --off >/dev/null 2>&1
refused "every output off ($outputs_off)" \
  "raylib could not open its window on DISPLAY=$outputs_off: GLFW: Failed to determine Monitor" \
  DISPLAY="$outputs_off"

finish "no display: refused in one line that names the cause, as expected"
