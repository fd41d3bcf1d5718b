#!/usr/bin/env bash
# Resident memory of two runs of the release build, headless with drawing: the
# tour of every scene (tests/scripts/tour.txt) and a seeded random run of
# EVENTS events. Each starts on a fresh store in a folder of its own. The
# resident size is read from /proc every INTERVAL seconds while it runs.
# Printed for each run, in MB:
#   peak     the highest resident size (the kernel's high-water mark)
#   steady   the median over the second half of the run
#   first    the highest in the first tenth of the run, last the highest in
#            the last tenth; growth is last minus first
# and from the run's memory log (mandap --memory-log: the resident size a
# frame after each scene came in and the one before went), the level memory
# returns to, free of the peaks of fades and of which scenes a tenth happened
# to visit:
#   arrive1  the median of those levels in the first tenth of the run (by
#   arriveN  frames), and in the last tenth
#   same     for each scene that came in during both tenths, its median level
#            in the last minus in the first; the median of those
# A benchmark, not a test: nothing fails on a figure.
#   memory.sh [BUILD_DIR] [EVENTS] [INTERVAL] [SEED]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$here/build/release}") events=${2:-1000000} interval=${3:-0.05}
seed=${4:-7}
mandap=$build/mandap
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# medians: "GROUP VALUE" lines in, "GROUP MEDIAN" lines out.
medians() {
    sort -k1,1 -k2,2n | awk '
        function flush() { if (n) print group, (n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2) }
        $1 != group { flush(); group = $1; n = 0 }
        { v[++n] = $2 }
        END { flush() }'
}

# settledLevels LOG: "arrive1 arriveN same" in MB from a memory log.
settledLevels() {
    local end groups arrive1 arriveN same
    end=$(awk '$1 == "frame" { f = $2 } END { print f + 0 }' "$1" 2>/dev/null || echo 0)
    # The median level of the first (1) and last (N) tenth, of every scene (*)
    # and of each scene on its own.
    groups=$(awk -v end="$end" '
        {
            delete v
            for (i = 1; i < NF; i += 2) v[$i] = $(i + 1)
            if (!("rss" in v)) next
            t = v["frame"] <= end / 10 ? "1" : v["frame"] >= end - end / 10 ? "N" : ""
            if (t == "") next
            print t ":*", v["rss"]
            print t ":" v["scene"], v["rss"]
        }' "$1" 2>/dev/null | medians)
    arrive1=$(echo "$groups" | awk '$1 == "1:*" { printf "%.1f", $2 / 1024 }')
    arriveN=$(echo "$groups" | awk '$1 == "N:*" { printf "%.1f", $2 / 1024 }')
    same=$(echo "$groups" | awk '
        { split($1, k, ":") }
        k[2] != "*" { level[k[1], k[2]] = $2; if (k[1] == "1") seen[k[2]] = 1 }
        END { for (s in seen) if (("N", s) in level) print "d", level["N", s] - level["1", s] }' |
        medians | awk '{ printf "%+.1f", $2 / 1024 }')
    printf '%7s %7s %7s' "${arrive1:--}" "${arriveN:--}" "${same:--}"
}

# measure LABEL ARGS...: one run, its samples in $work/samples (kB a line).
measure() {
    local label=$1 pid status hwm=0 line
    shift
    mkdir -p "$work/$label"
    : >"$work/samples"
    (cd "$work/$label" && exec "$mandap" --headless --render --store "$work/$label/store.db" \
        --assets "$build/assets" --memory-log "$work/$label/memory.log" "$@" >"$work/out" \
        2>"$work/err") &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        while read -r line; do
            case $line in
                VmRSS:*) set -- $line && echo "$2" >>"$work/samples" ;;
                VmHWM:*) set -- $line && hwm=$2 ;;
            esac
        done <"/proc/$pid/status" 2>/dev/null || true
        sleep "$interval"
    done
    status=0
    wait "$pid" || status=$?
    if [ "$status" != 0 ]; then
        echo "memory.sh: $label exited with $status:" >&2
        tail -n 5 "$work/err" "$work/out" >&2
    fi
    local half steady
    half=$(($(wc -l <"$work/samples") / 2))
    steady=$(tail -n "$((half > 0 ? half : 1))" "$work/samples" | sort -n |
        awk '{ s[NR] = $1 } END { print NR ? s[int((NR + 1) / 2)] : 0 }')
    local settled
    settled=$(settledLevels "$work/$label/memory.log")
    awk -v label="$label" -v hwm="$hwm" -v steady="$steady" -v settled="$settled" '
        { s[NR] = $1 }
        END {
            n = NR; if (n == 0) { printf "%-22s no samples\n", label; exit }
            tenth = int(n / 10); if (tenth < 1) tenth = 1
            first = 0; last = 0; peak = hwm
            for (i = 1; i <= tenth; i++) if (s[i] > first) first = s[i]
            for (i = n - tenth + 1; i <= n; i++) if (s[i] > last) last = s[i]
            for (i = 1; i <= n; i++) if (s[i] > peak) peak = s[i]
            printf "%-22s %7.1f %7.1f %7.1f %7.1f %+7.1f %7d %s\n", label, peak / 1024,
                   steady / 1024, first / 1024, last / 1024, (last - first) / 1024, n, settled
        }' "$work/samples"
    # The random run's summary (events, frames, scenes visited), for the record.
    grep '^monkey:' "$work/out" | cut -c1-120 | sed 's/^/    /' || true
}

printf '%-22s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n' run peak steady first last growth samples \
    arrive1 arriveN same
measure tour --script "$here/tests/scripts/tour.txt"
measure "monkey-$events-seed$seed" --monkey "$events" --seed "$seed"
