#!/usr/bin/env bash
# Builds the Debian package from the sources as a packager would (the package preset, then
# cpack -G DEB), passes it through lintian and appstreamcli, unpacks it with dpkg-deb -x, and
# runs the unpacked game: --version and --help, then to the menu and Quit under Xvfb.
#   package_test.sh SOURCE_DIR APP_ID VERSION
# Exit status 77: a program the check needs is missing (CTest shows the test as skipped).
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../../support/shell_test.sh"

source_dir=$1
id=$2
version=$3
# shellcheck source=tests/system/install/desktop_checks.sh
. "$(dirname "$0")/../install/desktop_checks.sh"

for program in cpack dpkg dpkg-deb dpkg-shlibdeps lintian readelf; do
  command -v "$program" >/dev/null || skip "$program is not installed"
done

step configure cmake -S "$source_dir" --preset package -B "$work/build"
step build cmake --build "$work/build" --parallel "$(nproc)"
step cpack cpack -G DEB --config "$work/build/CPackConfig.cmake" -B "$work/out"

deb="$work/out/combat-orvendal_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $(basename "$deb")"; exit 1; }

check_control() {
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = combat-orvendal ] || fail "Package is \"$(field Package)\""
  [ "$(field Version)" = "$version" ] || fail "Version is \"$(field Version)\""
  [ "$(field Section)" = games ] || fail "Section is \"$(field Section)\", not games"
  # Computed from the binary by dpkg-shlibdeps: the SDL2 libraries of our back end among them.
  case "$(field Depends)" in
    *libc6*libsdl2-2.0-0*libsdl2-ttf-2.0-0*) ;;
    *) fail "Depends is \"$(field Depends)\"" ;;
  esac
  [ "$(field Description | wc -l)" -ge 3 ] || fail "no extended description: $(field Description)"
}

check_lintian() {
  # Neither an error nor a warning; notes (I:) and pedantic tags may stay.
  lintian --fail-on error,warning --allow-root "$deb" >"$work/lintian" 2>&1
  local status=$?
  if [ "$status" -ne 0 ] || grep -q -E '^[EW]: ' "$work/lintian"; then
    cat "$work/lintian"
    fail "lintian finds errors or warnings (status $status)"
  fi
}

check_tree() {
  local root=$1
  local game="$root/usr/games/combat-orvendal"
  [ -x "$game" ] || { fail "no executable usr/games/combat-orvendal"; return; }
  [ -e "$root/usr/bin" ] && fail "the package has a usr/bin: $(ls "$root/usr/bin")"
  check_documents "$root/usr/share/doc/combat-orvendal"
  check_man_page "$root/usr/share/man/man6/combat-orvendal.6.gz"
  check_entry "$root/usr/share/applications/$id.desktop" "$id"
  check_metainfo "$root/usr/share/metainfo/$id.metainfo.xml" "$id"

  # Stripped, and built with Debian's hardening flags. readelf's answers are kept in files:
  # a grep -q that stops early would fail the pipe.
  readelf -S -W "$game" >"$work/sections"
  readelf -h -l -d -W "$game" >"$work/headers"
  readelf --dyn-syms -W "$game" >"$work/symbols"
  grep -q -E '\.symtab|\.debug_' "$work/sections" && fail "the executable is not stripped"
  grep -q 'DYN (Position-Independent Executable' "$work/headers" || fail "the executable is not PIE"
  grep -q GNU_RELRO "$work/headers" || fail "no RELRO segment"
  grep -q -E 'FLAGS.*BIND_NOW|FLAGS_1.*NOW' "$work/headers" || fail "not linked with -z now"
  grep -q -E 'RPATH|RUNPATH' "$work/headers" && fail "the executable has a run path"
  grep -q __stack_chk_fail "$work/symbols" || fail "no stack protector"
  grep -q -E '__[a-z]+_chk@' "$work/symbols" || fail "no fortified function"
  strings -a "$game" >"$work/strings"
  grep -q -F "$source_dir" "$work/strings" && fail "the executable holds the build's source path"

  # The unpacked game answers its two options where no display can be opened.
  if ! bash "$source_dir/tests/system/command_line/run_executable.sh" "$game" "$version" >"$work/options" 2>&1; then
    cat "$work/options"
    fail "the unpacked game's --help and --version"
  fi
}

check_control
check_lintian
step unpack dpkg-deb -x "$deb" "$work/root"
check_tree "$work/root"
run_entry_to_quit "$work/root/usr/share/applications/$id.desktop" "$work/root/usr/games" "$id"

finish "package: $(basename "$deb") as expected"
