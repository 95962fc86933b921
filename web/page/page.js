// Starts the game in the page: picks the frame (the window at the screen's own pixel density)
// and the art for it, brings back the files of earlier visits from the browser's storage, and
// runs the game in the canvas. The query may ask for a frame (?frame=2048x1536), a replay of
// recorded touches (?replay=FILE&seed=N, frame by frame), the scripted child (?autoplay), no
// sound (?mute) and an end (?quit-after=SECONDS).
"use strict";

const bwQuery = new URLSearchParams(location.search);
const bwCanvas = document.getElementById("canvas");

// What the tests and the benchmark read: the page's moments, the game's printed lines, the
// frames' times and the sound's late buffers.
window.bubblyWheels = {
  started: performance.now(),
  titleAt: null,
  lines: [],
  frameMs: [], // between the page's animation frames
  workMs: [],  // the game's own work in each of its frames
  underruns: 0,
  audioCallbacks: 0,
  density: 0,
  ended: false,
};

function bwFrame() {
  const asked = /^(\d+)x(\d+)$/.exec(bwQuery.get("frame") || "");
  if (asked)
    return [Number(asked[1]), Number(asked[2])];
  const ratio = window.devicePixelRatio || 1;
  return [Math.max(1, Math.round(innerWidth * ratio)), Math.max(1, Math.round(innerHeight * ratio))];
}

// The safe area the browser leaves free of notches and rounded corners, in frame pixels (left,
// top, right, bottom).
function bwSafeArea(width) {
  const probe = document.createElement("div");
  probe.style.cssText = "position:fixed;visibility:hidden;padding:env(safe-area-inset-top) " +
      "env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
  document.body.appendChild(probe);
  const style = getComputedStyle(probe);
  const scale = width / Math.max(1, innerWidth);
  const px = (side) => Math.round((parseFloat(style["padding" + side]) || 0) * scale);
  const insets = [px("Left"), px("Top"), px("Right"), px("Bottom")];
  probe.remove();
  return insets;
}

function bwLoadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error("cannot load " + src));
    document.body.appendChild(script);
  });
}

// The art package of the density the game shows on this frame; its files are in the game's
// file system once the package's run dependency is gone.
function bwLoadArt(density) {
  return new Promise((resolve, reject) => {
    Module.monitorRunDependencies = (left) => {
      if (left === 0) {
        Module.monitorRunDependencies = null;
        resolve();
      }
    };
    bwLoadScript("art-" + density + "x.js").catch(reject);
  });
}

function bwRestoreFiles() {
  Module.FS.mkdir("/data");
  Module.FS.mount(Module.IDBFS, {}, "/data");
  return new Promise((resolve) => Module.FS.syncfs(true, (error) => {
    if (error)
      console.warn("storage: the files of earlier visits could not be read: " + error);
    resolve();
  }));
}

// Counts the sound buffers the browser asked for too late to play on time: the callback that
// fills one came after the moment it was due.
function bwWatchSound() {
  const sdl = Module.SDL2;
  const node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
  if (!node || node.bwWatched)
    return;
  node.bwWatched = true;
  const fill = node.onaudioprocess;
  node.onaudioprocess = (event) => {
    bubblyWheels.audioCallbacks++;
    if (sdl.audioContext.state === "running" && event.playbackTime < sdl.audioContext.currentTime)
      bubblyWheels.underruns++;
    fill(event);
  };
}

function bwWatchFrames() {
  let last = performance.now();
  const tick = (now) => {
    bubblyWheels.frameMs.push(now - last);
    last = now;
    bwWatchSound();
    if (!bubblyWheels.ended)
      requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

async function bwStart() {
  const [width, height] = bwFrame();
  const density = Module._bw_art_density(width, height);
  bubblyWheels.density = density;
  await Promise.all([bwRestoreFiles(), bwLoadArt(density)]);
  if ("serviceWorker" in navigator && !bwQuery.has("no-offline"))
    navigator.serviceWorker.ready.then((worker) =>
        worker.active.postMessage({keep: ["art-" + density + "x.js", "art-" + density + "x.data"]}));
  const args = ["--frame", width + "x" + height, "--window-scale", "1", "--assets", "/game",
                "--data-dir", "/data", "--parent-gate", "on"];
  bubblyWheels.safeArea = bwSafeArea(width);
  // The page runs the desktop's flavour, whose points are the frame's pixels.
  if (bubblyWheels.safeArea.some((inset) => inset > 0))
    args.push("--safe-area", bubblyWheels.safeArea.map((inset) => Math.min(500, inset)).join(","));
  const replay = bwQuery.get("replay");
  if (replay) {
    const answer = await fetch(replay, {cache: "no-store"});
    if (!answer.ok)
      throw new Error("cannot read the replay " + replay);
    Module.FS.writeFile("/replay.txt", new Uint8Array(await answer.arrayBuffer()));
    args.push("--replay", "/replay.txt");
  }
  for (const [key, option] of [["seed", "--seed"], ["quit-after", "--quit-after"]])
    if (bwQuery.has(key))
      args.push(option, bwQuery.get(key));
  for (const flag of ["mute", "autoplay"])
    if (bwQuery.has(flag))
      args.push("--" + flag);
  document.getElementById("starting").classList.add("gone");
  bwWatchFrames();
  Module.callMain(args);
  // The start returns once the game's loop is set; its first frame, the title, is drawn next.
  requestAnimationFrame(() => { bubblyWheels.titleAt = performance.now(); });
}

// Where the run stands: "at 12.000 s on the spa, ticked 1, toolbox 1, ...".
bubblyWheels.state = () => Module.UTF8ToString(Module._bw_run_state());

let bwFrameStart = 0;
var Module = {
  canvas: bwCanvas,
  preMainLoop: () => { bwFrameStart = performance.now(); },
  postMainLoop: () => { bubblyWheels.workMs.push(performance.now() - bwFrameStart); },
  print: (text) => {
    bubblyWheels.lines.push(text);
    if (text.startsWith("replay ended"))
      bubblyWheels.ended = true;
    console.log(text);
  },
  // The game's warnings: a grown-up's console shows them, not as the page's own errors.
  printErr: (text) => console.warn(text),
  onRuntimeInitialized: () => bwStart().catch((error) => console.error("Bubbly Wheels: " + error)),
};

// The page keeps itself for play without a network: the worker caches what the visit fetched.
if ("serviceWorker" in navigator && !bwQuery.has("no-offline"))
  navigator.serviceWorker.register("sw.js").catch((error) =>
      console.warn("offline play is not available: " + error));

document.addEventListener("contextmenu", (event) => event.preventDefault());
bwLoadScript("bubblywheels.js").catch((error) => console.error("Bubbly Wheels: " + error));
