// The web app's frames in Debian's headless Chromium (no GPU): the scripted child plays on the
// phone's frame (1136x640) and the tablet's (2048x1536, a 1024x768 page at twice the density)
// while the page times the game's work in each frame and the gaps between the page's frames.
// Prints, per device class, the median and 99th percentile of both, the time to the title and
// what the class downloaded, and the sound buffers that came late (none is the goal). Build
// first (scripts/web.sh --build-only), then:
//   node bench/web_frames.mjs [SECONDS]     (default 40 s of play a class)
import { spawn } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "..");
const site = path.join(root, "build/web/site");
const seconds = Number(process.argv[2] || 40);
const { chromium } = createRequire(path.join(root, "build/web/npm/node_modules/x.js"))("playwright-core");

const server = spawn("python3", [path.join(root, "scripts/web/serve.py"), site, "0"],
                     { stdio: ["ignore", "pipe", "inherit"] });
const address = await new Promise((resolve) => server.stdout.once("data", (d) => resolve(d.toString().trim())));
const sizes = JSON.parse(fs.readFileSync(path.join(site, "sizes.json"), "utf8"));
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
                                        args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required"] });

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
};
const ms = (v) => v.toFixed(1).padStart(6);

try {
  for (const [device, viewport, scale] of [["phone", { width: 1136, height: 640 }, 1],
                                           ["tablet", { width: 1024, height: 768 }, 2]]) {
    const context = await browser.newContext({ viewport, deviceScaleFactor: scale });
    const page = await context.newPage();
    await page.goto(address + "?autoplay&no-offline");
    await page.waitForFunction(() => window.bubblyWheels && bubblyWheels.titleAt !== null, null,
                               { timeout: 60000 });
    await page.waitForTimeout(seconds * 1000);
    const r = await page.evaluate(() => ({
      title: bubblyWheels.titleAt, work: bubblyWheels.workMs, gaps: bubblyWheels.frameMs.slice(1),
      density: bubblyWheels.density, underruns: bubblyWheels.underruns,
      buffers: bubblyWheels.audioCallbacks,
      fetched: performance.getEntriesByType("resource").reduce((n, e) => n + e.encodedBodySize, 0) +
               performance.getEntriesByType("navigation").reduce((n, e) => n + e.encodedBodySize, 0),
    }));
    console.log(`${device.padEnd(6)} ${viewport.width * scale}x${viewport.height * scale}` +
                ` art ${r.density}x: game work median ${ms(quantile(r.work, 0.5))} ms,` +
                ` p99 ${ms(quantile(r.work, 0.99))} ms; frame gaps median` +
                ` ${ms(quantile(r.gaps, 0.5))} ms, p99 ${ms(quantile(r.gaps, 0.99))} ms` +
                ` (${r.work.length} frames); title after ${r.title.toFixed(0)} ms;` +
                ` fetched ${(r.fetched / 1e6).toFixed(1)} MB (${(sizes[device].gzip_bytes / 1e6).toFixed(1)} MB gzip);` +
                ` late sound buffers ${r.underruns} of ${r.buffers}`);
    await context.close();
  }
} finally {
  await browser.close();
  server.kill();
}
