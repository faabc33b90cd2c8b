#!/usr/bin/env bash
# The Windows zip as a player gets it:
#   zip_test.sh ZIP VERSION RUN_ON_WINE PREFIX
# one folder of the zip's own name with combat-orvendal.exe, LICENSE.txt and README.txt, the
# text files with Windows' line ends, at most 1 MB in all; the executable imports Windows' own
# DLLs alone (the C and C++ runtimes, the threads and raylib are inside it) and carries the
# game's icon and version; run by wine from the unzipped folder with no display, it answers
# --version and --help with "\n" line ends, and any other start says in one line that no
# window can be opened, with status 1.
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../../support/shell_test.sh"

zip=$1
version=$2
run_on_wine=$3
prefix=$4
name=combat-orvendal-$version-windows-x86_64

[ "$(basename "$zip")" = "$name.zip" ] || fail "the zip is named $(basename "$zip"), not $name.zip"
size=$(stat -c %s "$zip")
[ "$size" -le 1000000 ] || fail "the zip has $size bytes, more than 1 MB"
echo "zip: $size bytes"

listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
expected="$name/ $name/LICENSE.txt $name/README.txt $name/combat-orvendal.exe "
[ "$listing" = "$expected" ] || fail "the zip holds: $listing; expected: $expected"
step unzip unzip -q "$zip" -d "$work"
folder=$work/$name
exe=$folder/combat-orvendal.exe

for text in LICENSE.txt README.txt; do
  lines=$(wc -l <"$folder/$text")
  crlf=$(grep -c $'\r$' "$folder/$text")
  [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] || fail "$text: $crlf of its $lines lines end with CR LF"
done
for licence in "MIT License" "Ramon Santamaria" "Camilla Löwy" "mingw-w64 project" \
               "This notice may not be removed or altered from any source distribution."; do
  grep -qF "$licence" "$folder/LICENSE.txt" || fail "LICENSE.txt does not say \"$licence\""
done
grep -q "combat-orvendal.exe" "$folder/README.txt" || fail "README.txt does not name the executable"

imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
          tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
for dll in $imports; do
  case "$dll" in
    kernel32.dll | user32.dll | gdi32.dll | shell32.dll | advapi32.dll | msvcrt.dll | \
    opengl32.dll | winmm.dll) ;;
    *) fail "the executable imports $dll, which Windows does not bring" ;;
  esac
done
echo "imports: $imports"

step icon wrestool --extract --type=group_icon --output="$work/icon.ico" "$exe"
sizes=$(icotool --list "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 64 256 " ] || fail "the icon has the sizes $sizes"
step version wrestool --extract --raw --type=version --output="$work/version.res" "$exe"
strings -n 3 -e l "$work/version.res" >"$work/version.txt"
for field in ProductName "Combat Orvendal" ProductVersion "$version" OriginalFilename \
             combat-orvendal.exe; do
  grep -qxF "$field" "$work/version.txt" || fail "the version resource has no \"$field\""
done

# answer OPTION EXPECTED_FIRST_LINE
answer() {
  (cd "$folder" && bash "$run_on_wine" "$prefix" "$exe" "$1") >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" -eq 0 ] || fail "$1 ended with status $status: $(head -c 300 "$work/err")"
  [ -s "$work/err" ] && fail "$1 wrote to standard error: $(head -c 300 "$work/err")"
  [ "$(head -n 1 "$work/out")" = "$2" ] || fail "$1 began with \"$(head -n 1 "$work/out")\", not \"$2\""
  grep -q $'\r' "$work/out" && fail "$1 wrote CR LF line ends"
}
answer --version "combat-orvendal $version"
answer --help "Usage: combat-orvendal [--help | --version]"

(cd "$folder" && bash "$run_on_wine" "$prefix" "$exe" --bogus) >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "with no display the game ended with status $status, not 1"
expected_error="combat-orvendal: no window could be opened: Windows refused the game a window"
[ "$(cat "$work/err")" = "$expected_error" ] || fail "with no display the game said: $(head -c 300 "$work/err")"

finish "Windows zip: as expected"
