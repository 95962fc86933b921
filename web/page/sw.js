// Keeps the game for play without a network. The page and the program are cached when the
// worker installs; the art package a device fetches is kept once the page names it, so a phone
// keeps only its own density. Each build has its own cache, and a new build's worker drops the old
// ones whole once it takes over.
"use strict";

const BUILD = "@BUILD@";
const CACHE = "bubbly-wheels-" + BUILD;
const CORE = ["./", "index.html", "page.js", "page.css", "manifest.webmanifest",
              "bubblywheels.js", "bubblywheels.wasm", "icons/app-64.png", "icons/app-192.png",
              "icons/app-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(CORE)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("bubbly-wheels-") && n !== CACHE)
                                       .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The page names the art package its device fetched (before this worker controlled it): kept
// too, so that the next visit starts without a network.
self.addEventListener("message", (event) => {
  const keep = event.data && event.data.keep;
  if (!Array.isArray(keep))
    return;
  const wanted = keep.filter((name) => /^art-[12]x\.(js|data)$/.test(name));
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(wanted.map((name) =>
      cache.match(name).then((hit) => hit || cache.add(name))))));
});

// Same-origin reads come from the cache first; what is missing is fetched and kept. A page's
// address with a query (a replay, a frame) is the same page.
self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin)
    return;
  const page = url.pathname.endsWith("/") || url.pathname.endsWith("/index.html");
  const key = page ? new Request(new URL("index.html", self.registration.scope)) : event.request;
  const kept = /\.(js|wasm|css|html|webmanifest|png|data)$/.test(url.pathname) || page;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key, {ignoreSearch: page})
      .then((hit) => hit || fetch(event.request).then((answer) => {
        if (kept && answer.ok)
          cache.put(key, answer.clone());
        return answer;
      }))));
});
