#!/usr/bin/env bash
# Starts Debian's speech-dispatcher with its espeak-ng module on a socket of its own, as the
# tests of tests/system/speech do: a configuration copied into a temporary folder, the sound
# sent to libao's null driver (no sound device needed), then runs the command given with
# SPEECHD_ADDRESS naming that socket, and stops the service after it.
#
#   bench/speech_dispatcher.sh COMMAND...
#   bench/speech_dispatcher.sh env KEYS_FIRST=F2 bench/measure_idle.sh sdl=build/measure/combat-orvendal
set -euo pipefail
[ "$#" -gt 0 ] || { echo "usage: $0 COMMAND..." >&2; exit 2; }
command -v speech-dispatcher >/dev/null ||
  { echo "$0: speech-dispatcher is not installed (scripts/setup --test installs it)" >&2; exit 1; }

folder=$(mktemp -d /tmp/orvendal-speechd-XXXXXX)
service=""
cleanup() {
  [ -z "$service" ] || kill "$service" 2>/dev/null || true
  [ -z "$service" ] || wait "$service" 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT
mkdir -p "$folder/run" "$folder/home" "$folder/logs"
cp -r /etc/speech-dispatcher "$folder/configuration"
printf '\nAudioOutputMethod "libao"\nDefaultModule espeak-ng\n' >>"$folder/configuration/speechd.conf"
echo "default_driver=null" >"$folder/home/.libao"
socket=$folder/run/speechd.sock
HOME=$folder/home XDG_RUNTIME_DIR=$folder/run XDG_CONFIG_HOME=$folder/home/.config \
  speech-dispatcher --run-single --communication-method unix_socket --socket-path "$socket" \
  --timeout 0 --log-dir "$folder/logs" --config-dir "$folder/configuration" \
  >"$folder/service.out" 2>"$folder/service.err" &
service=$!
for _ in $(seq 300); do
  [ -S "$socket" ] && break
  sleep 0.05
done
[ -S "$socket" ] || { cat "$folder/service.err" >&2; echo "$0: speech-dispatcher did not start" >&2; exit 1; }
sleep 0.5  # the socket's file comes a moment before it listens
SPEECHD_ADDRESS=unix_socket:$socket "$@"
