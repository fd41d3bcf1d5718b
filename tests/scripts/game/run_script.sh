#!/usr/bin/env bash
# Plays one game script headless on a fresh store, in a scratch folder (where
# its shots land), and checks the exit code and the trace.
#   run_script.sh MANDAP SCRIPT [--arg ARG]... [--want LINE]... [--never LINE]...
#                 [--count N LINE]... [--contains TEXT]... [--shot FILE]...
# --arg passes ARG on to mandap (--size 1136x640 is two of them). LINE is
# matched against each trace line without its time stamp; --count wants it
# exactly N times. TEXT is looked for anywhere in the output, so it can find
# a line that `dump tree` printed.
set -u
mandap=$(realpath "$1") script=$(realpath "$2")
shift 2

args=()
checks=()
while [ $# -gt 0 ]; do
    case $1 in
        --arg) args+=("$2"); shift 2 ;;
        --want | --never | --contains | --shot) checks+=("$1" "$2"); shift 2 ;;
        --count) checks+=("$1" "$2" "$3"); shift 3 ;;
        *) echo "run_script.sh: unknown check $1"; exit 2 ;;
    esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work" || exit 1
"$mandap" --headless --store "$work/store.db" --trace "${args[@]}" --script "$script" \
    >trace.txt 2>stderr.txt
rc=$?
failed=0
if [ "$rc" -ne 0 ]; then
    echo "mandap exited $rc"
    failed=1
fi

# Trace lines without the time: "5.083 scene Main_Screen" -> "scene Main_Screen".
cut -d' ' -f2- trace.txt >events.txt
set -- "${checks[@]}"
while [ $# -gt 0 ]; do
    case $1 in
        --want)
            grep -qxF -- "$2" events.txt || { echo "missing from the trace: $2"; failed=1; }
            shift 2 ;;
        --never)
            if grep -qxF -- "$2" events.txt; then echo "in the trace but must not be: $2"; failed=1; fi
            shift 2 ;;
        --count)
            n=$(grep -cxF -- "$3" events.txt)
            [ "$n" -eq "$2" ] || { echo "in the trace $n times, wanted $2: $3"; failed=1; }
            shift 3 ;;
        --contains)
            grep -qF -- "$2" trace.txt || { echo "not in the output: $2"; failed=1; }
            shift 2 ;;
        --shot)
            head -c 8 "$2" 2>/dev/null | grep -q PNG || { echo "no PNG shot: $2"; failed=1; }
            shift 2 ;;
    esac
done

if [ "$failed" -ne 0 ]; then
    echo "--- trace"; cat trace.txt
    echo "--- stderr"; cat stderr.txt
fi
exit "$failed"
