#!/usr/bin/env bash
# Builds the WebAssembly libraries of the web build from Debian's own source packages, pinned by
# version, into a cache outside the work tree (GP_WEB_CACHE, default ~/.cache/glimmerpop-web).
# A library already built for the same version and patches is kept; nothing is fetched but
# Debian source packages (apt-get source). Prints the prefix the web preset links against.
#   scripts/web-deps.sh            build what is missing
#   scripts/web-deps.sh --check    exit 0 when every library is built, 1 otherwise
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
patches="$here/web-patches"
cache="${GP_WEB_CACHE:-$HOME/.cache/glimmerpop-web}"
prefix="$cache/sysroot"
jobs="${GP_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Debian's emscripten keeps its prebuilt system libraries in a cache only root can write.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then export EM_CACHE="$cache/emcache"; fi

# name  Debian source package=version
GP_WEB_LIBS="zlib=1:1.2.13.dfsg-1
libpng1.6=1.6.39-2+deb12u5
freetype=2.12.1+dfsg-5+deb12u4
pixman=0.42.2-1
cairo=1.16.0-7
libsdl2=2.26.5+dfsg-1
libsdl2-ttf=2.20.1+dfsg-2
libsdl2-mixer=2.6.2+dfsg-2
sqlite3=3.40.1-2+deb12u2
mbedtls=2.28.3-1"

