#!/usr/bin/env bash
# Removes what `cmake --install BUILD --prefix PREFIX` put into PREFIX: the same install is made
# into a scratch folder to learn the file list, so no record of the first install is needed.
# Folders of the game's own go too; shared ones (bin, share/applications, ...) stay.
#   uninstall.sh BUILD PREFIX
set -euo pipefail
build="$1" prefix="$(realpath -m "$2")"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$stage$prefix"
find . \( -type f -o -type l \) -printf '%P\n' | while read -r file; do
  if [ -e "$prefix/$file" ] || [ -L "$prefix/$file" ]; then
    rm -f "$prefix/$file"
    echo "uninstall: removed $prefix/$file"
  fi
done
for own in share/carpet-cleaner/fonts share/carpet-cleaner share/doc/carpet-cleaner; do
  [ -d "$prefix/$own" ] && rmdir --ignore-fail-on-non-empty "$prefix/$own"
done
# An emptied size folder of the icon theme goes with its apps folder.
find "$prefix/share/icons/hicolor" -mindepth 2 -maxdepth 2 -type d -name apps -empty -delete 2>/dev/null || true
find "$prefix/share/icons/hicolor" -mindepth 1 -maxdepth 1 -type d -empty -delete 2>/dev/null || true
