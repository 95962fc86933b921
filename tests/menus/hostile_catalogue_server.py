#!/usr/bin/env python3
"""A more-games service that means harm, for the tests: it listens on 127.0.0.1 only, on a
free port it prints as its first line, answers each case under /<case>/..., and stops by itself
after a bounded time however the test ends."""
import http.server
import json
import socketserver
import struct
import sys
import threading
import time
import zlib

LIFETIME_SECONDS = 120


def png(width, height, declared=None):
    raw = b"".join(b"\0" + b"\x40\x80\xc0\xff" * width for _ in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    w, h = declared or (width, height)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def apps(*entries):
    return ('{"apps":[' + ",".join(entries) + "]}").encode()


def app(name, icon):
    return '{"name":"%s","icon":"%s","url":"https://store.test/app"}' % (name, icon)


# What each path was asked for and sent, for the tests to read back from /stats.
STATS = {}
STATS_LOCK = threading.Lock()


def note(path, sent, conditional=False):
    with STATS_LOCK:
        entry = STATS.setdefault(path, {"requests": 0, "bytes": 0, "conditional": 0})
        entry["requests"] += 1
        entry["bytes"] += sent
        entry["conditional"] += int(conditional)


CATALOGUES = {
    "deep": b'{"apps":[],"x":' + b"[" * 200000 + b"]" * 200000 + b"}",
    "many": apps(*[app("App %d" % i, "icon.png") for i in range(20000)]),
    "huge": apps(app("Huge", "huge.png")),
    "names": apps(app("A", "UserDefault.xml"), app("B", "screenshot.jpg"),
                  app("C", "analytics.jsonl"), app("D", "..%2F..%2Fescape.png")),
    "escapes": apps(app("Car \\ud83d\\ude97", "icon.png"), app("Say \\u0022hi\\u0022", "icon.png"),
                    app("Back\\u005cslash", "icon.png"), app("Lone \\ud83d", "icon.png"),
                    app("Low \\ude97", "icon.png")).replace(b"Low", b"Raw \xff\xc3 Low"),
    "endless-icon": apps(app("A", "endless.png")),
    "file-icon": apps(app("A", "to-file.png")),
    "port-icon": apps(app("A", "to-port.png")),
    # Two apps whose icons have one file name in two folders.
    "same-named": apps(app("Red", "red/icon.png"), app("Blue", "blue/icon.png")),
    # An icon that is new at every request, with an ETag of its version.
    "changing": apps(app("A", "changing.png")),
    # An icon that never changes, and says so when asked with its ETag.
    "unchanged": apps(app("A", "unchanged.png")),
    # Many small icons, each claiming to be a large picture.
    "claims": apps(*[app("App %d" % i, "claim-%d.png" % i) for i in range(64)]),
    # Icons of 8 MB.
    "large-icons": apps(*[app("App %d" % i, "large-%d.png" % i) for i in range(4)]),
    # A catalogue of 8 MB.
    "large": b'{"apps":[],"padding":"' + b"x" * (8 << 20) + b'"}',
}

CHANGING = {"version": 0}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, body, kind="application/json", status=200, etag=None):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        if etag:
            self.send_header("ETag", etag)
        self.end_headers()
        sent = 0
        try:
            for at in range(0, len(body), 65536):
                self.wfile.write(body[at:at + 65536])
                sent += min(65536, len(body) - at)
        except OSError:
            pass  # the game hung up on a body it does not want
        note(self.path.split("?")[0], sent, "If-None-Match" in self.headers)

    def redirect(self, where):
        self.send_response(302)
        self.send_header("Location", where)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def endless(self, pause):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        block = b"[" * 65536 if pause == 0 else b" "
        deadline = time.time() + 60
        try:
            while time.time() < deadline:
                self.wfile.write(b"%x\r\n%s\r\n" % (len(block), block))
                self.wfile.flush()
                if pause:
                    time.sleep(pause)
        except OSError:
            pass  # the game hung up, as it should

    def do_GET(self):
        parts = self.path.split("?")[0].strip("/").split("/")
        case, rest = parts[0], "/".join(parts[1:])
        if rest == "apps":
            if case in CATALOGUES:
                return self.send(CATALOGUES[case])
            if case == "endless":
                return self.endless(0)
            if case == "slow":
                return self.endless(0.2)
            if case == "to-file":
                return self.redirect("file:///etc/passwd")
            if case == "to-port":
                return self.redirect("http://127.0.0.1:%d/apps" % closed_port)
            if case == "html":
                return self.send(b"<html>maintenance</html>", "text/html")
            if case == "error":
                return self.send(b'{"apps":[]}', status=500)
        if case == "stats":
            with STATS_LOCK:
                report = json.dumps(STATS).encode()
            return self.send(report)
        if rest == "red/icon.png":
            return self.send(png(8, 8), "image/png")
        if rest == "blue/icon.png":
            return self.send(png(9, 9), "image/png")
        if rest == "changing.png":
            CHANGING["version"] += 1
            side = 4 + CHANGING["version"]
            return self.send(png(side, side), "image/png", etag='"v%d"' % CHANGING["version"])
        if rest == "unchanged.png":
            if self.headers.get("If-None-Match") == '"same"':
                self.send_response(304)
                self.send_header("ETag", '"same"')
                self.end_headers()
                note(self.path, 0, True)
                return
            return self.send(png(7, 7), "image/png", etag='"same"')
        if rest.startswith("claim-"):
            return self.send(png(1, 1, declared=(1024, 1024)) + b"\0" * 4000, "image/png")
        if rest.startswith("large-"):
            return self.send(png(1, 1) + b"\0" * (8 << 20), "image/png")
        if rest == "huge.png":
            return self.send(png(1, 1, declared=(16000, 16000)), "image/png")
        if rest == "endless.png":
            return self.endless(0)
        if rest == "to-file.png":
            return self.redirect("file:///etc/hostname")
        if rest == "to-port.png":
            return self.redirect("http://127.0.0.1:%d/icon.png" % closed_port)
        if rest.endswith((".png", ".xml", ".jpg", ".jsonl")):
            return self.send(png(8, 8), "image/png")
        self.send(b"not here", "text/plain", 404)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that hangs up on an endless answer is the point of the case


def free_closed_port():
    with socketserver.TCPServer(("127.0.0.1", 0), None) as probe:
        return probe.server_address[1]


closed_port = free_closed_port()

if __name__ == "__main__":
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Timer(LIFETIME_SECONDS, server.shutdown).start()
    server.serve_forever()
    sys.exit(0)
