#!/usr/bin/env bash
# Plays one game script twice, each on a fresh store: as it is, and with calm
# motion stored on before the launch. The two traces must match line for line,
# times included, but for the kind of a screen change: calm, split columns and
# slides are fades (the script's own expect lines are read that way too).
#   calm_traces.sh MANDAP SCRIPT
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

sed -E '/^expect/ s/ (split-cols|slide-in-r) / fade /' "$script" >calm_script.txt
"$mandap" store set CalmMotion bool true --store "$work/calm.db" >/dev/null || exit 1

# A photo the script takes stays in the scratch folder; both runs keep theirs
# under the same name, so their traces name the same file.
export XDG_PICTURES_DIR="$work/Pictures"
"$mandap" --headless --store "$work/default.db" --trace "${args[@]}" --script "$script" \
    >default.txt 2>default.err
rc_default=$?
rm -rf "$XDG_PICTURES_DIR"
"$mandap" --headless --store "$work/calm.db" --trace "${args[@]}" --script calm_script.txt \
    >calm.txt 2>calm.err
rc_calm=$?
if [ "$rc_default" -ne 0 ] || [ "$rc_calm" -ne 0 ]; then
    echo "the script failed: exit $rc_default as it is, $rc_calm calm"
    tail -n 3 default.txt calm.txt
    exit 1
fi

# Trace lines only (a dump's lines carry no time), the screen change's kind
# read as calm motion shows it.
trace() {
    grep -E '^[0-9]+\.[0-9]{3} ' "$1" | sed -E 's/^([0-9.]+ replace [^ ]+) (split-cols|slide-in-r) /\1 fade /'
}
trace default.txt >default.trace
trace calm.txt >calm.trace
if ! diff -u default.trace calm.trace >diff.txt; then
    echo "calm motion changed the game's trace:"
    head -40 diff.txt
    exit 1
fi
changed=$(grep -cE '^[0-9.]+ replace [^ ]+ (split-cols|slide-in-r) ' default.txt)
echo "$(wc -l <default.trace) trace lines alike; $changed screen changes fade when calm"
