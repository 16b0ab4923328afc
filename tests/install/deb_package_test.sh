#!/usr/bin/env bash
# The Debian package, in three steps that ctest runs as three tests (the last two side by side):
#   deb_package_test.sh make BUILD_DIR PACKAGE_DIR: CPack makes it into PACKAGE_DIR, depending
#     on the font's package;
#   deb_package_test.sh lintian PACKAGE_DIR: lintian finds no error or warning in it;
#   deb_package_test.sh install PACKAGE_DIR APP_ID: it installs into a scratch root with dpkg,
#     puts a valid menu entry and icons there, the game it installed plays a carpet from there,
#     and purging it leaves the root as it was.
source "$(dirname "$0")/lib.sh"
step="$1"
case "$step" in
  make)
    build="$(realpath "$2")" package="$3"
    rm -rf "$package"
    mkdir -p "$package"
    (cd "$build" && cpack -G DEB -B "$package" >"$package/cpack.log" 2>&1) ||
      { cat "$package/cpack.log"; fail "cpack failed"; }
    deb=$(ls "$package"/*.deb)
    dpkg-deb -f "$deb" Depends | grep -q fonts-dejavu-core || fail "the package does not depend on the font's"
    echo "deb package: made $(basename "$deb")"
    exit 0
    ;;
  lintian)
    deb=$(ls "$2"/*.deb)
    out=$(lintian --fail-on error,warning "$deb" 2>&1) ||
      { echo "$out"; fail "lintian found errors or warnings in $(basename "$deb")"; }
    echo "deb package: lintian clean"
    exit 0
    ;;
  install)
    deb=$(ls "$2"/*.deb) id="$3"
    ;;
  *) fail "no step $step (make, lintian or install)" ;;
esac

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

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
echo "deb package: installed, played a carpet, purged to nothing"
