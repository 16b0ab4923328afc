#!/usr/bin/env bash
# Installs every Debian package needed to build, test and run the game (with `fuzz`, also what
# the fuzz targets need; with `web`, what the browser build needs besides the libraries that
# scripts/web-deps.sh builds from Debian's sources; with `web-test`, the browser tests'
# Chromium, Node.js and their npm packages; with `web-perf`, those and Xvfb for
# scripts/web_perf.sh). Safe to run again: it only calls apt-get or npm when something is
# missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libsqlite3-dev libsqlitecpp-dev sqlite3
  nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libbullet-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libstb-dev fonts-dejavu-core
  libegl-mesa0 libgl1-mesa-dri
  locales time strace xvfb
  git clang-format clang-tidy
)
# `make fuzz` builds with clang and libFuzzer; nothing else needs them.
[ "${1:-}" = fuzz ] && packages+=(clang-14 libclang-rt-14-dev)
# `make web`: emscripten, what unpacks and generates the sources (dpkg-dev, tcl for SQLite's
# amalgamation) and a static server for `make serve-web`.
[ "${1:-}" = web ] && packages+=(emscripten dpkg-dev tcl python3)
# The browser tests: Debian's Chromium (software WebGL 2 through SwiftShader), and Node.js
# with npm where the machine has none of its own.
if [ "${1:-}" = web-test ] || [ "${1:-}" = web-perf ]; then
  packages+=(chromium)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
# The window build's frame times beside the page's are read in a real X window.
[ "${1:-}" = web-perf ] && packages+=(xvfb xauth)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The save format is tested under a German locale, whose decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "install-deps: generating de_DE.UTF-8"
  "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi

# The browser tests' npm packages (puppeteer-core, pinned by tests/web/package-lock.json), into
# tests/web/node_modules; again only when the lock file changed. No install scripts are run.
if [ "${1:-}" = web-test ] || [ "${1:-}" = web-perf ]; then
  web_tests=$(cd "$(dirname "$0")/../tests/web" && pwd)
  stamp="$web_tests/node_modules/.installed-lock"
  if ! cmp -s "$web_tests/package-lock.json" "$stamp"; then
    echo "install-deps: npm ci in tests/web"
    (cd "$web_tests" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
    cp "$web_tests/package-lock.json" "$stamp"
  fi
fi
