#!/usr/bin/env python3
"""Serves the page's folder on the loopback interface only.

usage: serve.py FOLDER [PORT]   (PORT 0 picks a free one; the address is printed)"""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".json": "application/json",
        ".bin": "application/octet-stream",
    }

    def end_headers(self):
        # The service worker keeps the files; the browser's own cache would
        # only hide a new build from it.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A page that moves on while a download is under way closes its end.
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


def make_server(folder, port=0):
    handler = functools.partial(Handler, directory=folder)
    return Server(("127.0.0.1", port), handler)


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = make_server(folder, port)
    print("serving %s on http://127.0.0.1:%d/" % (folder, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
