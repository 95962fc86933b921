#!/usr/bin/env bash
# The game in a browser. Installs what is missing (emscripten, Chromium, node and npm: Debian's
# packages), builds the libraries once from Debian's source packages into build/web/deps, the
# assets natively and the game to WebAssembly (the web preset), lays out the web app in
# build/web/site and serves it on 127.0.0.1, printing its address once it answers.
#
#   scripts/web.sh [--port N] [--build-only | --prepare]
#
# --prepare stops once the packages are there and the libraries built (the test command starts
# it early, beside the desktop's build); --build-only once the web app is laid out.
# BW_WEB_PORT or --port chooses the port (default: any free one). BW_WEB_ASSETS names a build
# folder whose generated assets to use (default: the release preset's, made here if missing).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
port="${BW_WEB_PORT:-0}"
serve=1
prepare_only=0
while [ $# -gt 0 ]; do
  case "$1" in
  --prepare)
    prepare_only=1
    shift
    ;;
  --port)
    port="${2:?--port takes a number}"
    shift 2
    ;;
  --build-only)
    serve=0
    shift
    ;;
  *)
    echo "usage: scripts/web.sh [--port N] [--build-only | --prepare]" >&2
    exit 2
    ;;
  esac
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -gt 65535 ]; then
  echo "scripts/web.sh: the port must be a number up to 65535, not '$port'" >&2
  exit 2
fi

scripts/setup.sh
scripts/setup.sh scripts/web-packages.txt
# Node's own distributions bring npm with them and refuse Debian's; Debian's node needs it.
if ! command -v npm >/dev/null; then
  npm_list="$(mktemp)"
  echo npm >"$npm_list"
  scripts/setup.sh "$npm_list"
  rm -f "$npm_list"
fi

web="$PWD/build/web"
jobs="$(nproc)"
mkdir -p "$web"
# Debian's emscripten keeps its libraries in a read-only cache; the build gets a writable copy,
# made again when the compiler changes.
version="$(cat /usr/share/emscripten/emscripten-version.txt)"
if [ "$(cat "$web/emcache.version" 2>/dev/null)" != "$version" ]; then
  rm -rf "$web/emcache"
  cp -a /usr/share/emscripten/cache "$web/emcache"
  echo "$version" >"$web/emcache.version"
fi
export EM_CACHE="$web/emcache" EM_FROZEN_CACHE=0 NODE_PATH=/usr/share/nodejs BW_WEB_JOBS="$jobs"

if [ "$prepare_only" -eq 1 ]; then
  exec scripts/web/libs.sh "$web/deps"
fi
# The libraries and the native assets side by side: neither needs the other.
scripts/web/libs.sh "$web/deps" &
libs=$!
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
if [ -n "${BW_WEB_ASSETS:-}" ]; then
  assets="$(cd "$BW_WEB_ASSETS" && pwd)"
else
  assets="$PWD/build/release"
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" --target assets >/dev/null
fi
if [ ! -f "$assets/assets/iPhone/manifest.txt" ]; then
  echo "scripts/web.sh: no generated assets in $assets" >&2
  exit 1
fi
if ! wait "$libs"; then
  echo "scripts/web.sh: the libraries did not build (logs in $web/deps/build)" >&2
  exit 1
fi

cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
python3 scripts/web/site.py "$web/game" "$assets/assets" "$web/site" >/dev/null
echo "The web app is in $web/site (sizes: $web/site/sizes.json)"
if [ "$serve" -eq 1 ]; then
  exec python3 scripts/web/serve.py "$web/site" "$port"
fi
