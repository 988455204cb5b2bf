# tools/debian-libs.sh: what tools/web/build-libs and tools/windows/build-libs share, sourced by both:
# the Debian source packages the libraries are built from, the cached prefix named after their
# versions, fetching and unpacking the sources, and the recipes that only differ by compiler.
#
# A script that sources this sets `cache`, `recipe` and `toolchain` (one line naming its compiler),
# calls debian_libs_start, sets `cc`, `cxx` and `ar` (and `cmake_cross`, the command that configures a
# CMake project for its target), defines build_sdl2, and ends with debian_libs_build.

debian_libs_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The source packages, each at the version the prefix is named after.
sources=(
  libsdl2=2.26.5+dfsg-1
  zlib=1:1.2.13.dfsg-1
  libpng1.6=1.6.39-2+deb12u5
  libwebp=1.2.4-0.2+deb12u1
  libsdl2-image=2.6.3+dfsg-1
  freetype=2.12.1+dfsg-5+deb12u4
  libsdl2-ttf=2.20.1+dfsg-2
  libsdl2-mixer=2.6.2+dfsg-2
  sqlite3=3.40.1-2+deb12u2
  tinyxml2=9.0.0+dfsg-3.1
  sqlitecpp=3.2.1-1
)
sqlite_flags=()      # what SQLite's amalgamation is compiled with, besides -Oz
sqlitecpp_flags=()   # and its C++ wrapper
webp_simd=()         # libwebp's pixel routines for the target's vector unit (dsp/*_sse2.c), where it has one

# Names the prefix after the versions, the recipe and the compiler; prints it and exits when it is
# complete already. Otherwise empties the work folder, sends the output to the log (3 and 4 keep
# the caller's stderr and stdout) and sets `prefix`, `work`, `log` and `jobs`.
debian_libs_start() {
  local name=$1   # what the libraries are for, in the messages
  key=$( (printf '%s\n' "${sources[@]}"; echo "recipe $recipe"; echo "$toolchain") | sha1sum | cut -c1-12)
  prefix=$cache/libs-$key
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
  jobs=${QUIBO_LIBS_JOBS:-${QUIBO_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}}
  work=$cache/work-$key
  log=$cache/build-$key.log
  rm -rf "$work" "$prefix"
  mkdir -p "$work/src" "$prefix/include" "$prefix/lib" "$cache/apt"
  echo "Building $name into $prefix (log: $log)" >&2
  exec 3>&2 4>&1 2>>"$log" >>"$log"
  # Any other command that fails stops the build, and says so on the terminal too (with set -E).
  trap 'status=$?; trap - ERR; fail "stopped (status $status) at line $LINENO: $BASH_COMMAND"' ERR
}

fail() { echo "$(basename "$0"): $*; see $log" >&3; exit 1; }

