"""Test SMTP server: records every message it accepts as a small text file.

Usage: smtp_server.py [--tls starttls|implicit --cert PEM --key PEM [--require-starttls]] OUTDIR [USER PASSWORD]
Prints "PORT <n>" once listening on 127.0.0.1; exits when its standard input closes.
--tls starttls offers STARTTLS (--require-starttls refuses mail before it); --tls implicit speaks
TLS from the first byte.
Each message becomes OUTDIR/msg-NNN.txt with lines "key=value": mail_from, rcpt (one per
recipient), auth (mechanism:login), encrypted (yes/no: whether the DATA came over TLS),
header.<Name>, part=<type>|<transfer encoding>|<file name>|<hex payload>.
Every AUTH the client completes, accepted or not, appends "<mechanism>:<login> encrypted=yes|no"
to OUTDIR/auth.log.
"""
import argparse
import asyncio
import email
import email.header
import email.policy
import os
import ssl
import sys
import threading
import logging
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

warnings.filterwarnings("ignore")
logging.disable(logging.CRITICAL)

parser = argparse.ArgumentParser()
parser.add_argument("--tls", choices=["starttls", "implicit"])
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--require-starttls", action="store_true")
parser.add_argument("out_dir")
parser.add_argument("credentials", nargs="*")
arguments = parser.parse_args()
out_dir = arguments.out_dir
user = arguments.credentials[0].encode() if len(arguments.credentials) > 1 else None
password = arguments.credentials[1].encode() if len(arguments.credentials) > 1 else None


def encrypted(server):
    # Both STARTTLS and an implicit-TLS socket leave an SSL object on the transport in use.
    return "yes" if server.transport.get_extra_info("ssl_object") is not None else "no"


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
        lines.append("encrypted=" + encrypted(server))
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
    login = auth_data.login.decode(errors="replace") if isinstance(auth_data, LoginPassword) else ""
    with open(os.path.join(out_dir, "auth.log"), "a", encoding="utf-8") as f:
        f.write("%s:%s encrypted=%s\n" % (mechanism, login, encrypted(server)))
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == user and auth_data.password == password
    return AuthResult(success=ok, handled=False,
                      auth_data=mechanism + ":" + auth_data.login.decode() if ok else None)


def exit_when_parent_goes():
    sys.stdin.read()
    os._exit(0)


async def main():
    handler = Recorder()
    loop = asyncio.get_running_loop()
    # AUTH is allowed in clear so that a client which skips TLS shows up in the records.
    options = {}
    if user is not None:
        options = dict(authenticator=authenticator, auth_required=True, auth_require_tls=False)
    tls = None
    if arguments.tls:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(arguments.cert, arguments.key)
    if arguments.tls == "starttls":
        options.update(tls_context=tls, require_starttls=arguments.require_starttls)
    server = await loop.create_server(lambda: SMTP(handler, hostname="localhost", **options), "127.0.0.1", 0,
                                      ssl=tls if arguments.tls == "implicit" else None)
    print("PORT", server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


threading.Thread(target=exit_when_parent_goes, daemon=True).start()
asyncio.run(main())
