"""Test SMTP server: records every message it accepts as a small text file.

Usage: smtp_server.py OUTDIR [USER PASSWORD]
Prints "PORT <n>" once listening on 127.0.0.1; exits when its standard input closes.
Each message becomes OUTDIR/msg-NNN.txt with lines "key=value": mail_from, rcpt (one per
recipient), auth (mechanism:login), header.<Name>, part=<type>|<transfer encoding>|<file name>|<hex payload>.
"""
import asyncio
import email
import email.header
import email.policy
import os
import sys
import threading
import logging
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

warnings.filterwarnings("ignore")
logging.disable(logging.CRITICAL)

out_dir = sys.argv[1]
user = sys.argv[2].encode() if len(sys.argv) > 3 else None
password = sys.argv[3].encode() if len(sys.argv) > 3 else None


def decoded(value):
    return str(email.header.make_header(email.header.decode_header(value)))


class Recorder:
    def __init__(self):
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        lines = ["mail_from=" + envelope.mail_from]
        lines += ["rcpt=" + r for r in envelope.rcpt_tos]
        if session.auth_data:
            lines.append("auth=" + session.auth_data)
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.compat32)
        for name, value in message.items():
            lines.append("header." + name + "=" + decoded(value))
        for part in message.walk():
            if part.is_multipart():
                continue
            payload = part.get_payload(decode=True) or b""
            lines.append("part=%s|%s|%s|%s" % (part.get_content_type(), part.get("Content-Transfer-Encoding", ""),
                                                part.get_filename() or "", payload.hex()))
        path = os.path.join(out_dir, "msg-%03d.txt" % self.count)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        os.rename(path + ".tmp", path)
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == user and auth_data.password == password
    return AuthResult(success=ok, handled=False,
                      auth_data=mechanism + ":" + auth_data.login.decode() if ok else None)


def exit_when_parent_goes():
    sys.stdin.read()
    os._exit(0)


async def main():
    handler = Recorder()
    loop = asyncio.get_running_loop()
    options = {}
    if user is not None:
        options = dict(authenticator=authenticator, auth_required=True, auth_require_tls=False)
    server = await loop.create_server(lambda: SMTP(handler, hostname="localhost", **options), "127.0.0.1", 0)
    print("PORT", server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


threading.Thread(target=exit_when_parent_goes, daemon=True).start()
asyncio.run(main())
