#!/usr/bin/env python3
"""Memory a whole visit holds, scene by scene, for any build of the game.

Runs the game's own program with --autoplay (headless, or in a window of an Xvfb display this
script starts and stops itself), samples the process's resident memory every few milliseconds
from /proc and tells the samples apart by the scene on screen, which it reads from the game's
log as the lines come. Nothing is added to the program measured, so an older build is measured
the same way as today's. One line per scene shown, in visit order, then the visit's peak:

  rss <scene> <device> <path> max_mb=<x> at_entry_mb=<y>
  peak <device> <path> vmhwm_mb=<z>

or, with --before OLD_GAME, both builds' figures side by side, the older build's first:

  rss <scene> <device> <path> before_mb=<x> after_mb=<y>
  peak <device> <path> before_mb=<x> after_mb=<y>

max_mb is the most seen while the scene was up (the kernel's high-water mark where it rose
during the scene, so a short peak between two samples is not missed), at_entry_mb the first
sample of the scene.

The more-games catalogue is asked of a server the script starts on 127.0.0.1, which has none.

  bench/rss_per_scene.py GAME [--before OLD_GAME] [--window] [--display :N] [--device D]...
                         [--label L] [--seconds S] [-- ARGS]
"""
import argparse
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

DEVICES = ["iphone4", "iphone5", "ipad"]

# The scripted child's visit, as its log tells it: each mark (looked for only once the one
# before it was seen) starts the next part of the visit. Older and today's builds print the
# same lines: the visit's plan, the loading screens' count line, the autoplay moments and the
# spa's scratch layers. Scenes that print nothing on entry share a part with their neighbour,
# named for both.
VISIT = [
    (r"autoplay: car \d+ in spa", "home"),
    (r"^loaded \d+ images", "loading"),
    (r"^autoplay: cars$", "car+scene-selection"),
    (r"^loaded \d+ images", "loading-spa"),
    (r"register scratch tick callback", "spa"),
    (r"cleanup the scratch layer", "loading"),
    (r"^loaded \d+ images", "car+scene-selection"),
    (r"^loaded \d+ images", "loading+dress-up"),
    (r"^autoplay: dressed car$", "dress-up"),
    (r"^loaded \d+ images", "loading+car-selection"),
    (r"^autoplay: home$", "home"),
]


def status(pid):
    rss = hwm = 0
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    rss = int(line.split()[1])
                elif line.startswith("VmHWM:"):
                    hwm = int(line.split()[1])
    except OSError:
        return None
    return rss, hwm


class Visit:
    """Samples of one run, grouped by the part of the visit the log says is on screen."""

    def __init__(self):
        self.lock = threading.Lock()
        self.next_mark = 0
        self.scene = "start-up"
        self.scenes = []  # [name, first_rss, max_rss, hwm_seen]
        self.fresh = True  # the next sample opens a new part
        self.log = []

    def on_line(self, line):
        self.log.append(line)
        # In a window the child plays visit after visit: the marks start again, and the parts
        # of later visits are named with the visit's number.
        mark = self.next_mark % len(VISIT)
        if re.search(VISIT[mark][0], line):
            with self.lock:
                visit = self.next_mark // len(VISIT)
                self.scene = VISIT[mark][1] + (f"#{visit + 1}" if visit else "")
                self.next_mark += 1
                self.fresh = True

    def sample(self, rss, hwm):
        with self.lock:
            if self.fresh:
                seen = self.scenes[-1][3] if self.scenes else 0
                self.scenes.append([self.scene, rss, rss, seen])
                self.fresh = False
            s = self.scenes[-1]
            s[2] = max(s[2], rss)
            if hwm > s[3]:
                # The high-water mark rose while this part was up: that is its peak.
                s[2] = max(s[2], hwm)
                s[3] = hwm


class NoCatalogue(http.server.BaseHTTPRequestHandler):
    """The more-games catalogue answers from this machine only, with nothing."""

    def do_GET(self):
        self.send_error(404)

    def log_message(self, *args):
        pass


