#!/usr/bin/env bash
# Installs a build into a staging folder as a Linux system would hold it, checks the tree (menu
# entry, icons, metainfo, manual page, assets) and starts the installed program headless with a
# home of its own; it must find its assets by itself and write only into its data folder.
# Usage: scripts/check-install.sh BUILD_DIR
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
stage="$scratch/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
usr="$stage/usr"
id=org.bubblywheels.BubblyWheels
for f in games/bubblywheels share/bubblywheels/assets/iPhone/manifest.txt \
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  share/man/man6/bubblywheels.6.gz share/doc/bubblywheels/copyright \
  share/doc/bubblywheels/changelog.gz; do
  [ -e "$usr/$f" ] || { echo "missing from the install tree: $f" >&2; exit 1; }
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$id.svg" ||
  { echo "missing the scalable icon" >&2; exit 1; }
for size in 32 48 64 128 256 512; do
  [ -s "$usr/share/icons/hicolor/${size}x${size}/apps/$id.png" ] ||
    { echo "missing the ${size}px icon" >&2; exit 1; }
done
desktop-file-validate "$usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >/dev/null
gzip -t "$usr/share/man/man6/bubblywheels.6.gz"

home="$scratch/home"
mkdir -p "$home"
(cd "$scratch" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR -u XDG_CACHE_HOME \
  HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$usr/games/bubblywheels" --headless --autoplay)
outside="$(cd "$home" && find . -type f ! -path './.local/share/Bubbly Wheels/*')"
if [ -n "$outside" ]; then
  echo "the installed game wrote outside its data folder: $outside" >&2
  exit 1
fi
[ -e "$home/.local/share/Bubbly Wheels/album/Bubbly Wheels 1.jpg" ] ||
  { echo "the installed game's visit saved no picture" >&2; exit 1; }
echo "install tree checked: $(find "$stage" -type f | wc -l) files"
