"""The launcher of a copy of the staged application folder (app/cadlauncher)
with a registry store and a runtime folder of each test's own: it starts a
host program in the release folder, starts cadhost on the sample project,
and makes a running cadhost load the modules of acad.rx over its socket."""

import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

from e2e_support import copy_app
from test_terminal_automation import call
from typed_terminal import Terminal

SETTINGS = "cadlauncher.ini"
# The staged application folder, whose settings file is as the build made it.
STAGED = pathlib.Path(os.environ.get("WCS_APP_DIR", "app"))
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"


class HostTerminal(Terminal):
    """cadhost on a terminal of its own, in a working folder, with an environment."""

    def __init__(self, program, work, env):
        self.start([str(program)], env=env, cwd=work, stderr=subprocess.DEVNULL)


def write_settings(app, **keys):
    lines = ["[cadlauncher]"] + [f"{k}={v}" for k, v in keys.items()]
    (app / SETTINGS).write_bytes(("\r\n".join(lines) + "\r\n").encode("gbk"))


def read_settings(app):
    text = (app / SETTINGS).read_bytes().decode("gbk")
    return dict(line.split("=", 1) for line in text.splitlines() if "=" in line)


class LauncherTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app("cadhost-launcher-")

    def setUp(self):
        self.scratch = pathlib.Path(tempfile.mkdtemp(prefix="cadlauncher-e2e-"))
        runtime = self.scratch / "runtime"
        runtime.mkdir(mode=0o700)
        self.env = dict(os.environ, CADHOST_REGISTRY=str(self.scratch / "registry"),
                        XDG_RUNTIME_DIR=str(runtime))
        (self.app / SETTINGS).unlink(missing_ok=True)

    def register_host(self):
        """The copy's cadhost records its installation in the test's store."""
        work = self.scratch / "register"
        work.mkdir()
        (work / "acad.rx").write_text("", encoding="utf-8")
        subprocess.run([str(self.app / "Sys18" / "cadhost")], cwd=work, env=self.env, input=b"",
                       capture_output=True, timeout=120, check=True)

    def launch(self, script, stdin=b""):
        (self.scratch / "launch.scr").write_text(script, encoding="utf-8")
        return subprocess.run([str(self.app / "cadlauncher"), "--script", str(self.scratch / "launch.scr")],
                              cwd=self.scratch, env=self.env, input=stdin, capture_output=True, timeout=300)

    def test_a_user_host_starts_in_the_release_folder_without_arguments(self):
        stub = self.scratch / "stub" / "cadhost"
        stub.parent.mkdir()
        seen = self.scratch / "seen.txt"
        stub.write_text(f'#!/bin/sh\n{{ pwd; echo "$#"; echo "$CADHOST_REGISTRY"; }} > "{seen}"\n')
        stub.chmod(0o755)
        write_settings(self.app, UserAcadList=f"stub,2011,{stub}", EnableCheckHide=1)
        done = self.launch("[dialog 102]\nlist 1001 select AutoCAD stub\ncheck 1002 on\npress ok\n[end]\n")
        self.assertEqual(done.returncode, 0, done.stderr.decode("utf-8", "replace"))
        self.assertEqual(seen.read_text().splitlines(),
                         [str(self.app / "Sys18"), "0", self.env["CADHOST_REGISTRY"]])
        settings = read_settings(self.app)
        self.assertEqual(settings["ShowStarterDlg"], "1")
        self.assertEqual(settings["CurrentCadEdition"], "2011")
        self.assertEqual(settings["StartMode"], "0")
        # The next run skips the dialog and starts the same program.
        seen.unlink()
        done = self.launch("")
        self.assertEqual(done.returncode, 0, done.stderr.decode("utf-8", "replace"))
        self.assertNotIn("dialog 102", done.stderr.decode("utf-8", "replace"))
        self.assertTrue(seen.exists())

    def test_a_missing_program_is_reported(self):
        write_settings(self.app, ShowStarterDlg=1, CurrentCadPath=self.scratch / "none" / "cadhost",
                       CurrentCadEdition=2010)
        done = self.launch("")
        err = done.stderr.decode("utf-8", "replace")
        self.assertIn(f'应用程序路径"{self.scratch / "none" / "cadhost"}"不存在，系统启动失败.', err)
        self.assertIn(f"cadhost: no host was started: {self.scratch / 'none' / 'cadhost'} does not exist\n", err)
        self.assertEqual(done.returncode, 1, err)

    def test_the_detected_host_opens_the_sample_project(self):
        self.register_host()
        write_settings(self.app, CadEditions="2010", EnableSettingButton=1)
        # The host started inherits the launcher's input: its script. The
        # pictures of the start dialog and the host list are docs/'s.
        PICTURES.mkdir(parents=True, exist_ok=True)
        done = self.launch("[dialog 102]\nexpect caption = 启动程序\n"
                           f"render {PICTURES / 'launcher-start.png'}\npress 1005\n[dialog 130]\n"
                           f"render {PICTURES / 'launcher-host-list.png'}\npress cancel\n[end]\n"
                           "list 1001 select AutoCAD 2010\npress ok\n[end]\n",
                           stdin=b"open\n../Samples/office/1F.dxf\nARX\n?\nquit\nno\n")
        out = done.stdout.decode("utf-8", "replace")
        err = done.stderr.decode("utf-8", "replace")
        self.assertEqual(done.returncode, 0, err)
        self.assertNotIn("ui: error", err)
        self.assertIn("Loaded modules:", out)
        for module in (self.app / "Sys18" / "acad.rx").read_text().split():
            self.assertIn(module, out)
        self.assertNotIn("cannot open", out + err)
        self.assertEqual(read_settings(self.app)["CurrentCadPath"], str(self.app / "Sys18" / "cadhost"))

    def test_as_staged_the_launcher_offers_the_host_beside_it(self):
        """The staged settings as they are: before cadhost ever ran and after
        it recorded itself, the start dialog offers the host of the release
        folder beside the launcher, and starting it loads the modules."""
        for ran in (False, True):
            with self.subTest("after cadhost ran" if ran else "before cadhost ever ran"):
                shutil.copy(STAGED / SETTINGS, self.app / SETTINGS)
                if ran:
                    self.register_host()
                done = self.launch("[dialog 102]\nlist 1001 select AutoCAD 2010\npress ok\n[end]\n",
                                   stdin=b"ARX\n?\nquit\n")
                out = done.stdout.decode("utf-8", "replace")
                err = done.stderr.decode("utf-8", "replace")
                self.assertEqual(done.returncode, 0, err)
                self.assertNotIn("ui: error", err)
                self.assertNotIn("请选择一个选项启动程序", err)
                self.assertIn("Loaded modules:", out)
                self.assertEqual(read_settings(self.app)["CurrentCadPath"], str(self.app / "Sys18" / "cadhost"))

    def test_attaching_loads_the_modules_and_puts_the_support_path_back(self):
        # A file of the list that is no module: named, the others still load.
        module_list = self.app / "Sys18" / "acad.rx"
        modules = module_list.read_text()
        (self.app / "Sys18" / "broken.so").write_text("not a module")
        module_list.write_text("broken.so\n\n" + modules + "missing.so\n")
        self.addCleanup(module_list.write_text, modules)
        work = self.scratch / "host"
        work.mkdir()
        (work / "acad.rx").write_text("", encoding="utf-8")
        term = HostTerminal(self.app / "Sys18" / "cadhost", work, self.env)
        try:
            term.read_until("Command: ")
            socket_path = pathlib.Path(self.env["XDG_RUNTIME_DIR"]) / f"cadhost-{term.host.pid}.sock"
            self.support_path(socket_path, "/opt/other;  ")
            write_settings(self.app, CadEditions="2010")
            (self.scratch / "launch.scr").write_text(
                "[dialog 102]\nlist 1001 select AutoCAD 2010\ncheck 1004 on\npress ok\n[end]\n", encoding="utf-8")
            # What the modules print while they load goes to the host's
            # terminal, which the terminal's reader empties meanwhile.
            launcher = subprocess.run([str(self.app / "cadlauncher"), "--script", str(self.scratch / "launch.scr")],
                                      cwd=self.scratch, env=self.env, stdin=subprocess.DEVNULL,
                                      capture_output=True, timeout=120)
            err = launcher.stderr.decode("utf-8", "replace")
            # A module that did not load fails the run, the others loaded all the same.
            self.assertEqual(launcher.returncode, 1, err)
            self.assertIn("cadhost: the running host was attached with errors: a module or its search path\n", err)
            failures = [line for line in err.splitlines() if "message box" in line and "unanswered" not in line]
            self.assertEqual(len(failures), 1, err)
            self.assertIn("连接到AutoCAD进程时出现以下错误:", failures[0])
            self.assertIn(str(self.app / "Sys18" / "broken.so") + ": ", err)
            self.assertNotIn("missing.so", err)
            self.assertEqual(read_settings(self.app)["StartMode"], "1")
            self.assertEqual(self.support_path(socket_path), "/opt/other;  ")
            term.type("ARX\n?\n")
            out = term.read_until("Loaded modules:")
            out += term.read_until("Command: ")
            for module in modules.split():
                self.assertIn(module, out)
        finally:
            term.close()

    @staticmethod
    def support_path(socket_path, value=None):
        """The host's support path, after setting it to the value if given."""
        sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        sock.connect(str(socket_path))
        try:
            prefs = call(sock, {"id": 1, "object": 0, "dispid": 14, "kind": "get", "args": []})
            files = call(sock, {"id": 2, "object": prefs["result"]["ref"], "dispid": 1610743809, "kind": "get",
                                "args": []})
            ref = files["result"]["ref"]
            if value is not None:
                put = call(sock, {"id": 3, "object": ref, "dispid": 0, "kind": "put",
                                  "args": [{"type": "text", "value": value}]})
                assert put["ok"], put
            return call(sock, {"id": 4, "object": ref, "dispid": 0, "kind": "get", "args": []})["result"]["value"]
        finally:
            sock.close()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
