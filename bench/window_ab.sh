#!/usr/bin/env bash
# Two builds' idle figures in the same minutes: runs bench/window_idle.sh for
# build A and build B in turn, RUNS times each (A first, then B first, and so
# on), and prints each build's runs and median. On a machine shared with others
# one run's figure moves by the best part of a point, and more from hour to
# hour, so a change is judged against the build before it run alongside.
#
#   bench/window_ab.sh BUILD_A BUILD_B [--runs N] [any window_idle.sh option]
#
# RUNS defaults to 6; the state defaults to the title. Pin it as the single
# script is pinned (taskset -c 10-13 bench/window_ab.sh ...).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: window_ab.sh BUILD_A BUILD_B [--runs N] [options]" >&2; exit 2; }
a=$1 b=$2
shift 2
runs=6
options=()
while [ $# -gt 0 ]; do
    case "$1" in
        --runs)
            [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "window_ab.sh: --runs needs a count" >&2; exit 2; }
            runs=$2
            shift 2
            ;;
        *) options+=("$1"); shift ;;
    esac
done
printf '%s\n' "${options[@]+"${options[@]}"}" | grep -qx -- --only || options+=(--only title)
for build in "$a" "$b"; do
    [ -x "$build/mandap" ] || { echo "window_ab.sh: no $build/mandap" >&2; exit 2; }
done

# One run's share of a core, the number alone.
share() {
    "$here/window_idle.sh" "$1" "${options[@]}" | awk '/% of a core/ {print $(NF - 4)}' | tail -1
}

median() {
    tr ' ' '\n' | grep . | sort -n | awk '{v[NR] = $1} END {
        if (NR == 0) { print "none"; exit }
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ra="" rb=""
for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
        ra="$ra $(share "$a")"
        rb="$rb $(share "$b")"
    else
        rb="$rb $(share "$b")"
        ra="$ra $(share "$a")"
    fi
done
echo "A $a:$ra %  median $(echo "$ra" | median) %"
echo "B $b:$rb %  median $(echo "$rb" | median) %"
