"""Undo on the sample plan: the demo's commands (devices, trays with their
fittings, a conduit run with its label, count mark and lead symbol) undone
back to the start give back the drawing as it was opened, to the byte, and
the last one redone gives back the drawing before the undo; the floor-plan
commands are named as they are undone."""

import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

from e2e_support import CADHOST, SOURCE_DIR, read_dxf

RELEASE = pathlib.Path(CADHOST).parent


def demo_commands():
    """The demo script after its opening of the plan, without its closing
    view and listing."""
    lines = (SOURCE_DIR / "samples" / "demo.scr").read_text(encoding="utf-8").splitlines()
    body = [line for line in lines if not line.startswith(";")]
    start = next(i for i, line in enumerate(body) if line.endswith("1F.dxf")) + 1
    end = max(i for i, line in enumerate(body) if line.lower() == "zoom")
    return "\n".join(body[start:end]) + "\n"


class UndoTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-undo-"))
        app = cls.work / "app"
        shutil.copytree(RELEASE.parent, app, ignore=shutil.ignore_patterns("OstrelWeakCurrent.ini", "Output"))
        script = ("saveas\n{w}/start.dxf\n" + demo_commands() + "saveas\n{w}/done.dxf\n"
                  "undo\nback\ny\nsaveas\n{w}/undone.dxf\nredo\nsaveas\n{w}/redone.dxf\n"
                  "u\nsaveas\n{w}/undone-again.dxf\n").format(w=cls.work)
        (cls.work / "run.scr").write_text(script, encoding="utf-8")
        completed = subprocess.run([str(app / "Sys18" / "cadhost"), "--script", str(cls.work / "run.scr"),
                                    "../Samples/office/1F.dxf"], cwd=app / "Sys18", capture_output=True,
                                   timeout=300)
        cls.code, cls.out = completed.returncode, completed.stdout.decode("utf-8")
        cls.err = completed.stderr.decode("utf-8", "replace")

    def text(self, name):
        return (self.work / name).read_bytes()

    def test_undoing_everything_gives_back_the_opened_drawing(self):
        self.assertEqual(self.code, 0, self.err)
        self.assertNotEqual(self.text("done.dxf"), self.text("start.dxf"))
        self.assertEqual(self.text("undone.dxf"), self.text("start.dxf"))
        read_dxf(self.work / "undone.dxf")

    def test_the_floor_plan_commands_are_named_as_they_are_undone(self):
        for name in ("DrawBridge", "FreePipe", "LabelPipeInfo", "LabelPipeCount", "InsertLeadSymbol"):
            self.assertIn("Undo: " + name, self.out)
        self.assertGreaterEqual(self.out.count("Undo: "), 20)

    def test_redo_after_undoing_everything_gives_back_the_first_command_only(self):
        # The group of the first command comes back; U takes it away again.
        self.assertNotEqual(self.text("redone.dxf"), self.text("start.dxf"))
        self.assertEqual(self.text("undone-again.dxf"), self.text("start.dxf"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
