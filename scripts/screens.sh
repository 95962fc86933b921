#!/usr/bin/env bash
# The screen atlas of every frame of the sweep the geometry check visits, each with every
# flavour that would show it: one folder each under DIR (default build/screens), with one PNG a
# screen and a contact sheet, then DIR/overview.png of the title, the spa and the dress-up on
# every frame. Builds the release preset first; needs no display and no network.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
out="${1:-build/screens}"
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" >/dev/null
game="$PWD/build/release/bubblywheels"
# frame, flavours, safe area in points (landscape) for the notched phones
sweep=(
  "640x480 desktop" "960x640 desktop,ios,android" "1136x640 desktop,ios,android"
  "1280x720 desktop,android" "1334x750 ios" "1920x1080 desktop,android" "2340x1080 android"
  "2400x1080 android" "2532x1170 ios 47,0,47,21" "2796x1290 ios 59,0,59,21"
  "1024x768 desktop,ios" "1280x800 desktop,android" "1920x1200 desktop,android"
  "2000x1200 android" "2048x1536 desktop,ios,android" "2224x1668 ios" "2266x1488 ios"
  "2360x1640 ios" "2388x1668 ios" "2560x1600 desktop,android" "2732x2048 ios"
  "1366x768 desktop" "1440x900 desktop" "2560x1440 desktop" "3440x1440 desktop"
  "3840x2160 desktop" "1280x1024 desktop" "1136x640 ios upright"
)
runs=()
for entry in "${sweep[@]}"; do
  read -r frame flavours extra <<<"$entry"
  options=(--frame "$frame")
  name_end=""
  if [[ "${extra:-}" == upright ]]; then
    w="${frame%x*}" h="${frame#*x}"
    options=(--frame "${h}x${w}")
    name_end="-upright"
  elif [[ -n "${extra:-}" ]]; then
    options+=(--safe-area "$extra")
  fi
  IFS=, read -ra list <<<"$flavours"
  for flavour in "${list[@]}"; do
    runs+=("$flavour-$frame$name_end --platform $flavour ${options[*]}")
  done
done
mkdir -p "$out"
# One run of the game a folder, JOBS (default: the cores) at a time.
printf "%s\n" "${runs[@]}" | xargs -P "${JOBS:-$(nproc)}" -I{} bash -c '
  read -r name options <<<"{}"
  rm -rf "${0:?}/$name"
  # shellcheck disable=SC2086 # the options are words on purpose
  "$1" --headless $options --screens "$0/$name" >/dev/null
  echo "$0/$name/contact-sheet.png"' "$out" "$game"
"$game" --overview "$out"
