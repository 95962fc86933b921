#!/bin/sh
# What the child sees: the wall-clock time between the frames the game presents over one whole
# visit (--autoplay --visits 1), loading screens and scene changes included, in a real window
# of an Xvfb display (no GPU: our compositor draws into the window). The game, Xvfb and, on a
# busy machine, two busy loops of our own are pinned with taskset to the same two cores, the
# shape of a family computer where another program uses the processor. Each device (the phone
# and the tablet) runs on screens of 1136x640, 1920x1080 and 3840x2160, its window the largest
# of the frame's shape that fits. One line per visit:
#   window_frames <device> <screen> <quiet|busy> run=<i> window=<WxH> frames=<n> visit_s=<s>
#       p99_ms=<x> max_ms=<y> over25=<a> over33=<b> over50=<c> worst_at_s=<t>
#   #   over 33 ms at <time of the frame>:<gap> ...
# then, per case, the median of the runs with their spread and the goal: busy, no gap over
# 50 ms; quiet, none over 33 ms and at most 2 over 25 ms.
#   window_frames_summary <device> <screen> <load> max_ms=<median> (<min>-<max>)
#       over25=<median> (<min>-<max>) over33=... over50=... <MET|NOT MET>
# Usage: bench/window_frames.sh GAME [RUNS] [CORES]
#   e.g. bench/window_frames.sh build/bench/bubblywheels 3 13,14
# RUNS defaults to 3, CORES to the machine's last two. LOADS, DEVICES and SCREENS (spaces
# between) pick fewer cases, e.g. LOADS=busy SCREENS=3840x2160.
set -eu
game=$1
runs=${2:-3}
last=$(($(nproc) - 1))
cores=${3:-$((last > 0 ? last - 1 : 0)),$last}
loads=${LOADS:-quiet busy}
devices=${DEVICES:-iphone5 ipad}
screens=${SCREENS:-1136x640 1920x1080 3840x2160}
scratch=$(mktemp -d)
xvfb=
busy=
stop_busy() {
    for pid in $busy; do kill "$pid" 2>/dev/null || true; done
    busy=
}
stop_xvfb() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    xvfb=
}
trap 'stop_busy; stop_xvfb; rm -rf "$scratch"' EXIT

# Xvfb picks a display number nobody uses and says which.
start_xvfb() {
    rm -f "$scratch/display"
    taskset -c "$cores" Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$scratch/display" \
        >"$scratch/xvfb.log" 2>&1 &
    xvfb=$!
    tries=0
    while [ ! -s "$scratch/display" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 $xvfb 2>/dev/null; then
            echo "window_frames: Xvfb did not start:" >&2
            cat "$scratch/xvfb.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    display=:$(head -n1 "$scratch/display")
}

# Two ordinary programs that want the processor all the time, on the game's own cores.
start_busy() {
    for _ in 1 2; do
        taskset -c "$cores" sh -c 'while :; do :; done' &
        busy="$busy $!"
    done
}

frame_of() {
    case $1 in
    iphone5) echo "1136 640" ;;
    ipad) echo "2048 1536" ;;
    *) echo "window_frames: unknown device $1" >&2 && exit 1 ;;
    esac
}

for screen in $screens; do
    start_xvfb "$screen"
    sw=${screen%x*}
    sh=${screen#*x}
    for device in $devices; do
        set -- $(frame_of "$device")
        scale=$(awk -v sw="$sw" -v sh="$sh" -v fw="$1" -v fh="$2" \
            'BEGIN { s = sw / fw; if (sh / fh < s) s = sh / fh; printf "%.4f", s }')
        for load in $loads; do
            : >"$scratch/runs"
            run=1
            while [ $run -le "$runs" ]; do
                [ "$load" = busy ] && start_busy
                data=$scratch/$device-$run
                HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
                DISPLAY=$display SDL_AUDIODRIVER=dummy \
                    taskset -c "$cores" "$game" --autoplay --visits 1 --device "$device" \
                    --window-scale "$scale" --data-dir "$data" --seed "$run" \
                    --present-log "$scratch/presented" --verbose >"$scratch/game.log" 2>&1 || true
                stop_busy
                window=$(sed -n 's/.*application: window \([0-9]*x[0-9]*\) .*/\1/p' \
                    "$scratch/game.log" | head -n1)
                if [ ! -s "$scratch/presented" ]; then
                    echo "window_frames: the game presented no frames ($device $screen $load):" >&2
                    tail -n 20 "$scratch/game.log" >&2
                    exit 1
                fi
                awk -v d="$device" -v s="$screen" -v l="$load" -v r="$run" -v w="$window" '
                    { t[NR] = $1 }
                    END {
                        n = 0; max = 0; o25 = 0; o33 = 0; o50 = 0; at = 0
                        for (i = 2; i <= NR; i++) {
                            g = t[i] - t[i - 1]; gap[++n] = g
                            if (g > max) { max = g; at = t[i] / 1000 }
                            o25 += g > 25; o33 += g > 33; o50 += g > 50
                            if (g > 33) long = long sprintf(" %.1fs:%.0fms", t[i] / 1000, g)
                        }
                        # p99 by sorting a copy (insertion into a histogram of 0.1 ms steps)
                        for (i = 1; i <= n; i++) h[int(gap[i] * 10)]++
                        k = 0; p99 = 0
                        for (b = 0; k < n * 0.99; b++) { k += h[b]; p99 = b / 10 }
                        printf "window_frames %s %s %s run=%d window=%s frames=%d visit_s=%.1f p99_ms=%.1f max_ms=%.1f over25=%d over33=%d over50=%d worst_at_s=%.1f\n",
                            d, s, l, r, w, NR, t[NR] / 1000, p99, max, o25, o33, o50, at
                        if (long != "") print "#   over 33 ms at" long
                    }' "$scratch/presented" | tee -a "$scratch/runs"
                rm -rf "$data" "$scratch/presented"
                run=$((run + 1))
            done
            awk -v d="$device" -v s="$screen" -v l="$load" '
                function field(line, name,    i, parts) {
                    for (i = 1; i <= split(line, parts, " "); i++)
                        if (index(parts[i], name "=") == 1) return substr(parts[i], length(name) + 2) + 0
                }
                function median(a, n,    i, j, x) {
                    for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j >= 1 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
                    lo = a[1]; hi = a[n]; return a[int((n + 1) / 2)]
                }
                /^window_frames / { lines[++n] = $0 }
                END {
                    out = sprintf("window_frames_summary %s %s %s", d, s, l)
                    split("max_ms over25 over33 over50", names, " ")
                    for (f = 1; f <= 4; f++) {
                        for (i = 1; i <= n; i++) v[i] = field(lines[i], names[f])
                        m = median(v, n)
                        out = out sprintf(" %s=%g (%g-%g)", names[f], m, lo, hi)
                        med[names[f]] = m
                    }
                    met = l == "busy" ? med["over50"] == 0 : med["over33"] == 0 && med["over25"] <= 2
                    print out (met ? " MET" : " NOT MET")
                }' "$scratch/runs"
        done
    done
    stop_xvfb
done
echo "# pinned to cores $cores with taskset; other programs on the machine were not stopped"
