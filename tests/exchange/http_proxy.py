"""Test HTTP proxy that only tunnels (CONNECT) and records each request line and whether it
carried Proxy-Authorization.

Usage: http_proxy.py REQUESTS_FILE
Prints "PORT <n>" once listening on 127.0.0.1; exits when its standard input closes.
"""
import os
import socket
import sys
import threading

requests = sys.argv[1]


def pump(source, target):
    try:
        while True:
            chunk = source.recv(65536)
            if not chunk:
                break
            target.sendall(chunk)
    except OSError:
        pass
    finally:
        try:
            target.shutdown(socket.SHUT_WR)
        except OSError:
            pass


def serve(client):
    head = b""
    while b"\r\n\r\n" not in head:
        chunk = client.recv(4096)
        if not chunk:
            client.close()
            return
        head += chunk
    lines = head.split(b"\r\n\r\n")[0].decode("latin-1").split("\r\n")
    authorized = any(l.lower().startswith("proxy-authorization:") for l in lines[1:])
    with open(requests, "a", encoding="latin-1") as f:
        f.write(lines[0] + (" auth" if authorized else "") + "\n")
    verb, target, _ = lines[0].split(" ", 2)
    host, _, port = target.rpartition(":")
    if verb != "CONNECT" or host != "127.0.0.1":
        client.sendall(b"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n")
        client.close()
        return
    upstream = socket.create_connection((host, int(port)))
    client.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
    threading.Thread(target=pump, args=(upstream, client), daemon=True).start()
    pump(client, upstream)


def exit_when_parent_goes():
    sys.stdin.read()
    os._exit(0)


threading.Thread(target=exit_when_parent_goes, daemon=True).start()
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(8)
print("PORT", listener.getsockname()[1], flush=True)
while True:
    connection, _ = listener.accept()
    threading.Thread(target=serve, args=(connection,), daemon=True).start()
