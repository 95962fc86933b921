#!/usr/bin/env bash
# Sets everything up, builds the release preset (with the assets) and starts the game in a
# window. Without a reachable display it runs the headless demo and prints where its frames
# went. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
game=build/release/bubblywheels

# A local copy of the more-games catalogue, so the title screen's button has apps to show.
catalogue_port=8765
python3 -m http.server "$catalogue_port" --bind 127.0.0.1 \
  --directory build/release/moregames-demo >/dev/null 2>&1 &
catalogue_server=$!
trap 'kill "$catalogue_server" 2>/dev/null || true' EXIT
set -- --more-games-url "http://127.0.0.1:$catalogue_port/catalogue.json?demo=1" "$@"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$game" --check-display >/dev/null 2>&1; then
  "$game" "$@"
  exit $?
fi
frames="$(pwd)/build/release/demo-frames"
echo "No display reachable: running the headless demo."
echo "Demo frames are written to: $frames"
"$game" --headless --demo "$frames" "$@"
