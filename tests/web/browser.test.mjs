// The web app in Debian's headless Chromium, driven by playwright-core (which downloads no
// browser of its own), served on 127.0.0.1 by the project's own server. Run by
// scripts/web-test.sh, which says where the site, the native program and the node modules are.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, "../..");
const site = process.env.BW_WEB_SITE;
const nativeGame = process.env.BW_NATIVE_GAME;
const { chromium } = createRequire(path.join(process.env.BW_WEB_NODE_MODULES, "x.js"))("playwright-core");

const phone = { width: 1136, height: 640 };
const visit = "dress-visit.txt";
const visitSeconds = 34;
const handOut = "dress-download.txt";
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "bw-web-test-"));
const problems = []; // console errors and uncaught exceptions of every page

let server;
let address;
let browser;

// The site as served, and the tests' fixture beside it (linked, not copied).
function servedFolder() {
  const folder = path.join(scratch, "site");
  fs.mkdirSync(folder);
  for (const name of fs.readdirSync(site))
    fs.symlinkSync(path.join(site, name), path.join(folder, name));
  for (const fixture of [visit, handOut])
    fs.symlinkSync(path.join(here, fixture), path.join(folder, fixture));
  return folder;
}

function startServer(folder) {
  return new Promise((resolve, reject) => {
    const child = spawn("python3", [path.join(root, "scripts/web/serve.py"), folder, "0"],
                        { stdio: ["ignore", "pipe", "inherit"] });
    child.stdout.once("data", (line) => resolve([child, line.toString().trim()]));
    child.once("exit", (code) => reject(new Error("the server ended with " + code)));
  });
}

async function newPage(context) {
  const page = await context.newPage();
  page.on("console", (message) => {
    if (message.type() === "error")
      problems.push(message.text());
  });
  page.on("pageerror", (error) => problems.push(String(error)));
  return page;
}

async function open(page, query = "") {
  await page.goto(address + query);
  await page.waitForFunction(() => window.bubblyWheels && bubblyWheels.titleAt !== null, null,
                             { timeout: 30000 });
}

const state = (page) => page.evaluate(() => bubblyWheels.state());

async function waitForState(page, pattern, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  let last = "";
  while (Date.now() < until) {
    last = await state(page);
    if (pattern.test(last))
      return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`the game never got to ${pattern}: ${last}`);
}

// A finger through CDP: design units of the phone's frame (one pixel each, y up) to the page.
function finger(cdp) {
  const point = ([x, y]) => ({ x, y: phone.height - y, id: 1, radiusX: 4, radiusY: 4, force: 1 });
  const send = (type, at) => cdp.send("Input.dispatchTouchEvent",
                                      { type, touchPoints: at ? [point(at)] : [] });
  return {
    async tap(at) {
      await send("touchStart", at);
      await send("touchEnd");
    },
    async drag(points, page) {
      await send("touchStart", points[0]);
      for (const at of points.slice(1)) {
        await page.waitForTimeout(16);
        await send("touchMove", at);
      }
      await send("touchEnd");
    },
  };
}

async function stored(page) {
  // Everything written has been copied to IndexedDB.
  await page.waitForFunction(() => !Module.bwStorage ||
                             (!Module.bwStorage.busy && Module.bwStorage.again.length === 0));
  return page.evaluate(() => ({
    settings: Module.FS.readFile("/data/UserDefault.xml", { encoding: "utf8" }),
    album: Module.FS.readdir("/data/album").filter((f) => f.endsWith(".jpg"))
      .map((f) => [f, Module.FS.stat("/data/album/" + f).size]),
  }));
}

