#!/usr/bin/env python3
"""Serves the web build (build/web/site) with the headers it needs: WebAssembly and manifest
types, no caching of the service worker and the page (the worker keeps the offline copy).

  scripts/web-serve.py [--site DIR] [--port N] [--lan]

Listens on the loopback address unless --lan is given (then on every address, for a phone on
the same network); prints the address to open."""
import argparse
import functools
import http.server
import os
import socket
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".html": "text/html; charset=utf-8",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        path = self.path.split("?", 1)[0]
        if path.endswith(("sw.js", ".html", "/")):
            self.send_header("Cache-Control", "no-cache")
        else:
            self.send_header("Cache-Control", "public, max-age=3600")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("GP_WEB_SERVE_LOG"):
            super().log_message(fmt, *args)


def lan_address():
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        s.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the outgoing interface
        return s.getsockname()[0]
    except OSError:
        return None
    finally:
        s.close()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--site", default=os.path.join(here, "..", "build", "web", "site"))
    p.add_argument("--port", type=int, default=8642)
    p.add_argument("--lan", action="store_true", help="listen on every address, not only loopback")
    a = p.parse_args()
    if not os.path.isfile(os.path.join(a.site, "index.html")):
        sys.exit(f"error: no web build in {a.site} (cmake --preset web && cmake --build --preset web)")
    host = "0.0.0.0" if a.lan else "127.0.0.1"
    server = http.server.ThreadingHTTPServer((host, a.port), functools.partial(Handler, directory=a.site))
    port = server.server_address[1]
    print(f"Glimmerpop is served at http://127.0.0.1:{port}/", flush=True)
    if a.lan:
        ip = lan_address()
        if ip:
            print(f"On a phone on the same network: http://{ip}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
