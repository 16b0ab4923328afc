#!/usr/bin/env bash
# The browser tests (tests/web/*.test.mjs): headless Chromium, driven by puppeteer-core, plays
# the page that `make web` built, by touch, on a phone's screen. Node's own test runner runs them
# one file after another. WEB_DIR names another built page; WEB_KILLS, WEB_KILL_SEED tune the
# kill test; WEB_TEST_VERBOSE=1 echoes the page's console.
#
#   scripts/web_test.sh [TEST_FILE...]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
export WEB_DIR=${WEB_DIR:-$root/build/web}
[ -f "$WEB_DIR/index.html" ] || { echo "web_test: no page in $WEB_DIR (make web builds it)" >&2; exit 1; }
[ -d "$root/tests/web/node_modules/puppeteer-core" ] ||
  { echo "web_test: puppeteer-core is missing (scripts/install-deps.sh web-test)" >&2; exit 1; }

cd "$root/tests/web"
files=("$@")
[ ${#files[@]} -gt 0 ] || files=(*.test.mjs)
# One file at a time: each drives a browser whose software renderer wants the cores.
flags=()
node -e 'const [a, b] = process.versions.node.split(".").map(Number); process.exit(a > 20 || (a === 20 && b >= 10) ? 0 : 1)' &&
  flags+=(--test-concurrency=1)
exec node --test "${flags[@]}" "${files[@]}"
