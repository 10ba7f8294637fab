"""cadhost on a terminal: a person types commands, recalling them from the
history with the arrows and Ctrl+R, and meanwhile another program (as the
launcher does) talks to the host over its automation socket; standard input
that is no terminal is read as a script."""

import json
import os
import pathlib
import pty
import select
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from e2e_support import CADHOST, run


def read_until(fd, text, timeout=20):
    seen = b""
    end = time.time() + timeout
    while text.encode("utf-8") not in seen:
        ready, _, _ = select.select([fd], [], [], max(0, end - time.time()))
        if not ready:
            raise AssertionError(f"waited for {text!r}, saw {seen.decode('utf-8', 'replace')!r}")
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
    return seen.decode("utf-8", "replace")


def call(sock, request):
    sock.sendall((json.dumps(request) + "\n").encode("utf-8"))
    data = b""
    while not data.endswith(b"\n"):
        data += sock.recv(4096)
    return json.loads(data)


class TerminalAutomationTest(unittest.TestCase):
    def test_terminal_and_socket(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-tty-"))
        (work / "acad.rx").write_text("", encoding="utf-8")
        master, slave = pty.openpty()
        host = subprocess.Popen([CADHOST], cwd=work, stdin=slave, stdout=slave, stderr=subprocess.DEVNULL)
        os.close(slave)
        try:
            read_until(master, "Command: ")
            runtime = os.environ.get("XDG_RUNTIME_DIR")
            folder = runtime if runtime and os.access(runtime, os.W_OK) else "/tmp"
            path = f"{folder}/cadhost-{host.pid}.sock"
            for _ in range(100):
                if os.path.exists(path):
                    break
                time.sleep(0.05)
            sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            sock.connect(path)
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
            os.write(master, b"circle\n0,0\n5\n")
            # The line editor has drawn the prompt again: keys go to it now.
            read_until(master, "\rCommand: ")
            # Three lines back in the history: the command again.
            os.write(master, b"\x1b[A\x1b[A\x1b[A\n")
            read_until(master, "\rSpecify center point")
            os.write(master, b"3,3\n2\n")
            read_until(master, "\rCommand: ")
            # Ctrl+R finds it by part of its name.
            os.write(master, b"\x12circ\n")
            read_until(master, "\rSpecify center point")
            os.write(master, b"9,9\n1\n")
            read_until(master, "\rCommand: ")
            os.write(master, b"list\nall\n\nquit\n")
            out = read_until(master, "是否将改动保存到")
            self.assertEqual(out.count("Circle"), 3, out)
            self.assertIn("radius 5.0000", out)
            self.assertIn("radius 1.0000", out)
            os.write(master, b"no\n")
            self.assertEqual(host.wait(timeout=20), 0)
            self.assertFalse(os.path.exists(path))
        finally:
            if host.poll() is None:
                host.kill()
            os.close(master)

    def test_standard_input_is_a_script(self):
        result = run(None, stdin="line\n0,0\n3,4\n\nlist\nl\n\n")
        self.assertEqual(result.code, 0, result.err)
        self.assertIn("Length = 5.0000", result.out)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
