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
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$game" --check-display >/dev/null 2>&1; then
  exec "$game" "$@"
fi
frames="$(pwd)/build/release/demo-frames"
echo "No display reachable: running the headless demo."
echo "Demo frames are written to: $frames"
exec "$game" --headless --demo "$frames" "$@"
