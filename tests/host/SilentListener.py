# A listener that must hear nothing: it takes one free port on 127.0.0.1 for
# both TCP and UDP, prints the port and its own process id, and writes one line to LOG for each
# connection or datagram that reaches it (with the first bytes it was sent).
#   python3 SilentListener.py LOG
import os
import select
import socket
import sys


def bind_both():
    for _ in range(50):
        tcp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        tcp.bind(("127.0.0.1", 0))
        port = tcp.getsockname()[1]
        udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        try:
            udp.bind(("127.0.0.1", port))
        except OSError:
            tcp.close()
            udp.close()
            continue
        tcp.listen(16)
        return tcp, udp, port
    sys.exit("SilentListener: no port is free for both TCP and UDP")


tcp, udp, port = bind_both()
log = open(sys.argv[1], "a", buffering=1)
print(port, os.getpid(), flush=True)
while True:
    ready, _, _ = select.select([tcp, udp], [], [])
    if tcp in ready:
        connection, peer = tcp.accept()
        connection.settimeout(1)
        try:
            first = connection.recv(200)
        except OSError:
            first = b""
        connection.close()
        log.write(f"tcp from {peer[0]}:{peer[1]}: {first!r}\n")
    if udp in ready:
        datagram, peer = udp.recvfrom(2048)
        log.write(f"udp from {peer[0]}:{peer[1]}: {datagram[:200]!r}\n")
