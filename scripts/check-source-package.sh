#!/usr/bin/env bash
# Builds the Debian package from debian/ as a distribution would (dpkg-buildpackage -us -uc -b:
# debhelper's CMake build with Debian's flags, the tests run by dh_auto_test) in a scratch copy
# of the tree, and its source package, then checks that the game is in /usr/games and that
# lintian finds nothing to warn about in either. Needs debhelper and the Build-Depends of
# debian/control; the .deb, the build's log and lintian's report stay in OUT_DIR when one is
# given. BW_JOBS: how many jobs (default: every core). About 3 minutes with 6 jobs; not in CI.
# Usage: scripts/check-source-package.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
src="$scratch/bubblywheels"
mkdir -p "$src"
# The files of the tree as they are now, committed or not; nothing of any build folder.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
    [ -e "$f" ] && printf '%s\0' "$f"
  done | tar --null -T - -cf - | tar -xf - -C "$src"
else
  tar --exclude=./build -cf - . | tar -xf - -C "$src"
fi
command -v dh >/dev/null || { echo "install first: apt-get install debhelper" >&2; exit 1; }
missing="$(cd "$src" && dpkg-checkbuilddeps 2>&1 | sed -n 's/.*Unmet build dependencies: //p')"
[ -z "$missing" ] || { echo "install first: apt-get install $missing" >&2; exit 1; }
# The source package first, while the copy holds nothing of a build.
(cd "$scratch" && dpkg-source -b bubblywheels >/dev/null)
(cd "$src" && dpkg-buildpackage -us -uc -b -j"${BW_JOBS:-$(nproc)}" >"$scratch/build.log" 2>&1) || {
  tail -n 60 "$scratch/build.log" >&2
  echo "dpkg-buildpackage failed" >&2
  exit 1
}
grep -E '^(100% tests passed|[0-9]+% tests passed).*' "$scratch/build.log" ||
  { echo "dh_auto_test ran no tests" >&2; exit 1; }
changes="$(find "$scratch" -maxdepth 1 -name 'bubblywheels_*.changes' | head -n 1)"
deb="$(find "$scratch" -maxdepth 1 -name 'bubblywheels_*.deb' | head -n 1)"
dpkg-deb -c "$deb" | awk '{print $6}' >"$scratch/contents"
grep -qxF ./usr/games/bubblywheels "$scratch/contents" ||
  { echo "the game is not in /usr/games" >&2; exit 1; }
if grep -q '^\./usr/bin/.' "$scratch/contents"; then
  echo "the package has files in /usr/bin" >&2
  exit 1
fi
dsc="$(find "$scratch" -maxdepth 1 -name 'bubblywheels_*.dsc' | head -n 1)"
lintian --fail-on error,warning --info "$dsc" "$changes" | tee "$scratch/lintian.txt"
if [ -n "${1:-}" ]; then
  mkdir -p "$1"
  cp "$deb" "$scratch/lintian.txt" "$scratch/build.log" "$1/"
fi
echo "source package checked: $(basename "$deb"), lintian: $(grep -c . "$scratch/lintian.txt") lines"
