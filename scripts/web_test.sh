#!/usr/bin/env bash
# The browser tests (tests/web/*.test.mjs): headless Chromium, driven by puppeteer-core, plays
# the page that `make web` built, by touch, on a phone's screen. Node's own test runner runs the
# files, WEB_TEST_JOBS at once (one per five cores, at most three: each drives a browser whose
# software renderer wants the cores). WEB_DIR names another built page; WEB_KILLS, WEB_KILL_SEED
# tune the kill test; WEB_TEST_VERBOSE=1 echoes the page's console.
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
if [ ${#files[@]} -eq 0 ]; then
  # The longest first, so the others run beside them; then any file not named here.
  files=(kill.test.mjs installed_app.test.mjs autoplay.test.mjs touch.test.mjs)
  for f in *.test.mjs; do
    [[ " ${files[*]} " == *" $f "* ]] || files+=("$f")
  done
fi
jobs=${WEB_TEST_JOBS:-$(($(nproc) / 5))}
((jobs >= 1)) || jobs=1
((jobs <= 3)) || jobs=3
flags=()
node -e 'const [a, b] = process.versions.node.split(".").map(Number); process.exit(a > 20 || (a === 20 && b >= 10) ? 0 : 1)' &&
  flags+=(--test-concurrency="$jobs")
exec node --test "${flags[@]}" "${files[@]}"
