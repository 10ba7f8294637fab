"""cadhost on a terminal: a person types commands, recalling them from the
history with the arrows and Ctrl+R, and meanwhile another program (as the
launcher does) talks to the host over its automation socket; standard input
that is no terminal is read as a script."""

import contextlib
import json
import os
import pathlib
import resource
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from e2e_support import CADHOST, run
from typed_terminal import Terminal


class ScratchTerminal(Terminal):
    """cadhost on a terminal of its own, in a scratch folder without modules."""

    def __init__(self, prefix, open_files=None):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix=prefix))
        (self.work / "acad.rx").write_text("", encoding="utf-8")
        # A runtime folder of the test's own, which only its user may enter.
        self.runtime = self.work / "runtime"
        self.runtime.mkdir(mode=0o700)
        # open_files: the host's limit of open files (ulimit -n).
        limit = (lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (open_files, open_files))) if open_files else None
        self.start([CADHOST], env=dict(os.environ, XDG_RUNTIME_DIR=str(self.runtime)), cwd=self.work,
                   stderr=subprocess.DEVNULL, preexec_fn=limit)

    def socket_path(self):
        """The host's socket, once it listens."""
        path = f"{self.runtime}/cadhost-{self.host.pid}.sock"
        for _ in range(100):
            if os.path.exists(path):
                break
            time.sleep(0.05)
        return path


@contextlib.contextmanager
def terminal_host(prefix, open_files=None):
    terminal = ScratchTerminal(prefix, open_files)
    try:
        yield terminal
    finally:
        terminal.close()


def call(sock, request):
    sock.sendall((json.dumps(request) + "\n").encode("utf-8"))
    data = b""
    while not data.endswith(b"\n"):
        data += sock.recv(4096)
    return json.loads(data)


class TerminalAutomationTest(unittest.TestCase):
    def test_terminal_and_socket(self):
        with terminal_host("cadhost-tty-") as term:
            term.read_until("Command: ")
            path = term.socket_path()
            sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            sock.connect(path)
            self.assertEqual(os.stat(path).st_mode & 0o777, 0o600)
            # A request of the wrong shape is answered with an error; the
            # host goes on.
            wrong = call(sock, {"id": "x", "object": 0, "dispid": 12, "kind": "get"})
            self.assertEqual(wrong, {"id": 0, "ok": False, "error": "malformed request"})
            version = call(sock, {"id": 1, "object": 0, "dispid": 12, "kind": "get", "args": []})
            self.assertTrue(version["ok"])
            self.assertTrue(version["result"]["value"].startswith("18"))
            prefs = call(sock, {"id": 2, "object": 0, "dispid": 14, "kind": "get", "args": []})
            files = call(sock, {"id": 3, "object": prefs["result"]["ref"], "dispid": 1610743809, "kind": "get",
                                "args": []})
            support = call(sock, {"id": 4, "object": files["result"]["ref"], "dispid": 0, "kind": "get", "args": []})
            self.assertIn("Sys18", support["result"]["value"])
            bad = call(sock, {"id": 5, "object": 0, "dispid": 19, "kind": "method",
                              "args": [{"type": "text", "value": "/no/such/module.arx"}]})
            self.assertFalse(bad["ok"])
            sock.close()
            term.type(b"circle\n0,0\n5\n")
            # The line editor has drawn the prompt again: keys go to it now.
            term.read_until("\rCommand: ")
            # Three lines back in the history: the command again.
            term.type(b"\x1b[A\x1b[A\x1b[A\n")
            term.read_until("\rSpecify center point")
            term.type(b"3,3\n2\n")
            term.read_until("\rCommand: ")
            # Ctrl+R finds it by part of its name.
            term.type(b"\x12")
            term.type(b"circ\n")
            term.read_until("\rSpecify center point")
            term.type(b"9,9\n1\n")
            term.read_until("\rCommand: ")
            term.type(b"list\nall\n\nquit\n")
            out = term.read_until("是否将改动保存到")
            self.assertEqual(out.count("Circle"), 3, out)
            self.assertIn("radius 5.0000", out)
            self.assertIn("radius 1.0000", out)
            term.type(b"no\n")
            self.assertEqual(term.host.wait(timeout=20), 0)
            self.assertFalse(os.path.exists(path))

    def test_standard_input_is_a_script(self):
        result = run(None, stdin="line\n0,0\n3,4\n\nlist\nl\n\n")
        self.assertEqual(result.code, 0, result.err)
        self.assertIn("Length = 5.0000", result.out)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
