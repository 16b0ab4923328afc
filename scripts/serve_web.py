#!/usr/bin/env python3
"""make serve-web: serves build/web as any plain static server would (no special headers)."""
import functools
import http.server
import sys


def main():
    folder, address, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    handler.extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".js": "text/javascript"}
    with http.server.ThreadingHTTPServer((address, port), handler) as server:
        host, port = server.server_address[:2]
        shown = "localhost" if host in ("127.0.0.1", "0.0.0.0") else host
        print(f"serve-web: http://{shown}:{port}/ serves {folder}"
              + (" (every address of this machine)" if host == "0.0.0.0" else "") + "; Ctrl-C stops",
              flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
