"""A WebDAV server that answers every request with a cut-off multistatus, on 127.0.0.1.

Prints "PORT <n>" once it listens and exits when standard input closes.
"""
import http.server
import sys
import threading

BODY = b'<?xml version="1.0"?><multistatus xmlns="DAV:"><response><href>/alice/</href><propstat><prop>'


class Handler(http.server.BaseHTTPRequestHandler):
    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.rfile.read(length)
        self.send_response(207)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(BODY)))
        self.end_headers()
        self.wfile.write(BODY)

    do_PROPFIND = do_REPORT = do_GET = do_PUT = do_DELETE = answer

    def log_message(self, *arguments):
        pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(f"PORT {server.server_address[1]}", flush=True)
    sys.stdin.buffer.read()
    server.shutdown()


if __name__ == "__main__":
    main()
