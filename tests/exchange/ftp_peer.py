"""Scripted FTP peer standing in for an FTP proxy: answers the log-on commands, CWD, TYPE, EPSV,
PASV and STOR, and records every command line it receives.

Usage: ftp_peer.py COMMANDS_FILE UPLOAD_DIR [REFUSED_PASSWORD [noepsv]]
Prints "PORT <n>" once listening on 127.0.0.1; exits when its standard input closes.
A PASS with REFUSED_PASSWORD is answered 530; with "noepsv" EPSV is refused and the PASV
reply names a foreign address, which the client must not follow. Uploaded bytes are stored unchanged in UPLOAD_DIR.
"""
import os
import socket
import sys
import threading

commands, upload_dir = sys.argv[1:3]
refused = sys.argv[3] if len(sys.argv) > 3 else None
no_epsv = len(sys.argv) > 4 and sys.argv[4] == "noepsv"


def serve(conn):
    data_listener = None
    reader = conn.makefile("rb")

    def reply(text):
        conn.sendall((text + "\r\n").encode())

    reply("220-Scripted proxy")
    reply("220 ready")
    for raw in reader:
        line = raw.decode("latin-1").rstrip("\r\n")
        with open(commands, "a", encoding="latin-1") as f:
            f.write(line + "\n")
        verb, _, arg = line.partition(" ")
        verb = verb.upper()
        if verb == "USER":
            reply("331 Password required")
        elif verb == "PASS":
            reply("530 Login incorrect." if arg == refused else "230 Logged in")
        elif verb in ("SITE", "OPEN"):
            reply("200 Connected to " + arg)
        elif verb == "CWD":
            reply("250 Folder changed")
        elif verb == "TYPE":
            reply("200 Type set")
        elif verb == "EPSV" and no_epsv:
            reply("500 EPSV not understood")
        elif verb in ("EPSV", "PASV"):
            data_listener = socket.socket()
            data_listener.bind(("127.0.0.1", 0))
            data_listener.listen(1)
            port = data_listener.getsockname()[1]
            if verb == "EPSV":
                reply("229 Entering Extended Passive Mode (|||%d|)" % port)
            else:
                reply("227 Entering Passive Mode (10,9,8,7,%d,%d)" % (port // 256, port % 256))
        elif verb == "STOR" and data_listener is not None:
            reply("150 Ready")
            data, _ = data_listener.accept()
            received = b""
            while True:
                chunk = data.recv(65536)
                if not chunk:
                    break
                received += chunk
            data.close()
            data_listener.close()
            data_listener = None
            with open(os.path.join(upload_dir, os.path.basename(arg)), "wb") as f:
                f.write(received)
            reply("226 Transfer complete")
        elif verb == "QUIT":
            reply("221 Bye")
            break
        else:
            reply("502 Not implemented")
    conn.close()


def exit_when_parent_goes():
    sys.stdin.read()
    os._exit(0)


threading.Thread(target=exit_when_parent_goes, daemon=True).start()
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(4)
print("PORT", listener.getsockname()[1], flush=True)
while True:
    connection, _ = listener.accept()
    threading.Thread(target=serve, args=(connection,), daemon=True).start()
