#!/usr/bin/env bash
# Fails naming every mutable variable of engine/ that lives for the whole
# process outside engine::Context (a function's static, a thread_local, one at
# namespace scope): what the engine keeps belongs to the context, so that
# making a new one starts afresh. The few kept outside are listed below, each
# with its reason; a constant (const, constexpr) is not state and passes.
set -euo pipefail
cd "$1"

# FILE:TEXT of each one allowed, TEXT a fixed piece of its line.
allowed=(
    # The current context itself, and its end at the program's end.
    'engine/core/context.cpp:Context* currentContext'
    'engine/core/context.cpp:static ContextOwner atExit'
    # FreeType is started once and never closed: cairo may drop a face (and
    # call FT_Done_Face) in its own teardown, after every context is gone.
    'engine/services/font.cpp:static FT_Library lib'
    # A 1x1 surface only measured through; nothing is kept in it.
    'engine/services/font.cpp:static cairo_surface_t* surface'
    # Scratch of one call each, kept per thread only to spare an allocation.
    'engine/services/png_file.cpp:thread_local std::unique_ptr<libdeflate_decompressor'
    'engine/render/content_extent.cpp:thread_local std::vector<Span> spans'
    # Written, never read: keeps the compiler from dropping the reads of a warm-up.
    'engine/render/turned_paint.cpp:static std::atomic<uint32_t> sink'
)

mapfile -t files < <(find engine -name '*.cpp' -o -name '*.h' | sort)
# Locals declared static or thread_local, and variables at the start of a line
# (namespace scope), that are not constants or functions.
found=$(grep -nE '^\s*(static|thread_local)\s|^[A-Za-z_][A-Za-z0-9_:<>,*& ]* \**[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])*\s*(=[^=].*|\{[^}]*\})?;\s*$' \
    "${files[@]}" |
    grep -vP ':\s*(static\s+)?(inline\s+)?(constexpr|const(?![^=;*]*\*\s*[A-Za-z_]))\s' |
    grep -vE ':\s*(static_assert|(using|namespace|class|struct|enum|return|template|typedef|friend|extern)\b)' |
    # A function: in a header any "static ... name(", in a source one that
    # does not end as a declaration ("static Random r(1);" is a variable).
    grep -vE '^[^:]*\.h:[0-9]+:\s*static [^=;{(]*\(|^[^:]*\.cpp:[0-9]+:\s*static [^=;{(]*\(.*[^;]\s*$' || true)

status=0
while IFS= read -r hit; do
    [[ -z $hit ]] && continue
    file=${hit%%:*}
    text=${hit#*:*:}
    ok=0
    for a in "${allowed[@]}"; do
        if [[ $file == "${a%%:*}" && $text == *"${a#*:}"* ]]; then ok=1; break; fi
    done
    if ((ok == 0)); then
        echo "process-wide state outside engine::Context: $hit"
        status=1
    fi
done <<<"$found"
exit $status
