#!/usr/bin/env bash
# scripts/setup writes nothing on standard output, where scripts/play's game writes next: apt's
# output, setup's own messages and those of the raylib build of --windows go to standard error. dpkg-query, apt-get and sudo are
# stand-ins on PATH that report every package missing and talk on standard output as apt does.
#   setup_output_test.sh SOURCE_DIR
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../../support/shell_test.sh"

source_dir=$1
fake="$work/bin"
mkdir -p "$fake"
cat >"$fake/dpkg-query" <<'SCRIPT'
#!/bin/sh
exit 1
SCRIPT
cat >"$fake/apt-get" <<'SCRIPT'
#!/bin/sh
echo "apt-get $*"
echo "Reading package lists... Done"
SCRIPT
cat >"$fake/sudo" <<'SCRIPT'
#!/bin/sh
exec "$@"
SCRIPT
chmod +x "$fake/dpkg-query" "$fake/apt-get" "$fake/sudo"

for option in "" --test --web; do
  # shellcheck disable=SC2086  # no option is no word
  PATH="$fake:/usr/bin:/bin" bash "$source_dir/scripts/setup" $option >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 0 ] || fail "setup $option ended with status $status: $(head -c 300 "$work/err")"
  [ -s "$work/out" ] && fail "setup $option wrote on standard output: $(head -c 300 "$work/out")"
  grep -q '^setup: installing .*libsdl2-dev' "$work/err" || fail "setup $option did not say what it installs"
  grep -q '^apt-get install -y --no-install-recommends .*cmake' "$work/err" ||
    fail "apt's output did not reach standard error: $(head -c 300 "$work/err")"
done

# --windows also builds raylib for Windows, from the archive that ORVENDAL_DEPS names: without
# one it fails, saying why, and still writes nothing on standard output.
PATH="$fake:/usr/bin:/bin" ORVENDAL_DEPS="$work/no-deps" bash "$source_dir/scripts/setup" --windows \
  >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "setup --windows without raylib's source ended with status $status, not 1"
[ -s "$work/out" ] && fail "setup --windows wrote on standard output: $(head -c 300 "$work/out")"
grep -q '^apt-get install -y --no-install-recommends .*g++-mingw-w64-x86-64-posix' "$work/err" ||
  fail "setup --windows did not install mingw-w64: $(head -c 300 "$work/err")"
grep -q "^build-raylib: no raylib 5.5 source at $work/no-deps/raylib-5.5.tar.gz" "$work/err" ||
  fail "setup --windows did not say that raylib's source is missing: $(head -c 300 "$work/err")"

finish "setup: its output and apt's on standard error"
