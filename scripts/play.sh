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

# A local copy of the more-games catalogue, so the title screen's button has apps to show. The
# server takes any free port on 127.0.0.1 and says which; the game starts once it answers.
catalogue_log="$(mktemp)"
python3 -u -c '
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1], flush=True)
server.serve_forever()
' build/release/moregames-demo >"$catalogue_log" 2>&1 &
catalogue_server=$!
trap 'kill "$catalogue_server" 2>/dev/null || true; rm -f "$catalogue_log"' EXIT
catalogue_url=""
for _ in $(seq 50); do
  port="$(head -n 1 "$catalogue_log")"
  if [[ "$port" =~ ^[0-9]+$ ]] &&
    python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=1)' \
      "http://127.0.0.1:$port/catalogue.json" 2>/dev/null; then
    catalogue_url="http://127.0.0.1:$port/catalogue.json?demo=1"
    break
  fi
  if ! kill -0 "$catalogue_server" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if [ -z "$catalogue_url" ]; then
  echo "The demo more-games catalogue could not be served:" >&2
  cat "$catalogue_log" >&2
  echo "Starting the game without it (its more-games button says \"Coming Soon...\")." >&2
else
  set -- --more-games-url "$catalogue_url" "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$game" --check-display >/dev/null 2>&1; then
  "$game" "$@"
  exit $?
fi
frames="$(pwd)/build/release/demo-frames"
echo "No display reachable: running the headless demo."
echo "Demo frames are written to: $frames"
"$game" --headless --demo "$frames" "$@"
