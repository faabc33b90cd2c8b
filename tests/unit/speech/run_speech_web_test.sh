#!/usr/bin/env bash
# Runs the page's speech under node and compares what it did to the live region with the lines
# expected; then checks that the page has that region, out of sight and read out politely.
#   run_speech_web_test.sh NODE TEST_JS EXPECTED PAGE_FOLDER
set -uo pipefail
node=$1
test_js=$2
expected=$3
page=$4/index.html
# Node 20 would fetch the .wasm as a URL; without fetch the loader reads it as a file.
if ! got=$("$node" --no-experimental-fetch "$test_js" 2>&1); then
  echo "the test program failed: $got" >&2
  exit 1
fi
if ! diff -u "$expected" <(printf '%s\n' "$got"); then
  echo "the live region was not changed as expected (above: - expected, + got)" >&2
  exit 1
fi
region=$(grep -o '<div id="speech"[^>]*>' "$page")
if [ -z "$region" ] || [[ "$region" != *'aria-live="polite"'* ]] || [[ "$region" != *'position: absolute'* ]]; then
  echo "$page has no live region of id speech, aria-live polite and out of sight: ${region:-none}" >&2
  exit 1
fi
echo "the live region got the texts in order, emptied on cancel and off, kept 16 lines"
