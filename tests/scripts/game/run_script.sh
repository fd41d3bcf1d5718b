#!/usr/bin/env bash
# Plays one game script headless on a fresh store, in a scratch folder (where
# its shots land); the script's own `expect` lines are the checks, so the exit
# code is the verdict, and a picture, sound, particle file or font the game
# could not use fails the run too (the game plays on with a stand-in). A comment line "# args: --size 1136x640" in the script
# passes more arguments to mandap.
#   run_script.sh MANDAP SCRIPT
set -u
mandap=$(realpath "$1") script=$(realpath "$2")

args=()
while read -r line; do
    # shellcheck disable=SC2206 # the words of the header are the arguments
    args+=(${line#"# args:"})
done < <(grep -E '^# args:' "$script")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work" || exit 1
# A photo the script takes lands here, never in the real pictures folder.
export XDG_PICTURES_DIR="$work/Pictures"
"$mandap" --headless --store "$work/store.db" --trace "${args[@]}" --script "$script" \
    >trace.txt 2>stderr.txt
rc=$?
# The engine's words for such a file, as engine/core/asset_faults.cpp lists them.
faults=$(grep -E '^(picture |sound |music unreadable|particles |font[ :])' stderr.txt)
if [ -n "$faults" ]; then
    echo "a file the game named could not be used:"
    echo "$faults"
    [ "$rc" -eq 0 ] && rc=1
fi
if [ "$rc" -ne 0 ]; then
    echo "mandap exited $rc"
    echo "--- trace"; cat trace.txt
    echo "--- stderr"; cat stderr.txt
fi
exit "$rc"
