#!/usr/bin/env bash
# Random play on a fresh store: mandap's summary line on success, its fault
# and the last of what it said on failure.
#   monkey.sh MANDAP SEED EVENTS [MORE MANDAP ARGUMENTS]
set -u
mandap=$(realpath "$1") seed=$2 events=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The camera of the dress-ups is tapped too: its photos stay in the scratch folder.
export XDG_PICTURES_DIR="$work/Pictures"
"$mandap" --headless --store "$work/store.db" --seed "$seed" --monkey "$events" "$@" \
    >"$work/out.txt" 2>"$work/err.txt"
rc=$?
cat "$work/out.txt"
if [ "$rc" -ne 0 ]; then
    echo "mandap exited $rc"
    tail -n 40 "$work/err.txt"
fi
exit "$rc"