# What a library's build depends on: its version, its build steps, the shared flags and its patches.
stamp_of() {
    local name="$1" pinned="$2"
    { echo "$pinned $GP_WEB_FLAGS"; declare -f "build_${name//[-.]/_}" cmake_static
      cat "$patches/$name"/*.patch 2>/dev/null || true; } | sha256sum | cut -c1-16
}

GP_WEB_FLAGS="-O2"
export CFLAGS="$GP_WEB_FLAGS -I$prefix/include"
export CPPFLAGS="-I$prefix/include"
export LDFLAGS="-L$prefix/lib"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
# emconfigure replaces PKG_CONFIG_LIBDIR with its own sysroot and adds this one.
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
host="--host=wasm32-unknown-emscripten --prefix=$prefix --disable-shared --enable-static"

# Unpacks the Debian source (with Debian's own patches) and applies ours; prints the folder.
unpack() {
    local name="$1" version="$2"
    local upstream="${version#*:}"; upstream="${upstream%-*}"
    local dir="$cache/build/$name"
    rm -rf "$dir"
    ( cd "$cache/src" && ls "${name}_${upstream}"*.dsc >/dev/null 2>&1 ||
        apt-get source -qq --download-only "$name=$version" >&2 ) ||
        { echo "error: apt-get source $name=$version failed (is deb-src enabled? gp_enable_sources in scripts/deps.sh adds it)" >&2; exit 1; }
    local dsc
    dsc="$(ls "$cache/src/${name}_${upstream}"*.dsc | head -n1)"
    # A source whose Debian diff the archive no longer serves unpacks from its pristine tarball.
    if ! dpkg-source --no-check -x "$dsc" "$dir" >/dev/null 2>&1; then
        rm -rf "$dir" && mkdir -p "$dir"
        tar -xf "$(ls "$cache/src/${name}_${upstream}"*.orig.tar.* | head -n1)" -C "$dir" --strip-components=1
    fi
    rm -f "$cache/build/${name}_"*
    for p in "$patches/$name"/*.patch; do
        [ -e "$p" ] || continue
        patch -d "$dir" -p1 --forward --quiet < "$p" >&2
    done
    echo "$dir"
}

build_zlib() {
    cd "$1"
    emconfigure ./configure --static --prefix="$prefix"
    emmake make -j"$jobs" libz.a
    emmake make install-libLTLIBRARIES install-headers 2>/dev/null || emmake make install
}

build_libpng1_6() {
    cd "$1"
    emconfigure ./configure $host --disable-tools --without-binconfigs
    emmake make -j"$jobs" libpng16.la
    emmake make install-libLTLIBRARIES install-pkgconfigDATA install-nodist_pkgincludeHEADERS install-pkgincludeHEADERS \
        install-data-hook 2>/dev/null || emmake make install
}

build_freetype() {
    cd "$1"
    emconfigure ./configure $host --without-harfbuzz --without-brotli --without-bzip2 --without-png --with-zlib=yes
    emmake make -j"$jobs"
    emmake make install
}

build_pixman() {
    cd "$1"
    emconfigure ./configure $host --disable-openmp --disable-loongson-mmi --disable-mmx --disable-sse2 --disable-ssse3 \
        --disable-vmx --disable-arm-simd --disable-arm-neon --disable-arm-iwmmxt --disable-mips-dspr2 --disable-gcc-inline-asm \
        --disable-gtk --disable-libpng --disable-timers
    emmake make -j"$jobs" -C pixman
    emmake make -C pixman install
    emmake make install-pkgconfigDATA
}

build_cairo() {
    cd "$1"
    # cairo 1.16's config.sub predates the emscripten target; Debian's autotools-dev has a current one.
    cp /usr/share/misc/config.sub /usr/share/misc/config.guess build/
    # Single-threaded: wasm without threads has no mutex for cairo to use.
    CFLAGS="$CFLAGS -DCAIRO_NO_MUTEX=1" emconfigure ./configure $host ax_cv_c_float_words_bigendian=no --enable-ft --disable-fc --enable-png --disable-xlib --disable-xcb --disable-xlib-xrender \
        --disable-ps --disable-pdf --disable-svg --disable-script --disable-interpreter --disable-trace --disable-gobject \
        --disable-valgrind --disable-full-testing --disable-gtk-doc --disable-symbol-lookup --disable-egl --disable-glx \
        --disable-wgl --disable-quartz --disable-win32 --disable-os2 --disable-beos --disable-drm --disable-gallium \
        --disable-directfb --disable-vg --disable-cogl --disable-tee --disable-xml --disable-pthread
    # Debian's patches touch configure.ac and Makefile.am; the shipped configure is kept as it is.
    local keep="ACLOCAL=: AUTOMAKE=: AUTOCONF=: AUTOHEADER=:"
    emmake make -j"$jobs" -C src $keep
    emmake make -C src install $keep
    emmake make install-pkgconfigDATA $keep 2>/dev/null || true
}

build_libsdl2() {
    cd "$1"
    emconfigure ./configure $host --disable-pthreads --disable-threads --disable-assembly --disable-cpuinfo \
        --disable-joystick --disable-haptic --disable-sensor --disable-hidapi --disable-video-opengl --disable-video-opengles1
    emmake make -j"$jobs"
    emmake make install
}

# The SDL satellite libraries' Debian sources ship no configure script: CMake builds them.
cmake_static() {
    emcmake cmake -S . -B wasm -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
    cmake --build wasm -j"$jobs"
    cmake --install wasm
}

build_libsdl2_ttf() {
    cd "$1"
    cmake_static -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
}

build_libsdl2_mixer() {
    cd "$1"
    cmake_static -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}

build_sqlite3() {
    cd "$1"
    # The amalgamation is generated with the host's tclsh, then compiled alone.
    command -v tclsh >/dev/null || { echo "error: tclsh is missing (apt-get install tcl)" >&2; exit 1; }
    mkdir -p host && (cd host && ../configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
    emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c host/sqlite3.c -o sqlite3.o
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp host/sqlite3.h host/sqlite3ext.h "$prefix/include/"
}

build_mbedtls() {
    cd "$1"
    emmake make -j"$jobs" -C library CC=emcc AR=emar CFLAGS="-O2 -I../include" libmbedcrypto.a
    cp library/libmbedcrypto.a "$prefix/lib/"
    cp -r include/mbedtls "$prefix/include/"
}

if [ "${1:-}" = "--check" ]; then
    for pinned in $GP_WEB_LIBS; do
        name="${pinned%%=*}"
        [ "$(cat "$cache/stamps/$name" 2>/dev/null)" = "$(stamp_of "$name" "$pinned")" ] || exit 1
    done
    echo "$prefix"
    exit 0
fi

command -v emcc >/dev/null || { echo "error: emcc is missing (apt-get install emscripten)" >&2; exit 1; }
mkdir -p "$cache/src" "$cache/build" "$cache/stamps" "$prefix/include" "$prefix/lib/pkgconfig"

for pinned in $GP_WEB_LIBS; do
    name="${pinned%%=*}"
    version="${pinned#*=}"
    stamp="$(stamp_of "$name" "$pinned")"
    if [ "$(cat "$cache/stamps/$name" 2>/dev/null)" = "$stamp" ]; then continue; fi
    echo "web-deps: building $name $version" >&2
    dir="$(unpack "$name" "$version")"
    log="$cache/build/$name.log"
    set +e
    ( set -e; "build_${name//[-.]/_}" "$dir" ) >"$log" 2>&1
    rc=$?
    set -e
    if [ "$rc" -ne 0 ]; then
        echo "error: building $name failed; the last lines of $log:" >&2
        tail -n 30 "$log" >&2
        exit 1
    fi
    echo "$stamp" > "$cache/stamps/$name"
done
echo "$prefix"
