#!/usr/bin/env bash
# Cold start: process start to the first frame of the loading scene drawn
# (headless, --render, on a fresh store), run RUNS times; prints each run in
# the order run and the median in milliseconds. The time is the whole process, so it includes
# the exit after that frame: an upper bound.
#   cold_start.sh MANDAP [RUNS]
set -euo pipefail
mandap=$(realpath "$1") runs=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'frames 1\nexpect scene LoadingScreen\n' >"$work/first_frame.txt"

times=()
for ((i = 0; i < runs; i++)); do
    rm -f "$work"/store.db*
    start=$(date +%s%N)
    "$mandap" --headless --render --store "$work/store.db" --script "$work/first_frame.txt" \
        >/dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
done
for ((i = 0; i < runs; i++)); do
    awk -v n=$((i + 1)) -v us="${times[i]}" 'BEGIN { printf "run %d: %.1f ms\n", n, us / 1000.0 }'
done
printf '%s\n' "${times[@]}" | sort -n | awk '
    { t[NR] = $1 / 1000.0 }
    END {
        m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
        printf "cold start median of %d: %.1f ms\n", NR, m
    }'
