#!/usr/bin/env bash
# Builds FreeType from Debian's source package with the fuzz build's own
# instrumentation, so libFuzzer sees the coverage of the font parsers too (the
# system's library is blind to it). Built once into a cache outside any build
# tree and reused until this recipe (this file, the compiler) changes.
#   build_freetype.sh CC CACHE_ROOT
# Prints the install prefix (include/freetype2, lib/libfreetype.a) on
# standard output; everything else goes to standard error. Exits non-zero when
# the source cannot be fetched or built, and the caller falls back to the
# system's FreeType.
set -euo pipefail
cc=$1 root=$2

flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
key=$( { cat "$0"; "$cc" --version; echo "$flags"; } | sha256sum | cut -c1-16)
prefix=$root/freetype-fuzz-$key
if [ -f "$prefix/lib/libfreetype.a" ] && [ -f "$prefix/include/freetype2/ft2build.h" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$root"
work=$(mktemp -d "$root/.freetype-build-XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "freetype: building an instrumented FreeType once into $prefix" >&2

# The machine's package sources as source lists of our own, so the system's
# apt configuration is left as it is.
apt_dir=$work/apt
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$apt_dir/sources.list"
done
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/parts/$(basename "$sources")"
done
apt=(apt-get -q -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/parts" -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
"${apt[@]}" update >&2
mkdir -p "$work/src"
(cd "$work/src" && "${apt[@]}" source --download-only freetype >&2)
dsc=$(ls "$work"/src/freetype_*.dsc 2>/dev/null | head -n 1 || true)
orig=$(ls "$work"/src/freetype_*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n 1 || true)
if [ -n "$dsc" ] && command -v dpkg-source >/dev/null; then
    (cd "$work/src" && dpkg-source -x "$dsc" freetype >&2)
elif [ -n "$orig" ]; then
    echo "freetype: no dpkg-source; building the upstream tarball without Debian's patches" >&2
    mkdir -p "$work/src/freetype"
    tar -xf "$orig" -C "$work/src/freetype" --strip-components=1
else
    echo "freetype: the source package did not arrive" >&2
    exit 1
fi

cd "$work/src/freetype"
./configure -q CC="$cc" CFLAGS="$flags" LDFLAGS="-fsanitize=address,undefined" \
    --prefix="$work/prefix" --disable-shared --enable-static --with-zlib=yes \
    --with-png=no --with-bzip2=no --with-harfbuzz=no --with-brotli=no --with-librsvg=no >&2
make -j "$(nproc)" >&2
make install >&2
# Into place at once; another build that got there first wins.
mv -T "$work/prefix" "$prefix" 2>/dev/null || [ -f "$prefix/lib/libfreetype.a" ]
echo "$prefix"
