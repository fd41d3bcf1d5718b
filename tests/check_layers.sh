#!/usr/bin/env bash
# Fails listing every include that reaches up a layer: engine/ includes only
# the engine, and inside it each library only itself and those below it
# (core < services < scene, which is nodes, actions and runtime together <
# render), where render takes of the scene library only what it hands over to
# be drawn (the draw list, the frame plan, a canvas's pixels, blend funcs);
# app/ the engine and app/; scenes/ those and scenes/; the asset
# generator itself and, of the game, only headers (a scene's layout, a colour
# table: the numbers a picture shares with its scene; the generator links
# nothing of the game, so a header that needs compiled code fails to link
# there); the desktop host everything of the game
# and the generator's drawing style. Tests and benchmarks may include anything.
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -t files < <(find engine app scenes host tools -name '*.cpp' -o -name '*.h')
fi

# The include paths a file of this folder may name, as an extended regex.
allowed() {
    case $1 in
        engine/core/*) echo '^engine/core/' ;;
        engine/services/*) echo '^engine/(core|services)/' ;;
        engine/nodes/* | engine/actions/* | engine/runtime/*)
            echo '^engine/(core|services|nodes|actions|runtime)/' ;;
        engine/render/*)
            echo '^engine/(core|services|render)/|^engine/nodes/(draw_list|frame_plan|canvas_pixels|blend_func)\.h$' ;;
        engine/*) echo '^engine/' ;;
        app/*) echo '^(engine|app)/' ;;
        scenes/*) echo '^(engine|app|scenes)/' ;;
        tools/assetgen/*) echo '^(tools/assetgen/|(app|scenes|engine/core)/.*\.h$)' ;;
        host/*) echo '^(engine|app|scenes|host)/|^tools/assetgen/(style|color|text|fonts|registry)\.h$' ;;
        *) echo '' ;;
    esac
}

# Every include of a file, as LINE:PATH, in both forms: a quoted one, and an
# angle-bracket one that names a folder of this project (<scenes/...> would
# reach a scene as surely as "scenes/..." wherever the folder is on the
# include path).
projectIncludes() {
    grep -n -E '^\s*#\s*include\s*"' "$1" |
        sed -E 's/^([0-9]+):\s*#\s*include\s*"([^"]+)".*/\1:\2/'
    grep -n -E '^\s*#\s*include\s*<(engine|app|scenes|host|tools|tests|bench|fuzz)/' "$1" |
        sed -E 's/^([0-9]+):\s*#\s*include\s*<([^>]+)>.*/\1:\2/'
}

bad=0
for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    rule=$(allowed "$f")
    [ -n "$rule" ] || continue
    while IFS=: read -r line path; do
        if ! [[ $path =~ $rule ]]; then
            echo "$f:$line: includes \"$path\", above its layer"
            bad=1
        fi
    done < <(projectIncludes "$f")
done
[ $bad -eq 0 ] && echo "every include keeps to its layer"
exit $bad
