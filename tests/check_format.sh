#!/usr/bin/env bash
# Fails listing every tracked C++ source that clang-format would change.
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc')
else
    mapfile -t files < <(find engine app scenes host tools tests bench \
        -name '*.cpp' -o -name '*.h' 2>/dev/null)
fi
bad=0
for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    if ! clang-format --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then
        echo "not formatted: $f  (run: clang-format -i $f)"
        bad=1
    fi
done
[ $bad -eq 0 ] && echo "all ${#files[@]} sources formatted"
exit $bad
