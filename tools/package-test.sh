#!/usr/bin/env bash
# Builds the .deb as a packager would (a plain Release configure, no test libraries), checks
# it with lintian, unpacks it into a throw-away root (nothing is installed on this machine),
# validates its desktop entry, metainfo and manual page, and plays a scenario with the
# unpacked program from another folder, its data found from its own place.
# Usage: tools/package-test.sh [BUILD_DIR]      (default build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
build=${1:-build/package}
jobs=${ZORBLET_JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORBLET_TESTS=OFF -DZORBLET_BENCH=OFF -DZORBLET_WERROR=ON \
  -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$build" -j "$jobs"
rm -f "$build"/zorblet_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zorblet_*.deb)
echo "package: $deb"
dpkg-deb -f "$deb" Depends

failed=0
fail() { echo "package-test: $1"; failed=1; }
# Errors fail; what else lintian says is shown.
lintian --tag-display-limit 0 "$deb" 2>/dev/null || fail "lintian found errors"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.txt" 2>&1 ||
  { cat "$work/appstream.txt"; fail "the metainfo is not valid"; }
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/org.zorblet.Zorblet.png"
  [ "$(file -b "$icon" | grep -o "$size x $size")" = "$size x $size" ] || fail "no $size px icon"
done
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/zorblet.6.gz" 2>&1 >/dev/null || true)
[ -z "$man_warnings" ] || fail "the manual page: $man_warnings"

# The unpacked game, from a folder that is neither the source nor the build.
mkdir -p "$work/elsewhere"
cp tests/scenarios/level_won.zs "$work/elsewhere/smoke.zs"
game="$root/usr/games/zorblet"
(
  cd "$work/elsewhere"
  unset ZORBLET_DATA_DIR
  export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
  "$game" --version
  "$game" --headless --script smoke.zs --seed 3 --store "$work/progress.db" >"$work/smoke.txt" 2>"$work/smoke.err" ||
    { cat "$work/smoke.txt" "$work/smoke.err"; exit 1; }
  tail -1 "$work/smoke.txt"
  "$game" --headless --frames 120 >"$work/frames.txt" 2>"$work/frames.err" || { cat "$work/frames.err"; exit 1; }
  # The shipped settings were found beside the program: no complaint about them.
  if grep -i "settings" "$work/smoke.err" "$work/frames.err"; then exit 1; fi
  "$game" store get GameLevel --store "$work/progress.db" | grep -qx 2 || { echo "the scenario's level is not in its store"; exit 1; }
) || fail "the unpacked game did not play its scenario"
[ -f "$root/usr/share/zorblet/settings.toml" ] || fail "no data folder"
[ -f "$root/usr/share/doc/zorblet/copyright" ] || fail "no copyright file"

echo "installed files:"
(cd "$root" && find . -type f | sort | sed 's|^\.||')
if [ "$failed" -ne 0 ]; then exit 1; fi
echo "package-test: passed"
