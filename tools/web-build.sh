#!/usr/bin/env bash
# Builds Zorblet for the browser (WebAssembly) into build-web/: zorblet.html, .js, .wasm and
# .data (the fonts and the data folder), the web app's manifest, icons and service worker.
#
# Everything comes from Debian's packages: emscripten and node from the archive, and the
# libraries the game links (zlib, libpng, freetype, SDL2, SDL2_ttf, Box2D, SQLite) built for
# WebAssembly from Debian's own source packages (`apt-get source`, through a deb-src entry added
# for the mirror this machine is set up with). The built libraries are kept in a prefix outside
# the checkout, keyed by the source versions and the compiler, so that later builds only build
# the game: $ZORBLET_WEB_PREFIX, or ${XDG_CACHE_HOME:-~/.cache}/zorblet-web.
#
#   bash tools/web-build.sh [BUILD_DIR]        (default build-web; ZORBLET_JOBS=N caps the jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-web}
jobs=${ZORBLET_JOBS:-$(nproc)}
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# apt-get waits for another install's lock instead of failing at once.
apt_get() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 "$@"; }

packages=(emscripten nodejs cmake ninja-build tcl dpkg-dev fonts-dejavu-core chromium brotli gzip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-build: installing ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten 3.1.6: its tools need the archive's acorn, and node 20's own fetch gets in
# the way of the generated loader.
export NODE_PATH=/usr/share/nodejs
export EM_NODE_JS=/usr/bin/node
node_major=$(node -p 'process.versions.node.split(".")[0]')
node_flags=()
[ "$node_major" -ge 18 ] && node_flags+=(--no-experimental-fetch)
export NODE_OPTIONS="${node_flags[*]:-}"
export EM_CACHE=${EM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zorblet-web/emcache}
mkdir -p "$EM_CACHE"
[ -d "$EM_CACHE/sysroot" ] || cp -a /usr/share/emscripten/cache/. "$EM_CACHE/" 2>/dev/null || true

# The libraries, by the source package each comes from and the binary package that says its version.
sources=(zlib:zlib1g-dev libpng1.6:libpng-dev freetype:libfreetype-dev libsdl2:libsdl2-dev
         libsdl2-ttf:libsdl2-ttf-dev box2d:libbox2d-dev sqlite3:libsqlite3-dev cpp-httplib:libcpp-httplib-dev)
recipe=5   # raise when the way a library is built below changes
key="recipe $recipe; $(emcc --version | head -1)"
for s in "${sources[@]}"; do
  key+="; ${s%%:*} $(apt-cache policy "${s#*:}" | awk '/Candidate:/ {print $2}')"
done
hash=$(printf '%s' "$key" | sha256sum | cut -c1-16)
cache=${ZORBLET_WEB_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zorblet-web}
prefix=$cache/libs-$hash

if [ ! -f "$prefix/.complete" ]; then
  started=$(date +%s)
  echo "web-build: building the libraries for WebAssembly into $prefix"
  # Source packages come from the mirror the machine already uses: a deb-src twin of each entry.
  list=/etc/apt/sources.list.d/zorblet-web-src.sources
  if ! apt-get source --print-uris zlib >/dev/null 2>&1; then
    {
      for f in /etc/apt/sources.list.d/*.sources; do
        [ "$f" = "$list" ] && continue
        grep -qi '^Types:.*\bdeb\b' "$f" || continue
        grep -q 'debian' "$f" || continue
        sed -e 's/^Types:.*/Types: deb-src/I' "$f"
        echo
      done
      if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb\s' /etc/apt/sources.list | grep debian | while read -r _ rest; do
          uri=$(awk '{print $1}' <<<"$rest"); suite=$(awk '{print $2}' <<<"$rest"); comps=$(cut -d' ' -f3- <<<"$rest")
          [[ "$uri" == \[* ]] && continue
          printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$comps"
        done
      fi
    } | $sudo tee "$list" >/dev/null
    apt_get update -qq
  fi
  work=$cache/work-$hash
  rm -rf "$work" "$prefix"
  mkdir -p "$work" "$prefix"
  (cd "$work" && for s in "${sources[@]}"; do apt-get source -qq --download-only "${s%%:*}" >/dev/null 2>>apt-source.log || { cat apt-source.log; exit 1; }; done)
  (cd "$work" && for d in *.dsc; do dpkg-source -x "$d" >>dpkg-source.log 2>&1 || { cat dpkg-source.log; exit 1; }; done)
  dir_of() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }
  common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
          -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="-O2 -fwasm-exceptions"
          -DCMAKE_CXX_FLAGS="-O2 -fwasm-exceptions" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
  cm() {   # cm SOURCE_DIR [cmake options…]: configure, build and install one library
    local src=$1; shift
    emcmake cmake -S "$src" -B "$src/_web" "${common[@]}" "$@" >"$src/_web.log" 2>&1 || { tail -30 "$src/_web.log"; exit 1; }
    cmake --build "$src/_web" -j "$jobs" >>"$src/_web.log" 2>&1 || { tail -30 "$src/_web.log"; exit 1; }
    cmake --install "$src/_web" >>"$src/_web.log" 2>&1 || { tail -30 "$src/_web.log"; exit 1; }
  }
  # zlib: Debian's source lacks the files its CMake list names for Windows; its C files are few.
  z=$(dir_of 'zlib-*')
  mkdir -p "$prefix/lib" "$prefix/include" "$work/z"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -c "$z/$c.c" -o "$work/z/$c.o"
  done
  emar rcs "$prefix/lib/libz.a" "$work"/z/*.o
  cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
  cm "$(dir_of 'libpng1.6-*')" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
     -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY=""
  # freetype reads gzip-packed fonts with the zlib above (its own copy would clash with it).
  cm "$(dir_of 'freetype-*')" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
     -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cm "$(dir_of 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  cm "$(dir_of 'libsdl2-ttf-*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
     -DSDL2TTF_INSTALL=ON -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
  cm "$(dir_of 'box2d-*')" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  # SQLite: its amalgamation is generated by a native build (with tclsh), then compiled here.
  sq=$(dir_of 'sqlite3-*')
  (cd "$sq" && mkdir -p _native && cd _native && ../configure --disable-tcl >/dev/null 2>&1 && make sqlite3.c >/dev/null 2>&1)
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
       -c "$sq/_native/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$sq/_native/sqlite3.h" "$sq/_native/sqlite3ext.h" "$prefix/include/"
  # The header-only libraries, the same versions as the native build's; httplib as its source
  # has it, one header (Debian's package splits it into a header and a shared library).
  cp "$(dir_of 'cpp-httplib-*')/httplib.h" "$prefix/include/"
  cp -r /usr/include/CLI /usr/include/nlohmann "$prefix/include/"
  [ -d /usr/include/toml++ ] && cp -r /usr/include/toml++ "$prefix/include/"
  printf '%s\n' "$key" >"$prefix/.complete"
  rm -rf "$work"
  echo "web-build: libraries built in $(($(date +%s) - started)) s"
fi

emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORBLET_WEB_PREFIX="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$build" -j "$jobs"
echo "web-build: $root/$build/zorblet.html"
