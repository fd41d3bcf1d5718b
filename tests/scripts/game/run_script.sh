#!/usr/bin/env bash
# Plays one game script headless on a fresh store, in a scratch folder (where
# its shots land), and checks the exit code and the trace.
#   run_script.sh MANDAP SCRIPT [--want LINE]... [--never LINE]... [--shot FILE]...
# LINE is matched against each trace line without its time stamp.
set -u
mandap=$(realpath "$1") script=$(realpath "$2")
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work" || exit 1
"$mandap" --headless --store "$work/store.db" --trace --script "$script" >trace.txt 2>stderr.txt
rc=$?
failed=0
if [ "$rc" -ne 0 ]; then
    echo "mandap exited $rc"
    failed=1
fi

# Trace lines without the time: "5.083 scene Main_Screen" -> "scene Main_Screen".
cut -d' ' -f2- trace.txt >events.txt
while [ $# -gt 0 ]; do
    case $1 in
        --want)
            grep -qxF -- "$2" events.txt || { echo "missing from the trace: $2"; failed=1; } ;;
        --never)
            if grep -qxF -- "$2" events.txt; then echo "in the trace but must not be: $2"; failed=1; fi ;;
        --shot)
            head -c 8 "$2" 2>/dev/null | grep -q PNG || { echo "no PNG shot: $2"; failed=1; } ;;
        *)
            echo "run_script.sh: unknown check $1"; exit 2 ;;
    esac
    shift 2
done

if [ "$failed" -ne 0 ]; then
    echo "--- trace"; cat trace.txt
    echo "--- stderr"; cat stderr.txt
fi
exit "$failed"
