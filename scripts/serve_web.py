#!/usr/bin/env python3
"""make serve-web: serves build/web as any plain static server would (no special headers)."""
import functools
import http.server
import socket
import sys


def main():
    folder, address, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    handler.extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".js": "text/javascript"}
    with http.server.ThreadingHTTPServer((address, port), handler) as server:
        host, port = server.server_address[:2]
        if host == "0.0.0.0":
            # Every address of this machine: a phone on the same network opens one of these.
            addresses = [a for a in socket.gethostbyname_ex(socket.gethostname())[2] if not a.startswith("127.")]
            shown = ", ".join(f"http://{a}:{port}/" for a in addresses) or f"http://<this machine>:{port}/"
        else:
            shown = f"http://{host}:{port}/"
        print(f"serve-web: {shown} serves {folder}; Ctrl-C stops", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