# The sources, with a private apt configuration (the machine's own archives, with deb-src, from
# either layout of its apt set-up: see tools/web/apt-sources), so the system's apt set-up is left as
# it is. QUIBO_APT_DIR names another apt set-up to read than /etc/apt.
fetch() {
  local apt=$cache/apt
  mkdir -p "$apt/lists/partial" "$apt/archives/partial"
  rm -rf "$apt/etc"
  "$debian_libs_tools/web/apt-sources" "${QUIBO_APT_DIR:-/etc/apt}" "$apt/etc" 2>&3 ||
    fail "cannot find the machine's apt archives to fetch the sources from"
  local opts=(-o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt" -o Dir::Etc::SourceList=/dev/null
              -o Dir::Etc::SourceParts="$apt/etc" -o Debug::NoLocking=1)
  apt-get "${opts[@]}" update -qq || fail "cannot read the source lists"
  mkdir -p "$cache/sources"
  (cd "$cache/sources" && apt-get "${opts[@]}" source --download-only -qq "${sources[@]}") ||
    fail "cannot fetch the source packages"
  local s name version dsc
  for s in "${sources[@]}"; do
    name=${s%%=*}; version=${s#*=}; version=${version#*:}
    dsc=$cache/sources/${name}_${version}.dsc
    dpkg-source --no-check -x "$dsc" "$work/src/$name" >/dev/null || fail "cannot unpack $dsc"
  done
}

cmake_build() {  # cmake_build <source> <build> <cmake args...>
  local src=$1 build=$2; shift 2
  "${cmake_cross[@]}" -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" &&
    cmake --build "$build" -j"$jobs" && cmake --install "$build"
}

compile() {  # compile <library name> <flags...> -- <sources...>: objects into lib<name>.a
  # (-O2, or a later -Oz among the flags: SQLite and the XML and SQL wrappers, which no frame waits for)
  local name=$1; shift
  local flags=() objects=() f
  while [ "$1" != -- ]; do flags+=("$1"); shift; done
  shift
  mkdir -p "$work/obj/$name"
  for f in "$@"; do
    local o=$work/obj/$name/$(basename "${f%.*}").o compiler=$cc
    [ "${f##*.}" = cpp ] && compiler=$cxx
    $compiler -O2 "${flags[@]}" -c "$f" -o "$o" || return 1
    objects+=("$o")
  done
  $ar rcs "$prefix/lib/lib$name.a" "${objects[@]}"
}

build_zlib() {
  local z=$work/src/zlib
  compile z -DHAVE_UNISTD_H -DHAVE_STDARG_H -- "$z"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c &&
    cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
}

build_png() {
  local p=$work/src/libpng1.6
  cp "$p/scripts/pnglibconf.h.prebuilt" "$p/pnglibconf.h"
  compile png16 -I"$prefix/include" -DPNG_ARM_NEON_OPT=0 -- \
    "$p"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c &&
    cp "$p/png.h" "$p/pngconf.h" "$p/pnglibconf.h" "$prefix/include/"
}

# The decoder alone (the game's art is lossless WebP where it is WebP): its own files, the plain-C
# pixel routines (and the vector ones the script names) and the bit readers; the encoder and the
# animation container stay out.
build_webp() {
  local w=$work/src/libwebp/src
  compile webp -I"$w/.." -- "$w"/dec/*.c \
    "$w"/dsp/{alpha_processing,cpu,dec,dec_clip_tables,filters,lossless,rescaler,upsampling,yuv}.c \
    "${webp_simd[@]/#/$w/dsp/}" \
    "$w"/utils/{bit_reader,color_cache,filters,huffman,quant_levels_dec,random,rescaler,thread}_utils.c "$w/utils/utils.c" &&
    mkdir -p "$prefix/include/webp" && cp "$w"/webp/{decode,types}.h "$prefix/include/webp/"
}

# The modules a TrueType font needs (its driver and tables, the auto-hinter, the anti-aliased
# renderer): the Type 1, CFF, bitmap-font and signed-distance modules and the PostScript glyph names
# stay out (they were 90 kB of the page's .wasm gzipped).
build_freetype() {
  printf 'FT_USE_MODULE( FT_Module_Class, autofit_module_class )\nFT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )\nFT_USE_MODULE( FT_Module_Class, sfnt_module_class )\nFT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )\n' \
    > "$work/src/freetype/include/freetype/config/ftmodule.h"
  cmake_build "$work/src/freetype" "$work/build/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

# The source package is the full tree: the amalgamation is made natively, then compiled for the target.
build_sqlite() {
  local s=$work/src/sqlite3 native=$work/build/sqlite-native
  mkdir -p "$native"
  (cd "$native" && "$s/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c) &&
    compile sqlite3 -Oz -DSQLITE_OMIT_LOAD_EXTENSION "${sqlite_flags[@]}" -- "$native/sqlite3.c" &&
    cp "$native/sqlite3.h" "$native/sqlite3ext.h" "$prefix/include/"
}

build_tinyxml2() {
  local t=$work/src/tinyxml2
  compile tinyxml2 -Oz -fexceptions -- "$t/tinyxml2.cpp" && cp "$t/tinyxml2.h" "$prefix/include/"
}

build_sqlitecpp() {
  local c=$work/src/sqlitecpp
  compile SQLiteCpp -Oz -fexceptions -std=c++17 "${sqlitecpp_flags[@]}" -I"$c/include" -I"$prefix/include" -- "$c"/src/*.cpp &&
    cp -r "$c/include/SQLiteCpp" "$prefix/include/"
}

# PNG, WebP and BMP only; every other format's file compiles to nothing.
build_image() {
  local i=$work/src/libsdl2-image
  compile SDL2_image -I"$prefix/include" -I"$prefix/include/SDL2" -DLOAD_PNG -DLOAD_WEBP -DLOAD_BMP -DSDL_IMAGE_SAVE_PNG=1 \
    -- "$i"/IMG*.c && cp "$i/SDL_image.h" "$prefix/include/SDL2/"
}

build_ttf() {
  local t=$work/src/libsdl2-ttf
  compile SDL2_ttf -I"$prefix/include" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -- "$t/SDL_ttf.c" &&
    cp "$t/SDL_ttf.h" "$prefix/include/SDL2/"
}

# WAV, Ogg Vorbis (through the mixer's own stb_vorbis) and MP3 (dr_mp3): what the game's sounds are.
build_mixer() {
  local m=$work/src/libsdl2-mixer
  compile SDL2_mixer -I"$prefix/include/SDL2" -I"$m/include" -I"$m/src" -I"$m/src/codecs" \
    -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -DMUSIC_MP3_DRMP3 -- "$m"/src/*.c "$m"/src/codecs/*.c &&
    cp "$m/include/SDL_mixer.h" "$prefix/include/SDL2/"
}

run() {  # run <step>: a step in the background, its output in the log
  ( "build_$1" > "$work/$1.log" 2>&1 || { echo "failed: $1" >> "$work/failures"; } ) &
}

# Fetches, then builds in three rounds, each in parallel (what depends on nothing, then on zlib and
# SDL2, then on FreeType), and the steps a script adds after them (`after`); marks the prefix
# complete and prints it on the caller's stdout.
debian_libs_build() {
  fetch
  run sdl2; run zlib; run webp; run sqlite; run tinyxml2
  wait
  run png; run freetype; run sqlitecpp; run mixer
  wait
  run image; run ttf
  local step
  for step in "${after[@]}"; do run "$step"; done
  wait
  cat "$work"/*.log
  [ -f "$work/failures" ] && fail "$(tr '\n' ' ' < "$work/failures")"
  touch "$prefix/.complete"
  rm -rf "$work"
  echo "$prefix" >&4
}
after=()
