#!/usr/bin/env bash
# The Debian package: made by CPack into a scratch folder, lintian finds no error or warning
# in it, it installs into a scratch root with dpkg, puts a valid menu entry and icons there,
# the game it installed plays a carpet from there, and purging it leaves the root as it was.
#   deb_package_test.sh BUILD_DIR APP_ID
source "$(dirname "$0")/lib.sh"
build="$(realpath "$1")" id="$2"
scratch=$(mktemp -d)
lintian_pid=
trap '[ -z "$lintian_pid" ] || kill "$lintian_pid" 2>/dev/null; wait; rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$scratch"/package/*.deb)
# lintian takes seconds and reads only the package: it runs while the package is installed,
# played and purged, and its verdict is taken at the end.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 &
lintian_pid=$!
dpkg-deb -f "$deb" Depends | grep -q fonts-dejavu-core || fail "the package does not depend on the font's"

# A root of our own, with an empty package database.
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
before=$(cd "$root" && find . | sort)
dpkg_root() {
  # Its libraries and the font are the host's: the scratch root holds no other package.
  dpkg --root="$root" --log="$scratch/dpkg.log" --force-not-root --force-depends \
    --force-script-chrootless "$@" >"$scratch/dpkg.out" 2>&1 || { cat "$scratch/dpkg.out"; fail "dpkg $*"; }
}
dpkg_root --install "$deb"
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' carpet-cleaner | grep -q "install ok installed" ||
  fail "dpkg does not list the package as installed"

check_desktop_files "$root/usr/share" /usr/games/carpet-cleaner "$id"
program="$root/usr/games/carpet-cleaner"
[ -x "$program" ] || fail "no program at /usr/games/carpet-cleaner"
[ "$(readlink "$root/usr/share/carpet-cleaner/fonts/DejaVuSans.ttf")" = ../../fonts/truetype/dejavu/DejaVuSans.ttf ] ||
  fail "the font link does not point at Debian's font"
play_one_carpet "$scratch/home" "$program"

dpkg_root --purge carpet-cleaner
after=$(cd "$root" && find . | sort)
# dpkg keeps its own records in its database folder; nothing else may differ.
left=$(diff <(echo "$before") <(echo "$after") | grep '^>' | grep -v '^> ./var/lib/dpkg/' || true)
[ -z "$left" ] || fail "purging left behind: $left"
[ ! -e "$root/usr" ] || fail "purging left $(cd "$root" && find usr | head -3)"
lintian_status=0
wait "$lintian_pid" || lintian_status=$?
lintian_pid=
[ "$lintian_status" = 0 ] ||
  { cat "$scratch/lintian.log"; fail "lintian found errors or warnings in $(basename "$deb")"; }
echo "deb package: lintian clean, installed, played a carpet, purged to nothing"
