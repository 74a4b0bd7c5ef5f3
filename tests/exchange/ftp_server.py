"""Test FTP server (pyftpdlib) with one user whose home is ROOT; records each command line.

Usage: ftp_server.py ROOT USER PASSWORD COMMANDS_FILE
Prints "PORT <n>" once listening on 127.0.0.1; exits when its standard input closes.
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, user, password, commands = sys.argv[1:5]
logging.basicConfig(level=logging.CRITICAL)


class RecordingHandler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        with open(commands, "a", encoding="utf-8") as f:
            f.write(line + "\n")
        return super().pre_process_command(line, cmd, arg)


authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
RecordingHandler.authorizer = authorizer
RecordingHandler.auth_failed_timeout = 0.05


def exit_when_parent_goes():
    sys.stdin.read()
    os._exit(0)


threading.Thread(target=exit_when_parent_goes, daemon=True).start()
server = FTPServer(("127.0.0.1", 0), RecordingHandler)
print("PORT", server.socket.getsockname()[1], flush=True)
server.serve_forever()
