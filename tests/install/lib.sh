# Helpers of the install tests: each check prints what it found wrong and fails the test.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# WIDTHxHEIGHT of a PNG, read from its header.
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  echo "${w}x${h}"
}

# The menu entry, metadata and icons under SHARE (a share folder) pass their validators, the
# entry names an icon every hicolor size holds at its size, and it starts EXEC.
check_desktop_files() {
  local share="$1" exec="$2" id="$3"
  local entry="$share/applications/$id.desktop"
  [ -f "$entry" ] || fail "no menu entry $entry"
  desktop-file-validate "$entry" || fail "desktop-file-validate refused $entry"
  grep -qx "Exec=$exec" "$entry" || fail "$entry does not start $exec: $(grep ^Exec "$entry")"
  grep -q '^Categories=.*Game;' "$entry" || fail "$entry is not in the Game menu"
  grep -qx "Icon=$id" "$entry" || fail "$entry names another icon: $(grep ^Icon "$entry")"
  appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null ||
    { appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"; fail "appstreamcli refused the metadata"; }
  local size
  for size in 16 22 24 32 48 64 128 256 512; do
    local icon="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "no $icon"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
  done
}

# Runs an installed game for one carpet away from any source tree, with HOME=$1 and a clean
# environment; the save must land in the XDG data folder under it.
play_one_carpet() {
  local home="$1" program="$2"
  mkdir -p "$home"
  (cd "$home" && env -i HOME="$home" PATH=/usr/bin:/bin "$program" --headless --autoplay 1 --seed 3) \
    >"$home/run.log" 2>&1 || { cat "$home/run.log"; fail "the installed game failed a carpet"; }
  grep -q "data=$home/.local/share/carpet-cleaner" "$home/run.log" ||
    { cat "$home/run.log"; fail "the save went elsewhere than $home/.local/share/carpet-cleaner"; }
  [ -s "$home/.local/share/carpet-cleaner/data.sqlite" ] || fail "no save in the XDG data folder"
}
