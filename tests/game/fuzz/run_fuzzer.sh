#!/usr/bin/env bash
# Runs the fuzz target for a bounded number of runs, starting from the committed corpus.
# New inputs go to a scratch folder, so the corpus in the repository stays as committed;
# an input that breaks a rule or crashes is kept beside the build as crash-* and printed.
#   run_fuzzer.sh FUZZER CORPUS_DIR RUNS
set -uo pipefail
fuzzer=$1
corpus=$2
runs=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$fuzzer" -runs="$runs" -seed=1 -max_len=512 -timeout=10 -print_final_stats=1 \
          -artifact_prefix="$(dirname "$fuzzer")/" "$scratch" "$corpus"
status=$?
if [ "$status" -ne 0 ]; then
  for artifact in "$(dirname "$fuzzer")"/crash-* "$(dirname "$fuzzer")"/timeout-*; do
    [ -f "$artifact" ] && { echo "failing input $artifact:"; od -A d -t u1 "$artifact" | head -20; }
  done
fi
exit "$status"
