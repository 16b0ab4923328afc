#!/usr/bin/env bash
# make web: the browser build into build/web, with the libraries scripts/web-deps.sh keeps.
# Usage: scripts/web-build.sh [JOBS]
set -euo pipefail
# emcc's JavaScript tools need Debian's node modules (acorn); a node from elsewhere does not
# look in their folder by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=${1:-6}
cd "$(dirname "$0")/.."
deps=$(bash scripts/web-deps.sh "$jobs")
prefix=$(sed -n 's/^PREFIX=//p' <<<"$deps")
EM_CONFIG=$(sed -n 's/^EM_CONFIG=//p' <<<"$deps")
export EM_CONFIG
if [ ! -f build/web-cmake/CMakeCache.txt ] || ! grep -q "^CARPET_WEB_DEPS:PATH=$prefix\$" build/web-cmake/CMakeCache.txt; then
  emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCARPET_WEB_DEPS:PATH="$prefix" -DCARPET_WEB_OUT:PATH="$PWD/build/web" >/dev/null
fi
cmake --build build/web-cmake -j "$jobs"
echo "web: the page is in build/web ($(du -sh build/web | cut -f1)); make serve-web serves it"
