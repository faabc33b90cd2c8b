# shellcheck shell=bash
# Sourced by the shell scripts that run the game under an X server of their own
# (tests/system/install/install_test.sh, bench/xvfb_common.sh), in two steps so that the caller can
# note the server's process before waiting for it:
#   xvfb_launch FILE [ARG...]  starts Xvfb, given those arguments too, which writes its
#                       display number into FILE once ready; sets xvfb_pid
#   xvfb_wait FILE      waits up to 10 s for that number, then exports DISPLAY and the
#                       environment in which SDL opens its window there; fails if it never came
# The screen is 1280x720 with no window manager: the game's window is centred on it and has
# the keyboard focus. Then, on that display:
#   held_click WINDOW X Y   a left click at a point of the window, held 50 ms
#   held_key KEY            a key press held 50 ms
# raylib reads the buttons' and keys' state once a frame (every 17 ms) and loses a press that
# comes up again within one: held three frames, a press counts on every back end.

xvfb_launch() {
  # -displayfd: the server picks a free display number and writes it on descriptor 3. Further
  # arguments go to the server.
  local file=$1
  shift
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset "$@" 3>"$file" >/dev/null 2>&1 &
  # shellcheck disable=SC2034  # read by the scripts that source this file
  xvfb_pid=$!
}

xvfb_wait() {
  local _
  for _ in $(seq 1 200); do
    [ -s "$1" ] && break
    sleep 0.05
  done
  [ -s "$1" ] || return 1
  DISPLAY=":$(head -n 1 "$1")"
  # No session bus for SDL to start, and no other video driver than X11's.
  export DISPLAY DBUS_SESSION_BUS_ADDRESS=disabled:
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY
}

held_click() {
  xdotool mousemove --window "$1" "$2" "$3" mousedown 1 sleep 0.05 mouseup 1
}

held_key() {
  xdotool keydown "$1" sleep 0.05 keyup "$1"
}