def run_visit(game, device, window, display, catalogue, seconds, extra, period):
    scratch = tempfile.mkdtemp(prefix="bw-rss-")
    env = dict(os.environ)
    env.update(HOME=scratch, XDG_CONFIG_HOME=scratch + "/config", XDG_DATA_HOME=scratch + "/data",
               XDG_CACHE_HOME=scratch + "/cache", SDL_AUDIODRIVER="dummy")
    args = [game, "--autoplay", "--device", device, "--data-dir", scratch + "/data-dir",
            "--more-games-url", catalogue, "--quit-after", str(seconds)]
    if window:
        env["DISPLAY"] = display
        env.pop("SDL_VIDEODRIVER", None)
    else:
        args.append("--headless")
    # Today's program shows only warnings unless asked for its whole log.
    shown = subprocess.run([game, "--help"], capture_output=True, text=True).stdout
    if "--verbose" in shown:
        args.append("--verbose")
    args += extra
    proc = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, bufsize=1)
    visit = Visit()

    def read():
        for line in proc.stdout:
            visit.on_line(line.rstrip("\n"))

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    peak = 0
    while proc.poll() is None:
        s = status(proc.pid)
        if s and s[0] > 0:  # an ended process that is not reaped yet shows no memory
            visit.sample(*s)
            peak = max(peak, s[1])
        time.sleep(period)
    reader.join(timeout=5)
    shutil.rmtree(scratch, ignore_errors=True)
    complete = visit.next_mark >= len(VISIT)
    return visit, peak, proc.returncode, complete


def parts(visit):
    """The most seen in each part, keyed by the part's name and how often it came before."""
    seen, out = {}, {}
    for name, _, most, _ in visit.scenes:
        n = seen.get(name, 0)
        seen[name] = n + 1
        out[(name, n)] = most
    return out


def print_compared(before, after, device, path):
    old, new = parts(before[0]), parts(after[0])
    keys = list(new) + [k for k in old if k not in new]
    for key in keys:
        o = f"{old[key] / 1024:.0f}" if key in old else "-"
        n = f"{new[key] / 1024:.0f}" if key in new else "-"
        print(f"rss {key[0]} {device} {path} before_mb={o} after_mb={n}")
    print(f"peak {device} {path} before_mb={before[1] / 1024:.0f} after_mb={after[1] / 1024:.0f}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("game")
    ap.add_argument("--window", action="store_true")
    ap.add_argument("--display", default=":58")
    ap.add_argument("--device", action="append")
    ap.add_argument("--before", metavar="OLD_GAME",
                    help="measure this build too, in the same run, and print both side by side")
    ap.add_argument("--label", default="", help="a word added to every line (e.g. before/after)")
    ap.add_argument("--seconds", type=int, default=600,
                    help="game time before the program quits (a headless visit ends by itself; "
                         "in a window the child plays visit after visit, about 200 s each)")
    ap.add_argument("--period", type=float, default=0.002, help="seconds between samples")
    ap.add_argument("--log", help="keep the game's log lines in this file")
    args = sys.argv[1:]
    extra = args[args.index("--") + 1:] if "--" in args else []
    a = ap.parse_args(args[:args.index("--")] if "--" in args else args)
    a.extra = extra  # more options for the game
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), NoCatalogue)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    catalogue = f"http://127.0.0.1:{server.server_address[1]}/catalogue?app=bubblywheels"
    xvfb = None
    if a.window:
        xvfb = subprocess.Popen(["Xvfb", a.display, "-screen", "0", "1920x1080x24", "-nolisten",
                                 "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
    path = "window" if a.window else "headless"
    label = (" " + a.label) if a.label else ""
    ok = True
    try:
        for device in a.device or DEVICES:
            runs = []
            for game, which in ([(a.before, "before")] if a.before else []) + [(a.game, "")]:
                visit, peak, rc, complete = run_visit(game, device, a.window, a.display,
                                                      catalogue, a.seconds, a.extra, a.period)
                runs.append((visit, peak))
                if a.log:
                    with open(a.log, "a") as f:
                        f.write(f"### {device} {path} {which}\n" + "\n".join(visit.log) + "\n")
                if rc != 0 or not complete:
                    print(f"# {device}: {game} ended with {rc}, the visit's log went as far as "
                          f"\"{visit.scene}\"", file=sys.stderr)
                    ok = False
            if a.before:
                print_compared(runs[0], runs[1], device, path)
            else:
                visit, peak = runs[0]
                for name, first, most, _ in visit.scenes:
                    print(f"rss {name} {device} {path}{label} max_mb={most / 1024:.0f} "
                          f"at_entry_mb={first / 1024:.0f}")
                print(f"peak {device} {path}{label} vmhwm_mb={peak / 1024:.0f}")
            sys.stdout.flush()
    finally:
        server.shutdown()
        if xvfb:
            xvfb.kill()
            xvfb.wait()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
