#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, FreeType, SDL2_ttf, Bullet, SQLite,
# SQLiteCpp) from Debian's source packages with emscripten, once, into a cache outside the work
# tree that every later build and every worktree reuses. Emscripten's own ports would download,
# and nothing may be downloaded, so none of them is used.
#
# Prints nothing but progress on stderr; on stdout, the line `PREFIX=...` and `EM_CONFIG=...`
# for the caller (the Makefile) to pass on.
#
# Usage: scripts/web-deps.sh [JOBS]
set -euo pipefail
# emcc's JavaScript tools need Debian's node modules (acorn); a node from elsewhere does not
# look in their folder by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

jobs=${1:-6}
# Raise when a build recipe below changes: it is part of the cache key.
recipe=2
cache_root=${CARPET_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/carpet-cleaner}
mkdir -p "$cache_root"

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
log() { echo "web-deps: $*" >&2; }

# One build at a time: two worktrees starting `make web` together share the cache.
exec 9>"$cache_root/web-deps.lock"
flock 9

# --- emscripten with a config and cache of its own --------------------------------------------
# The packaged cache is read-only and frozen; a copy of it (its prebuilt system libraries
# included) in a writable folder lets emcc build what it lacks.
em_version=$(dpkg-query -W -f='${Version}' emscripten)
em_dir="$cache_root/emscripten-$em_version"
if [ ! -f "$em_dir/ready" ]; then
  log "writable emscripten cache in $em_dir"
  rm -rf "$em_dir"
  mkdir -p "$em_dir"
  cp -a /usr/share/emscripten/cache "$em_dir/cache"
  rm -f "$em_dir/cache/cache.lock"
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$em_dir/config"
  printf "\nCACHE = '%s'\n" "$em_dir/cache" >>"$em_dir/config"
  touch "$em_dir/ready"
fi
export EM_CONFIG="$em_dir/config"

# --- source packages -----------------------------------------------------------------------------
sources=(libsdl2 freetype libsdl2-ttf bullet sqlite3 sqlitecpp)

# A deb-src entry made from the machine's own apt sources: the same mirrors, suites and keys.
have_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! have_deb_src; then
  log "adding a deb-src entry beside the machine's apt sources"
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -E 's/^Types:.*$/Types: deb-src/' "$f" >>"$tmp" && echo >>"$tmp"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -nE 's/^deb (.*)$/deb-src \1/p' "$f" >>"${tmp}.list"
  done
  [ -s "$tmp" ] && "${sudo_cmd[@]}" install -m 644 "$tmp" /etc/apt/sources.list.d/carpet-cleaner-src.sources
  [ -s "${tmp}.list" ] && "${sudo_cmd[@]}" install -m 644 "${tmp}.list" /etc/apt/sources.list.d/carpet-cleaner-src.list
  rm -f "$tmp" "${tmp}.list"
  "${sudo_cmd[@]}" apt-get update -qq
fi

newest_version() {
  apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1
}
declare -A version
key="r$recipe-em$em_version"
for p in "${sources[@]}"; do
  v=$(newest_version "$p")
  if [ -z "$v" ]; then
    "${sudo_cmd[@]}" apt-get update -qq
    v=$(newest_version "$p")
  fi
  [ -n "$v" ] || { log "no source package $p"; exit 1; }
  version[$p]=$v
  key+="-$p$v"
done
key=$(printf '%s' "$key" | sha256sum | cut -c1-16)
prefix="$cache_root/web-deps/$key"

if [ ! -f "$prefix/ready" ]; then
  started=$(date +%s)
  rm -rf "$prefix"
  work="$cache_root/web-deps/$key.work"
  rm -rf "$work"
  mkdir -p "$work" "$prefix"
  trap 'rm -rf "$work"' EXIT
  cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW)

  fetch() {  # unpacks source package $1 (Debian's patches applied), prints its folder
    (cd "$work" && apt-get source -qq "$1=${version[$1]}" >/dev/null 2>&1) ||
      { log "apt-get source $1 failed"; exit 1; }
    find "$work" -mindepth 1 -maxdepth 1 -type d -name "$2*" | head -1
  }
  build() {  # cmake project in $1, then its options
    local src=$1; shift
    emcmake cmake -S "$src" -B "$src/build-web" "${cmake_common[@]}" "$@" >"$src.log" 2>&1 &&
      cmake --build "$src/build-web" -j "$jobs" >>"$src.log" 2>&1 &&
      cmake --install "$src/build-web" >>"$src.log" 2>&1 ||
      { tail -40 "$src.log" >&2; log "building $src failed (log above)"; exit 1; }
  }

  log "SDL2 ${version[libsdl2]}"
  src=$(fetch libsdl2 libsdl2-)
  # No threads: the page runs without cross-origin isolation, so no SharedArrayBuffer.
  build "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

  log "FreeType ${version[freetype]}"
  src=$(fetch freetype freetype-)
  build "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

  log "SDL2_ttf ${version[libsdl2-ttf]}"
  src=$(fetch libsdl2-ttf libsdl2-ttf-)
  build "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

  log "Bullet ${version[bullet]}"
  src=$(fetch bullet bullet-)
  build "$src" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF

  log "SQLite ${version[sqlite3]}"
  src=$(fetch sqlite3 sqlite3-)
  # Debian ships SQLite's full tree: its amalgamation is generated by the host's tools (tclsh).
  (cd "$src" && mkdir -p host && cd host && ../configure >/dev/null 2>&1 && make -j "$jobs" sqlite3.c sqlite3.h >../host.log 2>&1) ||
    { tail -40 "$src/host.log" >&2; log "SQLite amalgamation failed"; exit 1; }
  # One thread, no extensions loaded from files.
  emcc -O2 -c "$src/host/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -DSQLITE_ENABLE_COLUMN_METADATA
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$src/host/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$src/host/sqlite3.h" "$prefix/include/"

  log "SQLiteCpp ${version[sqlitecpp]}"
  src=$(fetch sqlitecpp sqlitecpp-)
  # It reports errors by throwing, and the game catches them: C++ exceptions on.
  build "$src" -DCMAKE_CXX_FLAGS=-fexceptions -DSQLITECPP_INTERNAL_SQLITE=OFF -DSQLITECPP_RUN_CPPLINT=OFF \
    -DSQLITECPP_RUN_CPPCHECK=OFF -DSQLITECPP_BUILD_TESTS=OFF -DSQLITECPP_BUILD_EXAMPLES=OFF \
    -DSQLITECPP_USE_STACK_PROTECTION=OFF -DSQLite3_INCLUDE_DIR="$prefix/include" \
    -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a"

  for p in "${sources[@]}"; do echo "$p ${version[$p]}"; done >"$prefix/versions"
  echo "built in $(($(date +%s) - started)) s" >>"$prefix/versions"
  touch "$prefix/ready"
  log "done in $(($(date +%s) - started)) s: $prefix"
fi

echo "PREFIX=$prefix"
echo "EM_CONFIG=$EM_CONFIG"
