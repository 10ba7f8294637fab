"""The automation socket's clients as a busy or careless program makes them:
one that sends requests and reads no answers, and more connections than the
host has descriptors for. The host goes on answering the person at the
terminal, keeps the answers of a client that sends a batch before reading,
drops one that never reads, serves 64 clients and refuses the newest past
them, and can still save and end on SIGTERM."""

import contextlib
import json
import os
import select
import signal
import socket
import sys
import time
import unittest

from e2e_support import read_dxf
from test_terminal_automation import terminal_host

# What the host serves at once, and the answers it keeps for one client.
MAX_CLIENTS = 64
MAX_QUEUED_BYTES = 1 << 20


def version_request(request_id):
    return (json.dumps({"id": request_id, "object": 0, "dispid": 12, "kind": "get"}) + "\n").encode("utf-8")


def send_without_reading(sock, first, count):
    """Sends count version requests numbered from first and reads nothing:
    'sent' when the host took them all, 'closed' when it closed the
    connection, 'stuck' when it took nothing more for 5 seconds."""
    sock.setblocking(False)
    rest = memoryview(b"".join(version_request(i) for i in range(first, first + count)))
    try:
        while rest:
            try:
                rest = rest[sock.send(rest):]
            except BlockingIOError:
                if not select.select([], [sock], [], 5)[1]:
                    return "stuck"
    except (BrokenPipeError, ConnectionResetError):
        return "closed"
    finally:
        sock.setblocking(True)
    return "sent"


def read_lines(sock, count, timeout=10):
    """Up to count answer lines, fewer when the host closes the connection."""
    sock.settimeout(timeout)
    data = b""
    try:
        while data.count(b"\n") < count:
            chunk = sock.recv(65536)
            if not chunk:
                break
            data += chunk
    except ConnectionResetError:
        pass
    return [json.loads(line) for line in data.split(b"\n")[:count] if line]


def connect(path, timeout=10):
    """A connection, once the host's backlog has room for it."""
    end = time.time() + timeout
    while True:
        sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        sock.settimeout(timeout)
        try:
            sock.connect(path)
            return sock
        except BlockingIOError:
            sock.close()
            if time.time() > end:
                raise
            time.sleep(0.01)


class ClientsThatDoNotReadTest(unittest.TestCase):
    def test_the_host_goes_on_while_clients_do_not_read(self):
        with terminal_host("cadhost-silent-") as term:
            term.read_until("Command: ")
            path = term.socket_path()
            # A batch whose answers fill both sockets' buffers (about 2,700
            # once froze the host in send), yet stay within what the host
            # keeps for a client.
            batch = 10000
            self.assertLess(batch * len(b'{"id":10000,"ok":true,"result":{"type":"text","value":"18.0"}}\n'),
                            MAX_QUEUED_BYTES)
            batcher = connect(path)
            self.assertEqual(send_without_reading(batcher, 1, batch), "sent")
            term.type("circle\n0,0\n5\n", timeout=10)
            term.read_until("\r\nCommand: ", timeout=10)

            # One that never reads is dropped once its answers pass the bound.
            flooder = connect(path)
            self.assertEqual(send_without_reading(flooder, 1, 100000), "closed")
            flooder.close()

            # The batch's answers all come, in order, once it reads.
            answers = read_lines(batcher, batch)
            self.assertEqual([a["id"] for a in answers], list(range(1, batch + 1)))
            self.assertTrue(all(a["ok"] for a in answers))

            # SIGTERM ends the session while a client's answers wait.
            self.assertEqual(send_without_reading(batcher, batch + 1, batch), "sent")
            term.host.send_signal(signal.SIGTERM)
            self.assertEqual(term.host.wait(timeout=20), -signal.SIGTERM)
            batcher.close()


class ManyClientsTest(unittest.TestCase):
    def test_more_connections_than_descriptors(self):
        # 300 connections against a limit of 256 open files: the host serves
        # the first 64, refuses the others at once, and can still save.
        with terminal_host("cadhost-many-", open_files=256) as term:
            term.read_until("Command: ")
            path = term.socket_path()
            clients = [connect(path) for _ in range(300)]
            for number, sock in enumerate(clients):
                # A refused one may be closed already.
                with contextlib.suppress(BrokenPipeError, ConnectionResetError):
                    sock.sendall(version_request(number))
            answers = [read_lines(sock, 1) for sock in clients]
            self.assertEqual([a[0]["id"] for a in answers if a and a[0]["ok"]], list(range(MAX_CLIENTS)))
            refusal = [{"id": 0, "ok": False, "error": "too many clients"}]
            refused = [sock for sock, a in zip(clients, answers) if a == refusal]
            self.assertEqual(len(refused), len(clients) - MAX_CLIENTS)
            self.assertEqual([read_lines(sock, 1) for sock in refused], [[]] * len(refused), "closed after it")

            # A client that leaves makes room for the next.
            clients[0].close()
            late = connect(path)
            late.sendall(version_request(7))
            self.assertTrue(read_lines(late, 1)[0]["ok"])

            saved = term.work / "saved.dxf"
            term.type("circle\n0,0\n5\n", timeout=10)
            term.read_until("\r\nCommand: ", timeout=10)
            term.type(f"saveas\n{saved}\n", timeout=10)
            term.read_until("\r\nCommand: ", timeout=10)
            self.assertEqual([e.dxftype() for e in read_dxf(saved).modelspace()], ["CIRCLE"])
            for sock in clients[1:] + [late]:
                sock.close()
            term.type("quit\n")
            self.assertEqual(term.host.wait(timeout=20), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
