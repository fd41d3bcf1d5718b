#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages
# into PREFIX: the same libraries, at the same versions, as the desktop build.
# scripts/web keys the cache folder on this file's contents, so editing a step
# here rebuilds them all once.
#
# usage: host/web/libraries.sh PREFIX SOURCES-FOLDER
set -euo pipefail

PREFIX=$1
SRC=$2
WORK=$PREFIX.work
JOBS=${MANDAP_WEB_JOBS:-4}
export NODE_PATH=/usr/share/nodejs
# Configure checks run their test programs under Node, whose built-in fetch
# confuses emscripten's loader.
export NODE_OPTIONS=--no-experimental-fetch
mkdir -p "$WORK" "$PREFIX/lib" "$PREFIX/include" "$SRC"

# deb-src is not configured on these machines: a private list and state keep
# the system's own apt configuration untouched.
fetch_sources() {
    local apt_state=$SRC/apt
    mkdir -p "$apt_state/lists/partial"
    if [ ! -f "$apt_state/sources.list" ]; then
        local base suites
        base=$(grep -h -m1 -o 'https\?://[^ ]*debian/\?$' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | head -1 || true)
        base=${base:-http://deb.debian.org/debian}
        echo "deb-src $base bookworm main" > "$apt_state/sources.list"
        echo "deb-src $base bookworm-updates main" >> "$apt_state/sources.list"
        echo "deb-src ${base%/debian*}/debian-security bookworm-security main" >> "$apt_state/sources.list"
        apt-get -qq -o Dir::Etc::SourceList="$apt_state/sources.list" \
            -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$apt_state/lists" update
    fi
    local pkg
    for pkg in "$@"; do
        if ! ls -d "$SRC/$pkg"-*/ >/dev/null 2>&1; then
            # pixman's source exits non-zero on a missing diff, though the
            # original tarball (all the build needs) arrives; the check below
            # decides.
            (cd "$SRC" && apt-get -qq -o Dir::Etc::SourceList="$apt_state/sources.list" \
                -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$apt_state/lists" \
                source "$pkg" >/dev/null 2>&1) || true
            if ! ls -d "$SRC/$pkg"-*/ >/dev/null 2>&1; then
                local orig
                orig=$(ls "$SRC/$pkg"_*.orig.tar.* 2>/dev/null | head -1 || true)
                [ -n "$orig" ] || { echo "web libraries: no source for $pkg" >&2; exit 1; }
                mkdir -p "$SRC/$pkg-orig" && tar -xf "$orig" -C "$SRC/$pkg-orig" --strip-components=1
            fi
        fi
    done
}

# A fresh copy of the unpacked source to build in, so the cached sources stay pristine.
copy_source() {
    local dir
    dir=$(ls -d "$SRC/$1"-*/ | head -1)
    rm -rf "$WORK/$1"
    cp -a "$dir" "$WORK/$1"
    echo "$WORK/$1"
}

CFLAGS_WEB="-O2 -msimd128"
# emconfigure points pkg-config at its own folders, plus this one.
PKG="EM_PKG_CONFIG_PATH=$PREFIX/lib/pkgconfig"

build_zlib() {
    local d; d=$(copy_source zlib)
    (cd "$d" && CFLAGS="$CFLAGS_WEB" emconfigure ./configure --static --prefix="$PREFIX" \
        && emmake make -j"$JOBS" libz.a && emmake make install) >"$WORK/zlib.log" 2>&1
}

build_libpng() {
    local d; d=$(copy_source libpng1.6)
    (cd "$d" && env "$PKG" CFLAGS="$CFLAGS_WEB" CPPFLAGS="-I$PREFIX/include" LDFLAGS="-L$PREFIX/lib" \
        emconfigure ./configure --prefix="$PREFIX" --disable-shared --enable-static \
        --disable-hardware-optimizations --disable-tools \
        && emmake make -j"$JOBS" && emmake make install) >"$WORK/libpng.log" 2>&1
}

build_freetype() {
    local d; d=$(copy_source freetype)
    # Its export-list tool runs during the build, here: made by this machine's
    # compiler first, make takes it as up to date.
    (cd "$d" && env "$PKG" CFLAGS="$CFLAGS_WEB" ZLIB_CFLAGS="-I$PREFIX/include" ZLIB_LIBS="$PREFIX/lib/libz.a" \
        emconfigure ./configure --prefix="$PREFIX" --disable-shared --enable-static \
        --with-zlib=yes --with-png=no --with-bzip2=no --with-harfbuzz=no --with-brotli=no \
        && mkdir -p objs && cc -o objs/apinames src/tools/apinames.c \
        && emmake make -j"$JOBS" && emmake make install) >"$WORK/freetype.log" 2>&1
}

build_pixman() {
    local d; d=$(copy_source pixman)
    (cd "$d" && env "$PKG" CFLAGS="$CFLAGS_WEB" emconfigure ./configure --prefix="$PREFIX" \
        --disable-shared --enable-static --disable-mmx --disable-sse2 --disable-ssse3 \
        --disable-vmx --disable-arm-simd --disable-arm-neon --disable-arm-iwmmxt \
        --disable-arm-iwmmxt2 --disable-mips-dspr2 --disable-loongson-mmi --disable-openmp \
        --disable-gtk --disable-libpng --disable-timers \
        && emmake make -j"$JOBS" -C pixman && emmake make -C pixman install \
        && mkdir -p "$PREFIX/lib/pkgconfig" && cp pixman-1.pc "$PREFIX/lib/pkgconfig/") \
        >"$WORK/pixman.log" 2>&1
}

build_cairo() {
    local d; d=$(copy_source cairo)
    local pix; pix=$(ls -d "$SRC"/pixman-*/ | head -1)
    (cd "$d" && cp "$pix/config.sub" "$pix/config.guess" build/ \
        && touch aclocal.m4 && touch configure config.h.in && find . -name Makefile.in -exec touch {} + \
        && env "$PKG" ax_cv_c_float_words_bigendian=no \
        CFLAGS="$CFLAGS_WEB -DCAIRO_NO_MUTEX=1" CPPFLAGS="-I$PREFIX/include" LDFLAGS="-L$PREFIX/lib" \
        emconfigure ./configure --prefix="$PREFIX" --disable-shared --enable-static \
        --disable-xlib --disable-xcb --disable-xlib-xrender --disable-fc --disable-pdf \
        --disable-ps --disable-svg --disable-script --disable-gobject --disable-pthread \
        --disable-gl --disable-interpreter --disable-trace --enable-ft --enable-png \
        --disable-valgrind --disable-full-testing \
        && emmake make -j"$JOBS" -C src && emmake make -C src install \
        && mkdir -p "$PREFIX/lib/pkgconfig" && cp src/cairo.pc "$PREFIX/lib/pkgconfig/" 2>/dev/null || true) \
        >"$WORK/cairo.log" 2>&1
    [ -f "$PREFIX/lib/libcairo.a" ]
}

build_sqlite() {
    local d; d=$(copy_source sqlite3)
    (cd "$d" && mkdir -p host && cd host && ../configure >/dev/null && make sqlite3.c \
        && emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o \
        && emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o \
        && cp sqlite3.h sqlite3ext.h "$PREFIX/include/") >"$WORK/sqlite.log" 2>&1
}

build_libdeflate() {
    local d; d=$(copy_source libdeflate)
    (cd "$d" && emmake make -j"$JOBS" libdeflate.a CC=emcc AR=emar CFLAGS="$CFLAGS_WEB" \
        && cp libdeflate.a "$PREFIX/lib/" && cp libdeflate.h "$PREFIX/include/") \
        >"$WORK/libdeflate.log" 2>&1
}

build_pugixml() {
    local d; d=$(copy_source pugixml)
    (cd "$d" && emcmake cmake -S . -B web -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-O2" \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF \
        && cmake --build web -j"$JOBS" && cmake --install web) >"$WORK/pugixml.log" 2>&1
}

build_sdl2() {
    local d; d=$(copy_source libsdl2)
    (cd "$d" && emcmake cmake -S . -B web -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="-O2" \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DSDL_THREADS=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON \
        -DSDL_TEST=OFF \
        && cmake --build web -j"$JOBS" && cmake --install web) >"$WORK/sdl2.log" 2>&1
}

build_sdl2_mixer() {
    local d; d=$(copy_source libsdl2-mixer)
    (cd "$d" && emcmake cmake -S . -B web -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="-O2" \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
        -DSDL2MIXER_VENDORED=ON -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF \
        && cmake --build web -j"$JOBS" && cmake --install web) >"$WORK/sdl2_mixer.log" 2>&1
}

# The sound encoder, for the asset generator when it runs in the page.
build_lame() {
    local d; d=$(copy_source lame)
    (cd "$d" && CFLAGS="$CFLAGS_WEB" emconfigure ./configure --prefix="$PREFIX" --disable-shared \
        --enable-static --disable-frontend --disable-decoder --disable-gtktest \
        && emmake make -j"$JOBS" -C libmp3lame && emmake make -C libmp3lame install \
        && emmake make -C include install) >"$WORK/lame.log" 2>&1
}

run() {
    local step
    for step in "$@"; do
        # A step done in an earlier, interrupted run of the same recipe stays done.
        [ -f "$PREFIX/.built-$step" ] && continue
        echo "web libraries: $step"
        "build_$step" && touch "$PREFIX/.built-$step" || { echo "web libraries: $step failed, see $WORK/$step.log" >&2; tail -30 "$WORK/$step.log" >&2; return 1; }
    done
}

fetch_sources zlib libpng1.6 freetype pixman cairo sqlite3 libdeflate pugixml libsdl2 libsdl2-mixer lame

# Three independent chains side by side: their time is mostly serial
# configure checks, so running them together is what shortens the build.
run zlib libpng freetype pixman cairo & a=$!
run sdl2 sdl2_mixer & b=$!
run sqlite libdeflate pugixml lame & c=$!
status=0
wait $a || status=1
wait $b || status=1
wait $c || status=1
[ $status -eq 0 ] || exit 1
rm -rf "$WORK"
echo "web libraries: done in $PREFIX"
