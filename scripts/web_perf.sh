#!/usr/bin/env bash
# The web rows of docs/performance.md, side by side in one run: the page `make web` built
# against the bare SDL2 + WebGL 2 page of bench/reference/bare_web.cpp (built here with the same
# emscripten and the same SDL2 build, into build/web-bare), and the page's frame times in
# headless Chromium against the window build's on llvmpipe (build/release, under Xvfb).
#
#   scripts/web_perf.sh            # RUNS=5 first visits of each page, medians
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-6}
runs=${RUNS:-5}

[ -f build/web/index.html ] || { echo "web_perf: build the page first (make web)" >&2; exit 1; }
[ -x build/release/carpet-cleaner ] || { echo "web_perf: build the game first (make build)" >&2; exit 1; }
bash scripts/install-deps.sh web-perf

# The web build's own emscripten configuration and library prefix.
deps=$(bash scripts/web-deps.sh "$jobs")
PREFIX=$(sed -n 's/^PREFIX=//p' <<<"$deps")
EM_CONFIG=$(sed -n 's/^EM_CONFIG=//p' <<<"$deps")
export EM_CONFIG
# Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

out=build/web-bare
rm -rf "$out"
mkdir -p "$out"
# The game's optimisation (a Release build) and environment.
em++ -O3 -DNDEBUG -std=c++20 -sENVIRONMENT=web bench/reference/bare_web.cpp -I"$PREFIX/include" -L"$PREFIX/lib" -lSDL2 \
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -o "$out/bare_web.js"
sed 's|{{{ SCRIPT }}}|<script async src="bare_web.js"></script>|' bench/reference/bare_web.html >"$out/index.html"

node tests/web/perf.mjs --game build/web --bare "$out" --desktop build/release/carpet-cleaner --runs "$runs"
