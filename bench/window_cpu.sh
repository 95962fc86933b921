#!/bin/sh
# What a family machine without a GPU pays for the game: CPU seconds per second of wall time
# while the game plays itself (--autoplay, visit after visit) in a real window, in an Xvfb
# display of 1920 x 1080 (Mesa's software OpenGL is all it offers), the game's own and the X
# server's, which receives every frame's pixels, and the peak memory, on each device class.
# One line per device:
#   window_cpu <device> cpu_s_per_s=<game> xvfb_cpu_s_per_s=<x> total_cpu_s_per_s=<both>
#       peak_rss_mb=<y> frames=<presented>
# A run in which the game presented no frame fails: a game that stands still costs nothing.
# Usage: bench/window_cpu.sh GAME [SECONDS] [more game options...]
# e.g.   bench/window_cpu.sh build/bench/bubblywheels 60
set -eu
game=$1
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
scratch=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
# Xvfb picks a display number nobody uses and says which: the game never lands on another
# server that happens to hold a guessed number.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" \
    >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
tries=0
while [ ! -s "$scratch/display" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 $xvfb 2>/dev/null; then
        echo "window_cpu: Xvfb did not start:" >&2
        cat "$scratch/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
display=:$(head -n1 "$scratch/display")
ticks=$(getconf CLK_TCK)
# The X server's processor time so far, in seconds (user and system, /proc's fields 14 and 15).
xvfb_seconds() {
    awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.2f", ($12 + $13) / t }' "/proc/$xvfb/stat"
}
failed=0
for device in iphone4 iphone5 ipad; do
    xvfb_before=$(xvfb_seconds)
    rm -f "$scratch/presented"
    HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
    DISPLAY=$display SDL_AUDIODRIVER=dummy \
        /usr/bin/time -f "%U %S %e %M" -o "$scratch/time" \
        "$game" --autoplay --device "$device" --data-dir "$scratch/$device" \
        --quit-after "$seconds" --present-log "$scratch/presented" --verbose "$@" \
        >"$scratch/$device.log" 2>&1 || true
    xvfb_after=$(xvfb_seconds)
    read -r user sys wall rss <"$scratch/time"
    frames=$( [ -f "$scratch/presented" ] && wc -l <"$scratch/presented" || echo 0)
    awk -v d="$device" -v u="$user" -v s="$sys" -v w="$wall" -v r="$rss" -v f="$frames" \
        -v x="$(echo "$xvfb_before $xvfb_after" | awk '{ print $2 - $1 }')" \
        'BEGIN { printf "window_cpu %s cpu_s_per_s=%.2f xvfb_cpu_s_per_s=%.2f total_cpu_s_per_s=%.2f peak_rss_mb=%d frames=%d\n",
                 d, (u + s) / w, x / w, (u + s + x) / w, r / 1024, f }'
    grep -m1 "application: window" "$scratch/$device.log" | sed 's/^/# /' || true
    if [ "$frames" -eq 0 ]; then
        echo "window_cpu: the game presented no frames on the $device:" >&2
        tail -n 20 "$scratch/$device.log" >&2
        failed=1
    fi
done
exit $failed
