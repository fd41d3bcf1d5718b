#!/usr/bin/env bash
# Cold start: from just before the process starts to the first frame of the
# loading scene drawn (headless, --render), run RUNS times on a fresh store,
# then RUNS times on an existing store (the one a first run left, as a
# returning player has). Prints each run in the order run and each variant's
# median in milliseconds. mandap reports the wall clock at its first drawn
# frame (MANDAP_FIRST_FRAME_CLOCK), so the exit after it is not counted.
#   cold_start.sh MANDAP [RUNS]
set -euo pipefail
mandap=$(realpath "$1") runs=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'frames 1\nexpect scene LoadingScreen\n' >"$work/first_frame.txt"

# measure LABEL KEEP_STORE: RUNS timed starts; the store is removed before each
# unless KEEP_STORE is 1.
measure() {
    local label=$1 keep=$2 times=() i start drawn
    for ((i = 0; i < runs; i++)); do
        [ "$keep" = 1 ] || rm -f "$work"/store.db*
        start=${EPOCHREALTIME/./}
        MANDAP_FIRST_FRAME_CLOCK=1 "$mandap" --headless --render --store "$work/store.db" \
            --script "$work/first_frame.txt" >/dev/null 2>"$work/err"
        drawn=$(sed -n 's/^first frame drawn at \([0-9]*\) ns$/\1/p' "$work/err")
        if [ -z "$drawn" ]; then
            echo "cold_start.sh: mandap did not report its first frame:" >&2
            cat "$work/err" >&2
            exit 1
        fi
        times+=($((drawn / 1000 - start)))
    done
    for ((i = 0; i < runs; i++)); do
        awk -v l="$label" -v n=$((i + 1)) -v us="${times[i]}" \
            'BEGIN { printf "%s run %d: %.1f ms\n", l, n, us / 1000.0 }'
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v l="$label" '
        { t[NR] = $1 / 1000.0 }
        END {
            m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
            printf "cold start (%s) median of %d: %.1f ms\n", l, NR, m
        }'
}

measure "fresh store" 0
# The last fresh run left its store behind: every start from here finds one.
measure "existing store" 1
