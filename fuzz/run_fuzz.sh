#!/usr/bin/env bash
# Runs one fuzz target over its corpus in the repository, then fresh inputs.
# New inputs go to a scratch folder, never into the repository's corpus; an
# input that breaks the target is kept in ARTIFACTS as crash-* (or leak-*,
# timeout-*) to be added to the corpus once mended.
# Usage: run_fuzz.sh TARGET CORPUS ARTIFACTS [libFuzzer flags...]
set -euo pipefail
target=$1 corpus=$2 artifacts=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$target" -artifact_prefix="$artifacts/" -print_final_stats=1 "$@" "$scratch" "$corpus"
