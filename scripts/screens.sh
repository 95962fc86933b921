#!/usr/bin/env bash
# The screen atlas of every flavour on every device class, and of a portrait and a 1024 x 768
# frame: one folder each under DIR (default build/screens), with one PNG a screen and a
# contact sheet. Builds the release preset first; needs no display and no network.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
out="${1:-build/screens}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" >/dev/null
game=build/release/bubblywheels
runs=()
for flavour in desktop ios android; do
  for device in iphone4 iphone5 ipad; do
    runs+=("$flavour-$device --platform $flavour --device $device")
  done
done
runs+=("desktop-640x1136 --frame 640x1136" "desktop-1024x768 --frame 1024x768")
for run in "${runs[@]}"; do
  read -r name options <<<"$run"
  rm -rf "${out:?}/$name"
  # shellcheck disable=SC2086 # the options are words on purpose
  "$game" --headless $options --screens "$out/$name" >/dev/null
  echo "$out/$name/contact-sheet.png"
done
