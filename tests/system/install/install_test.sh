#!/usr/bin/env bash
# Installs the build into a prefix of its own and checks what a desktop gets from it.
#   install_test.sh files BUILD_DIR APP_ID   the program in bin/, a valid desktop entry named
#                                            after the id, the icon, the metainfo, the manual
#                                            page and the licences, and nothing else
#   install_test.sh run BUILD_DIR APP_ID     the installed game, started as its desktop entry
#                                            says, runs to the menu under Xvfb with its class
#                                            and icon, and ends on a click on Quit
# Exit status 77: a program the check needs is missing (CTest shows the test as skipped).
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../../support/shell_test.sh"

mode=$1
build=$2
id=$3
# shellcheck source=tests/system/install/desktop_checks.sh
. "$(dirname "$0")/desktop_checks.sh"

prefix="$work/prefix"
step install cmake --install "$build" --prefix "$prefix"
entry="$prefix/share/applications/$id.desktop"

check_files() {
  [ -x "$prefix/bin/combat-orvendal" ] || fail "no executable bin/combat-orvendal"
  check_entry "$entry" "$id"
  check_metainfo "$prefix/share/metainfo/$id.metainfo.xml" "$id"
  check_man_page "$prefix/share/man/man6/combat-orvendal.6.gz"
  check_documents "$prefix/share/doc/combat-orvendal"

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
  # Nothing else: no test programs, no libraries, no headers, no second executable.
  (cd "$prefix" && find . -type f | sort) >"$work/installed"
  local id_pattern=${id//./\\.}
  if grep -v -E "^\./(bin/combat-orvendal|share/applications/$id_pattern\.desktop|share/metainfo/$id_pattern\.metainfo\.xml|share/man/man6/combat-orvendal\.6\.gz|share/doc/combat-orvendal/(copyright|changelog\.gz)|share/icons/hicolor/(scalable|[0-9]+x[0-9]+)/apps/combat-orvendal\.(svg|png))$" \
       "$work/installed"; then
    fail "files other than the game, its entry, metainfo, manual, licences and icon were installed (above)"
  fi
}

case "$mode" in
  files) check_files ;;
  run) run_entry_to_quit "$entry" "$prefix/bin" "$id" ;;
  *)
    echo "usage: install_test.sh files|run BUILD_DIR APP_ID"
    exit 2
    ;;
esac

finish "install $mode: as expected"
