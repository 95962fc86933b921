#!/usr/bin/env bash
# Builds the .deb of a build with CPack in a scratch folder, checks that it holds what an
# installed game needs (the program, its assets for every screen density, the menu entry, the
# icons, the metainfo and the manual page), with the program in /usr/games alone, and that
# lintian finds no error in it.
# Usage: scripts/check-deb.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >/dev/null)
deb="$(find "$scratch" -maxdepth 1 -name 'bubblywheels_*.deb' | head -n 1)"
[ -n "$deb" ] || { echo "cpack made no .deb" >&2; exit 1; }
dpkg-deb -c "$deb" | awk '{print $6}' >"$scratch/contents"
id=org.bubblywheels.BubblyWheels
for f in ./usr/games/bubblywheels \
  ./usr/share/bubblywheels/assets/iPhone/manifest.txt ./usr/share/bubblywheels/assets/iPhone-2x/ \
  "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
  "./usr/share/icons/hicolor/256x256/apps/$id.png" "./usr/share/icons/hicolor/scalable/apps/$id.svg" ./usr/share/man/man6/bubblywheels.6.gz \
  ./usr/share/doc/bubblywheels/copyright; do
  grep -qxF "$f" "$scratch/contents" || { echo "missing from the .deb: $f" >&2; exit 1; }
done
if grep -q '^\./usr/bin/.' "$scratch/contents"; then
  echo "the .deb has files in /usr/bin: Debian's games go in /usr/games" >&2
  exit 1
fi
lintian --fail-on error "$deb"
echo "package checked: $(basename "$deb"), $(wc -l <"$scratch/contents") entries"
