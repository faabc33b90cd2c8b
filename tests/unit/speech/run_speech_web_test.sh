#!/usr/bin/env bash
# Runs the page's speech under node and compares what it did to the live region with the lines
# expected.
#   run_speech_web_test.sh NODE TEST_JS EXPECTED
set -uo pipefail
node=$1
test_js=$2
expected=$3
# Node 20 would fetch the .wasm as a URL; without fetch the loader reads it as a file.
if ! got=$("$node" --no-experimental-fetch "$test_js" 2>&1); then
  echo "the test program failed: $got" >&2
  exit 1
fi
if ! diff -u "$expected" <(printf '%s\n' "$got"); then
  echo "the live region was not changed as expected (above: - expected, + got)" >&2
  exit 1
fi
echo "the live region got the texts in order, emptied on cancel and off, kept 16 lines"
