#!/usr/bin/env python3
"""Lays out the web app's folder: the page, the program, one art package a density, the icons.

Usage: site.py GAME_BUILD ASSETS SITE

GAME_BUILD holds bubblywheels.js and .wasm (the web preset), ASSETS the generated tree's
"assets" folder (iPhone and iPhone-2x). A phone fetches art-1x (the plain pictures), a tablet
art-2x (the dense pictures and the plain files that have no dense copy); both carry the sounds
and the three fonts the labels use. The service worker's cache is named for a hash of what the
folder serves, so a new build replaces the old one whole. sizes.json says what each device
class downloads, raw and compressed.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PAGE = os.path.join(ROOT, "web", "page")
PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
]
ICONS = [64, 192, 256, 512]


def files_under(folder):
    out = []
    for base, _, names in os.walk(folder):
        for name in names:
            out.append(os.path.relpath(os.path.join(base, name), folder))
    return sorted(out)


def link_or_copy(src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    try:
        os.link(src, dst)
    except OSError:
        shutil.copy2(src, dst)


def stage(stage_dir, assets, density):
    """The package's tree as the game sees it: /game/assets/... and the fonts' own paths."""
    shutil.rmtree(stage_dir, ignore_errors=True)
    plain = os.path.join(assets, "iPhone")
    dense = os.path.join(assets, "iPhone-2x")
    # Only the pictures drawn again at twice the density are left out: the plain tree's other
    # files (its manifest, which marks the asset root) stay.
    shadowed = {f for f in files_under(dense) if f.endswith(".png")} if density == 2 else set()
    for rel in files_under(plain):
        if rel not in shadowed:
            link_or_copy(os.path.join(plain, rel), os.path.join(stage_dir, "game/assets/iPhone", rel))
    for rel in files_under(dense) if density == 2 else []:
        link_or_copy(os.path.join(dense, rel), os.path.join(stage_dir, "game/assets/iPhone-2x", rel))
    for font in FONTS:
        link_or_copy(font, os.path.join(stage_dir, font.lstrip("/")))


def package(site, stage_dir, name):
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    # Run in the site folder with bare names: the package's script fetches its data by the name
    # it was given, relative to the page.
    subprocess.run([sys.executable, PACKAGER, name + ".data", "--preload", stage_dir + "@/",
                    "--js-output=" + name + ".js"], check=True, env=env, cwd=site,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def compressed(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def main(game_build, assets, site):
    site = os.path.abspath(site)
    shutil.rmtree(site, ignore_errors=True)  # nothing of an earlier layout stays served
    os.makedirs(site)
    for name in ["index.html", "page.js", "page.css", "manifest.webmanifest"]:
        shutil.copy2(os.path.join(PAGE, name), os.path.join(site, name))
    for name in ["bubblywheels.js", "bubblywheels.wasm"]:
        shutil.copy2(os.path.join(game_build, name), os.path.join(site, name))
    os.makedirs(os.path.join(site, "icons"), exist_ok=True)
    for size in ICONS:
        shutil.copy2(os.path.join(assets, "iPhone", "icons", f"app-{size}.png"),
                     os.path.join(site, "icons", f"app-{size}.png"))
    stages = os.path.join(os.path.dirname(os.path.abspath(site)), "stage")
    for density in (1, 2):
        stage_dir = os.path.join(stages, f"{density}x")
        stage(stage_dir, assets, density)
        package(site, stage_dir, f"art-{density}x")

    served = sorted(f for f in files_under(site) if f not in ("sw.js", "sizes.json"))
    digest = hashlib.sha256()
    for rel in served:
        digest.update(rel.encode())
        with open(os.path.join(site, rel), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    build = digest.hexdigest()[:16]
    with open(os.path.join(PAGE, "sw.js"), encoding="utf-8") as f:
        worker = f.read().replace("@BUILD@", build)
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    core = [f for f in served if not f.startswith("art-")] + ["sw.js"]
    sizes = {"build": build}
    for density, device in ((1, "phone"), (2, "tablet")):
        fetched = core + [f"art-{density}x.js", f"art-{density}x.data"]
        sizes[device] = {
            "files": len(fetched),
            "bytes": sum(os.path.getsize(os.path.join(site, f)) for f in fetched),
            "gzip_bytes": sum(compressed(os.path.join(site, f)) for f in fetched),
        }
    with open(os.path.join(site, "sizes.json"), "w", encoding="utf-8") as f:
        json.dump(sizes, f, indent=1)
    print(json.dumps(sizes))


if __name__ == "__main__":
    main(*sys.argv[1:4])
