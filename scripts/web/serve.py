#!/usr/bin/env python3
"""Serves the web app's folder on 127.0.0.1 and prints its address once it answers.

Usage: serve.py SITE [PORT]   (PORT 0 or none: any free port)

The game is built without threads, so the page needs no cross-origin isolation; the page and
its service worker are always asked for afresh, so that a new build is found at once.
"""
import functools
import http.server
import sys
import threading
import urllib.request


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                             ".data": "application/octet-stream", ".js": "text/javascript"})

    def end_headers(self):
        path = self.path.split("?", 1)[0]
        if path.endswith(("/", ".html", "sw.js")):
            self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, *args):
        pass


def main(site, port=0):
    handler = functools.partial(Handler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(port)), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    address = f"http://127.0.0.1:{server.server_address[1]}/"
    urllib.request.urlopen(address, timeout=5).read()
    print(address, flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main(*sys.argv[1:3])
