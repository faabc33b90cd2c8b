#!/usr/bin/env bash
# The build's raylib check, on raylib installs made for the test: a 5.5 built from our own SDL2
# back end (fake_raylib/), and a 5.0 that is a copy of it with its version numbers edited.
# Each case configures the game against a prefix path and checks the back end chosen, or the
# error, by what it names; then the game is built on the 5.5, installed, and run from its
# install to the menu and Quit under Xvfb.
#   raylib_check_test.sh SOURCE_DIR APP_ID
# Exit status 77: a program the check needs is missing (CTest shows the test as skipped).
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../../support/shell_test.sh"

source_dir=$1
id=$2
# shellcheck source=tests/system/install/desktop_checks.sh
. "$(dirname "$0")/../install/desktop_checks.sh"
command -v pkg-config >/dev/null || skip "pkg-config is not installed"

# The 5.5 install, and copies of it.
r55="$work/raylib-5.5"
step fake-configure cmake -S "$(dirname "$0")/fake_raylib" -B "$work/fake-build" \
  -DORVENDAL_SOURCE="$source_dir" -DORVENDAL_APP_ID="$id" -DCMAKE_INSTALL_PREFIX="$r55"
step fake-build cmake --build "$work/fake-build" --parallel "$(nproc)" --target install

# copy_install FROM TO: the install at another place, its pkg-config module following it.
copy_install() {
  cp -a "$1" "$2"
  sed -i "s|^prefix=.*|prefix=$2|" "$2/lib/pkgconfig/raylib.pc"
}
# as_version_5_0 INSTALL [header|all]: the header's numbers edited, and with all the package
# files' too.
as_version_5_0() {
  sed -i -e 's/^#define RAYLIB_VERSION_MINOR 5$/#define RAYLIB_VERSION_MINOR 0/' \
         -e 's/^#define RAYLIB_VERSION "5\.5"$/#define RAYLIB_VERSION "5.0"/' "$1/include/raylib.h"
  grep -q '^#define RAYLIB_VERSION_MINOR 0$' "$1/include/raylib.h" || fail "the 5.0 header was not made"
  if [ "$2" = all ]; then
    sed -i 's/5\.5\.0/5.0.0/g' "$1/lib/cmake/raylib/raylib-config-version.cmake" \
                              "$1/lib/pkgconfig/raylib.pc"
  fi
}
r50="$work/raylib-5.0"
copy_install "$r55" "$r50"
as_version_5_0 "$r50" all
lying="$work/raylib-5.0-says-5.5"
copy_install "$r55" "$lying"
as_version_5_0 "$lying" header
pc55="$work/raylib-5.5-pkg-config"
copy_install "$r55" "$pc55"
rm -rf "$pc55/lib/cmake"
pc50="$work/raylib-5.0-pkg-config"
copy_install "$r50" "$pc50"
rm -rf "$pc50/lib/cmake"
# A 5.5 header whose package links the 5.0's library.
split="$work/raylib-5.5-split"
copy_install "$r55" "$split"
rm -f "$split"/lib/libraylib.so*
sed -i "s|\"\${_fake_prefix}/lib/libraylib.so.550\"|\"$r50/lib/libraylib.so.550\"|" \
  "$split/lib/cmake/raylib/raylib-config.cmake"

refused_50="raylib 5.0 at $r50/include/raylib.h, 5.5 or newer is needed"
# case NAME BACKEND PREFIX_PATH STATUS EXPECTED: configuring ends with STATUS (0 or 1) and says
# EXPECTED.
case_of() {
  local name=$1 backend=$2 prefixes=$3 status=$4 expected=$5
  cmake -S "$source_dir" -B "$work/case-$name" -DORVENDAL_BUILD_TESTS=OFF \
        -DORVENDAL_BACKEND="$backend" -DCMAKE_PREFIX_PATH="$prefixes" >"$work/$name.log" 2>&1
  local got=$?
  [ "$got" -ne 0 ] && got=1
  # CMake folds its messages; the words are compared with the folding undone.
  tr -s ' \n' ' ' <"$work/$name.log" >"$work/$name.flat"
  if [ "$got" -ne "$status" ] || ! grep -q -F "$expected" "$work/$name.flat"; then
    cat "$work/$name.log"
    fail "$name: configure ended with $got (wanted $status) without saying: $expected"
  fi
  rm -rf "$work/case-$name"
}
case_of 5.0-alone raylib "$r50" 1 "$refused_50"
case_of 5.0-alone-auto auto "$r50" 0 "our SDL2 back end ($refused_50)"
case_of 5.0-before-5.5 raylib "$r50;$r55" 1 "$refused_50"
case_of 5.0-before-5.5-auto auto "$r50;$r55" 0 "our SDL2 back end ($refused_50)"
case_of 5.0-whose-package-says-5.5 raylib "$lying" 1 \
  "raylib 5.0 at $lying/include/raylib.h, 5.5 or newer is needed"
case_of 5.0-by-pkg-config raylib "$pc50" 1 \
  "raylib 5.0 at $pc50/include/raylib.h, 5.5 or newer is needed"
case_of 5.5-linking-another-install raylib "$split" 1 \
  "raylib 5.5 at $split/include/raylib.h would link $r50/lib/libraylib.so.550, from another install"
case_of 5.5-by-pkg-config raylib "$pc55" 0 "back end: raylib 5.5 at $pc55/include/raylib.h"
case_of 5.5-after-nothing auto "$r55" 0 "back end: raylib 5.5 at $r55/include/raylib.h"

# The whole raylib branch: built on the 5.5, installed, started from the install.
step game-configure cmake -S "$source_dir" -B "$work/game" -DCMAKE_BUILD_TYPE=Release \
  -DORVENDAL_BUILD_TESTS=OFF -DORVENDAL_BACKEND=raylib -DCMAKE_PREFIX_PATH="$r55"
step game-build cmake --build "$work/game" --parallel "$(nproc)"
prefix="$work/prefix"
step game-install cmake --install "$work/game" --prefix "$prefix"
readelf -d -W "$prefix/bin/combat-orvendal" >"$work/dynamic"
grep -q 'NEEDED.*\[libraylib\.so\.550\]' "$work/dynamic" || fail "the installed game does not link libraylib.so.550"
grep -q "RUNPATH.*$r55/lib" "$work/dynamic" || fail "the installed game has no run path to $r55/lib: $(grep -E 'R(UN)?PATH' "$work/dynamic")"
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/combat-orvendal" --version >"$work/version" 2>&1 ||
  fail "the installed game does not start: $(cat "$work/version")"
run_entry_to_quit "$prefix/share/applications/$id.desktop" "$prefix/bin" "$id"

finish "raylib check: 5.0 refused by name, 5.5 used and run from its install"
