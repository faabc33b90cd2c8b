#!/usr/bin/env bash
# A build on a raylib that no Debian package installed makes no Debian package: cpack stops
# with a message that says why, and leaves no .deb behind.
#   refusal_test.sh BUILD_DIR RAYLIB_LIBRARY
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../../support/shell_test.sh"

build_dir=$1
library=$2
command -v cpack >/dev/null || skip "cpack is not installed"

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "cpack ended with status 0 on a raylib of no Debian package"
grep -q -F "no Debian package can be made from this build" "$work/cpack" ||
  fail "cpack did not say why: $(head -c 600 "$work/cpack")"
# The message's lines are wrapped by CMake: the library is looked for with the spaces taken out.
tr -d ' \n' <"$work/cpack" | grep -q -F "$library" || fail "cpack's message does not name $library"
find "$work/out" -name '*.deb' 2>/dev/null | grep -q . && fail "a .deb was left: $(find "$work/out" -name '*.deb')"

finish "package: refused on a raylib of no Debian package, as expected"
