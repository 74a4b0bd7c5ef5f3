"""A Radicale CalDAV server for one test, on 127.0.0.1.

radicale_server.py STORAGE USER PASSWORD [PORT]

Serves the collections under STORAGE (created when missing) to USER, whose password is kept in a plain
htpasswd file beside them. PORT 0 or none takes a free port. Prints "PORT <n>" once the server listens
and shuts down when standard input closes, so it never outlives the test that started it.
"""
import os
import socket
import sys
import threading

from radicale import config, server


def main():
    storage, user, password = sys.argv[1:4]
    port = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    os.makedirs(storage, exist_ok=True)
    users = os.path.join(storage, "users")
    with open(users, "w") as file:
        file.write(f"{user}:{password}\n")
    if port == 0:
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
    configuration = config.load()
    configuration.update({
        "server": {"hosts": f"127.0.0.1:{port}"},
        "auth": {"type": "htpasswd", "htpasswd_filename": users, "htpasswd_encryption": "plain", "delay": "0"},
        # A throw-away folder: no flush to disk after every write.
        "storage": {"filesystem_folder": os.path.join(storage, "collections"), "_filesystem_fsync": "False"},
        "rights": {"type": "owner_only"},
        "web": {"type": "none"},
        "logging": {"level": "warning"},
    }, "test", privileged=True)
    shutdown_socket, shutdown_socket_out = socket.socketpair()

    def watch_input():
        sys.stdin.buffer.read()
        shutdown_socket.close()

    threading.Thread(target=watch_input, daemon=True).start()

    # serve() opens its sockets before it waits; tell the test once the port answers.
    def announce():
        while True:
            try:
                with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                    break
            except OSError:
                threading.Event().wait(0.02)
        print(f"PORT {port}", flush=True)

    threading.Thread(target=announce, daemon=True).start()
    server.serve(configuration, shutdown_socket_out)


if __name__ == "__main__":
    main()
