#!/usr/bin/env bash
# scripts/lint finds the same sources in a copy without git (a release tarball) as in the
# repository, fails when it finds none or cannot list them, and checks a file in such a copy.
#   lint_test.sh SOURCE_DIR
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../../support/shell_test.sh"

source_dir=$1

# copy NAME: the sources without their repository and build trees, as a tarball holds them.
copy() {
  mkdir -p "$work/copies/$1"
  tar -C "$source_dir" --exclude=./.git --exclude=./build -cf - . | tar -C "$work/copies/$1" -xf -
  echo "$work/copies/$1"
}

"$source_dir/scripts/lint" --list >"$work/expected" || fail "lint --list fails in the sources"
[ -s "$work/expected" ] || fail "lint --list finds no file in the sources"

# Without git, and with a .git that leads nowhere (a worktree moved away): the same files.
tarball=$(copy tarball)
(cd "$tarball" && scripts/lint --list) >"$work/tarball" || fail "lint --list fails without git"
diff "$work/expected" "$work/tarball" >"$work/diff" || { cat "$work/diff"; fail "without git, lint lists other files (above)"; }
stale=$(copy stale)
echo "gitdir: $work/nowhere" >"$stale/.git"
(cd "$stale" && scripts/lint --list) >"$work/stale" || fail "lint --list fails with a stale .git"
diff -q "$work/expected" "$work/stale" >/dev/null || fail "with a stale .git, lint lists other files"

# A copy that does lint a file, from its own build folder.
(cd "$tarball" && scripts/lint src/command_line.cpp) >"$work/one" 2>&1
status=$?
if [ "$status" -ne 0 ] || ! grep -q '^lint: clean$' "$work/one"; then
  cat "$work/one"
  fail "lint of one file in a copy without git ended with status $status"
fi

# No source at all: a failure, not "clean".
empty=$(copy empty)
rm -rf "$empty/src" "$empty/platform" "$empty/tests" "$empty/bench"
(cd "$empty" && scripts/lint) >"$work/empty" 2>&1 && fail "lint passes a tree without sources"
grep -q 'lint: no file to check' "$work/empty" || fail "lint without sources said: $(cat "$work/empty")"

# A repository whose files cannot be listed: a failure too.
mkdir -p "$work/bin"
cat >"$work/bin/git" <<'STUB'
#!/bin/sh
# A repository that answers to rev-parse and then cannot list its files.
case "$*" in
  *rev-parse*) exit 0 ;;
  *) echo "fatal: index file corrupt" >&2; exit 128 ;;
esac
STUB
chmod +x "$work/bin/git"
(cd "$tarball" && PATH="$work/bin:$PATH" scripts/lint) >"$work/broken" 2>&1 && fail "lint passes when git cannot list the files"
grep -q 'lint: cannot list the sources' "$work/broken" || fail "lint with a broken git said: $(cat "$work/broken")"

finish "lint: finds its files with or without git, and fails without any"