before(async () => {
  [server, address] = await startServer(servedFolder());
  assert.match(address, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
                                    args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required"] });
});

after(async () => {
  await browser?.close();
  server?.kill();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// One browser profile for the visit that installs the offline copy and for the reload without a
// server; the replay gets a fresh one, as the native replay starts from an empty folder.
let returning;
let returningPage;

const limits = { timeout: 150000 };

test("the page shows the title, fetching only the phone's art, and keeps itself offline", limits, async () => {
  returning = await browser.newContext({ viewport: phone, deviceScaleFactor: 1, hasTouch: true });
  returningPage = await newPage(returning);
  const fetched = [];
  returningPage.on("request", (request) => fetched.push(new URL(request.url()).pathname));
  // How soon it comes is the benchmark's to say (bench/web_frames.mjs), not a test's.
  await open(returningPage);
  assert.match(await state(returningPage), /on the home/);
  assert.ok(fetched.includes("/art-1x.data"));
  assert.ok(!fetched.includes("/art-2x.data"), "a phone fetched the tablet's art");
  await returningPage.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (;;) {
      const names = await caches.keys();
      const cache = names.length ? await caches.open(names[0]) : null;
      if (cache && await cache.match("bubblywheels.wasm") && await cache.match("art-1x.data"))
        return;
      await new Promise((r) => setTimeout(r, 100));
    }
  });
});

test("touches choose a car, reach the spa, clean with a tool and tick a task", limits, async () => {
  const page = returningPage;
  const touch = finger(await returning.newCDPSession(page));
  // A tap while a screen is still coming in is not taken: tapped again until the next comes.
  const tapUntil = async (at, next) => {
    for (let attempt = 0; attempt < 20 && !next.test(await state(page)); ++attempt) {
      await touch.tap(at);
      await page.waitForTimeout(700);
    }
    return waitForState(page, next, 5);
  };
  await tapUntil([563, 285], /on the (loading|car selection)/); // the title's play button
  await waitForState(page, /on the car selection/);
  await tapUntil([361, 291], /on the (loading|scene selection)/); // the blue car
  await waitForState(page, /on the scene selection/);
  await tapUntil([400, 433], /on the (loading|spa)/); // the spa
  await waitForState(page, /on the spa/);
  // The first tool of the toolbox, drawn to and fro over the whole car in small steps, once
  // the car has arrived and the toolbox opens: wherever the leaves fell, it passes them all.
  const sweep = [[142, 338]];
  for (let row = 0, y = 560; y >= 120; y -= 40, ++row)
    for (let i = 0; i <= 28; ++i)
      sweep.push([row % 2 ? 920 - i * 25 : 220 + i * 25, y]);
  let now = "";
  for (let attempt = 0; attempt < 12 && !/ticked 1\b/.test(now); ++attempt) {
    await touch.drag(sweep, page);
    await page.waitForTimeout(500);
    now = await state(page);
  }
  assert.match(now, /on the spa, ticked 1\b/);
});

test("a recorded native visit replayed in the browser ends on the native replay's line; its settings and picture survive a reload", limits, async (t) => {
  const home = path.join(scratch, "native");
  const native = execFileSync(nativeGame, [
    "--headless", "--replay", path.join(here, visit), "--seed", "7", "--frame", "1136x640",
    "--data-dir", path.join(home, "data"), "--quit-after", String(visitSeconds)],
  { env: { ...process.env, HOME: home, SDL_AUDIODRIVER: "dummy", SDL_VIDEODRIVER: "dummy" } })
    .toString().trim().split("\n").pop();
  assert.match(native, /^replay ended at 34\.000 s on the home, \d+ nodes #[0-9a-f]{8}$/);

  const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 1 });
  const page = await newPage(context);
  await open(page, `?replay=${visit}&seed=7&quit-after=${visitSeconds}`);
  await page.waitForFunction(() => bubblyWheels.ended, null, { timeout: 120000 });
  const lines = await page.evaluate(() => bubblyWheels.lines);
  assert.equal(lines.at(-1), native);
  // Late sound buffers depend on the machine's speed: said here, counted by the benchmark.
  const [late, buffers] = await page.evaluate(() => [bubblyWheels.underruns, bubblyWheels.audioCallbacks]);
  t.diagnostic(`${late} of ${buffers} sound buffers came late`);

  const before = await stored(page);
  assert.equal(before.album.length, 1);
  assert.match(before.settings, /<map>|<\?xml/);
  await open(page);
  const after = await stored(page);
  assert.deepEqual(after.album, before.album);
  assert.equal(after.settings, before.settings);
  await context.close();
});

test("a saved picture leaves the game as a JPEG download only past the grown-ups' gate", limits, async () => {
  const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 1 });
  const page = await newPage(context);
  let downloadedAt = null;
  const downloaded = new Promise((resolve) => page.once("download", async (download) => {
    downloadedAt = await state(page);
    resolve(download);
  }));
  // The fixture taps the card's download, then the gate once (a child's tap: nothing), then
  // holds it from 30.5 s.
  await open(page, `?replay=${handOut}&seed=7&quit-after=36`);
  const download = await downloaded;
  assert.equal(download.suggestedFilename(), "Bubbly Wheels.jpg");
  const seconds = Number(/at (\d+\.\d+) s/.exec(downloadedAt)[1]);
  assert.ok(seconds >= 33.5, `the picture left at ${seconds} s, before the gate was held`);
  const bytes = fs.readFileSync(await download.path());
  assert.ok(bytes.length > 1000);
  assert.deepEqual([...bytes.subarray(0, 3)], [0xff, 0xd8, 0xff], "a JPEG");
  await context.close();
});

test("with the server stopped, a reload still starts the game from the service worker", limits, async () => {
  server.kill();
  await new Promise((resolve) => server.once("exit", resolve));
  server = null;
  await returningPage.evaluate(() => { bubblyWheels.titleAt = null; });
  await returningPage.reload();
  await returningPage.waitForFunction(() => window.bubblyWheels && bubblyWheels.titleAt !== null,
                                      null, { timeout: 30000 });
  assert.match(await state(returningPage), /on the home/);
  await returning.close();
});

test("no page logged an error", () => {
  assert.deepEqual(problems, []);
});
