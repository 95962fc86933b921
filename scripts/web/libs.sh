#!/usr/bin/env bash
# Builds the libraries the game links, for the browser, from Debian's own source packages:
# SDL2, SDL2_mixer, SDL2_ttf, SDL2_image (its stb backend, which also saves JPEG), pixman,
# libpng, zlib, freetype, pugixml and nlohmann-json. They are fetched through an apt
# configuration of our own under DEPS (the machine's apt sources are only read), built once
# with emscripten into DEPS/prefix, and not again while DEPS/prefix/.built names the same
# versions. Usage: libs.sh DEPS
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
deps="$(mkdir -p "$1" && cd "$1" && pwd)"
prefix="$deps/prefix"
jobs="${BW_WEB_JOBS:-$(nproc)}"
packages=(libsdl2 libsdl2-mixer libsdl2-ttf libsdl2-image pixman libpng1.6 zlib freetype pugixml
  nlohmann-json3)

# --- the sources, through apt with a configuration of our own ----------------------------
mkdir -p "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$deps/src"
python3 "$here/deb_src.py" "$deps/apt/sources.list"
apt_own=(-o "Dir::Etc::SourceList=$deps/apt/sources.list" -o "Dir::Etc::SourceParts=-"
  -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache"
  -o "APT::Sandbox::User=root")
# Read afresh each time (a second or so): the archive's versions decide whether to build again.
# Without the archive, the lists of an earlier run do.
if ! apt-get "${apt_own[@]}" update -qq; then
  echo "web libraries: the archive's source lists could not be read again; using the last ones" >&2
fi
versions="$(for p in "${packages[@]}"; do
  apt-cache "${apt_own[@]}" showsrc "$p" | sed -n 's/^Version: //p' | head -n 1 | sed "s/^/$p /"
done)"
if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$versions" ]; then
  exit 0
fi
rm -rf "$prefix" "$deps/build"
mkdir -p "$prefix" "$deps/build"
cd "$deps/src"
for p in "${packages[@]}"; do
  if ! grep -qsx "Source: $p" "$deps"/src/*.dsc; then
    apt-get "${apt_own[@]}" source --download-only -qq "$p"
  fi
done
# Unpacked with Debian's own patches applied, each into a folder named for its package.
for dsc in "$deps"/src/*.dsc; do
  name="$(sed -n 's/^Source: //p' "$dsc")"
  if [ ! -d "$deps/build/$name/src" ]; then
    mkdir -p "$deps/build/$name"
    dpkg-source --no-check -x "$dsc" "$deps/build/$name/src" >/dev/null
  fi
done

# --- the builds ---------------------------------------------------------------------------
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=""
# Configure scripts run their test programs under node, whose fetch the emscripten runtime would
# take for a browser's.
export NODE_OPTIONS=--no-experimental-fetch
flags="-O2"
cm() { # cm NAME [cmake options...]: configure, build and install one CMake project
  local name="$1"
  shift
  emcmake cmake -S "$deps/build/$name/src" -B "$deps/build/$name/out" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_CXX_FLAGS="$flags" "$@" >"$deps/build/$name.log" 2>&1 &&
    cmake --build "$deps/build/$name/out" -j "$jobs" >>"$deps/build/$name.log" 2>&1 &&
    cmake --install "$deps/build/$name/out" >>"$deps/build/$name.log" 2>&1
}
pixman() {
  cd "$deps/build/pixman/src" &&
    emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared --enable-static --disable-openmp \
    --disable-gtk --disable-libpng --disable-timers --disable-loongson-mmi --disable-mmx \
    --disable-sse2 --disable-ssse3 --disable-vmx --disable-arm-simd --disable-arm-neon \
    --disable-arm-iwmmxt --disable-mips-dspr2 --disable-gcc-inline-asm CFLAGS="$flags" \
    >"$deps/build/pixman.log" 2>&1 &&
    emmake make -C pixman -j "$jobs" install >>"$deps/build/pixman.log" 2>&1 &&
    make install-pkgconfigDATA >>"$deps/build/pixman.log" 2>&1
}
sdl2() {
  cm libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}
run() { # run STEP...: the steps one after another; a failure shows its log
  for step in "$@"; do
    if ! "$step"; then
      echo "web libraries: $step failed; the end of its log:" >&2
      tail -n 30 "$deps"/build/*.log >&2
      return 1
    fi
  done
}
# zlib's CMake file wants Windows resources that Debian's source leaves out: its own configure.
zlib() {
  cd "$deps/build/zlib/src" &&
    CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" >"$deps/build/zlib.log" 2>&1 &&
    emmake make -j "$jobs" install >>"$deps/build/zlib.log" 2>&1
}
libpng() { cm libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF \
  -DZLIB_ROOT="$prefix"; }
freetype() { cm freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"; }
pugixml() { cm pugixml -DPUGIXML_BUILD_TESTS=OFF; }
json() { cm nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON; }
mixer() { cm libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OGG=OFF; }
ttf() { cm libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF; }
image() { cm libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON; }

# Independent chains side by side; SDL2's configure is the longest.
pids=()
(run sdl2 mixer image) & pids+=($!)
(run zlib libpng freetype) & pids+=($!)
(run pixman) & pids+=($!)
(run pugixml json) & pids+=($!)
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
if [ "$failed" -ne 0 ] || ! run ttf; then
  exit 1
fi
# SDL's satellite libraries install no pkg-config files when built static with CMake.
for lib in SDL2_image:sdl2 SDL2_mixer:sdl2 SDL2_ttf:"sdl2 freetype2"; do
  name="${lib%%:*}"
  cat >"$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
Name: $name
Description: $name, built for the browser
Version: 2
Requires: ${lib#*:}
Libs: -L\${prefix}/lib -l$name
Cflags: -I\${prefix}/include/SDL2
PC
done
echo "$versions" >"$prefix/.built"
