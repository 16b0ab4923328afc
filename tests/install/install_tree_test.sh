#!/usr/bin/env bash
# `cmake --install` into a prefix: what it installs passes the desktop's validators, the
# installed game plays a carpet reading its content from where it is installed (not from the
# source tree), CARPET_CONTENT_DIR still overrides that, and the uninstall removes every file.
#   install_tree_test.sh BUILD_DIR SOURCE_DIR APP_ID
source "$(dirname "$0")/lib.sh"
build="$1" source_dir="$2" id="$3"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/bin/carpet-cleaner"
[ -x "$program" ] || fail "no program at $program"
for f in game.json shop_catalogue.json services.json; do
  [ -f "$prefix/share/carpet-cleaner/$f" ] || fail "content $f not installed"
done
[ -f "$prefix/share/carpet-cleaner/fonts/DejaVuSans.ttf" ] || fail "the font is not installed"
check_desktop_files "$prefix/share" "$program" "$id"

play_one_carpet "$scratch/home" "$program"
env -i HOME="$scratch/home2" XDG_DATA_HOME="$scratch/xdg" "$program" --headless --frames 5 >"$scratch/xdg.log" 2>&1 || true
[ -s "$scratch/xdg/carpet-cleaner/data.sqlite" ] || { cat "$scratch/xdg.log"; fail "XDG_DATA_HOME was not followed"; }

# A broken installed game.json stops the installed game, naming that file: it reads the
# install, and would have played on from the sources otherwise.
cp "$prefix/share/carpet-cleaner/game.json" "$scratch/game.json.good"
echo '{' >"$prefix/share/carpet-cleaner/game.json"
if (cd /tmp && "$program" --headless --frames 400 --data-dir "$scratch/broken" >"$scratch/broken.log" 2>&1); then
  fail "the installed game ran with a broken installed game.json"
fi
grep -q "$prefix/share/carpet-cleaner/game.json" "$scratch/broken.log" ||
  { cat "$scratch/broken.log"; fail "the error does not name the installed game.json"; }
CARPET_CONTENT_DIR="$source_dir/content" "$program" --headless --frames 400 --data-dir "$scratch/override" \
  >"$scratch/override.log" 2>&1 || { cat "$scratch/override.log"; fail "CARPET_CONTENT_DIR did not override"; }
cp "$scratch/game.json.good" "$prefix/share/carpet-cleaner/game.json"

bash "$source_dir/scripts/uninstall.sh" "$build" "$prefix" >/dev/null
left=$(find "$prefix" \( -type f -o -type l \) | head -5)
[ -z "$left" ] || fail "the uninstall left $left"
echo "install tree: validated, played a carpet, uninstalled every file"
