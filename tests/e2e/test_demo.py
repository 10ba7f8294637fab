"""The demo of the README: samples/demo.scr run from the release folder as
tools/run-demo.sh runs it, on the sample plan of the application folder."""

import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

from e2e_support import CADHOST, SOURCE_DIR, librecad_pdf, read_dxf


class DemoTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        release = pathlib.Path(CADHOST).parent
        cls.plan = json.loads((release.parent / "Samples" / "office" / "plan.json").read_text(encoding="utf-8"))
        cls.out = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-demo-"))
        cls.completed = subprocess.run(
            [CADHOST, "--script", str(SOURCE_DIR / "samples" / "demo.scr"), "--save", str(cls.out / "demo.dxf"),
             "--render", str(cls.out / "demo.png")],
            cwd=release, capture_output=True, timeout=300)

    def test_demo_furnishes_the_sample_plan(self):
        completed, out = self.completed, self.out
        text = completed.stdout.decode("utf-8")
        self.assertEqual(completed.returncode, 0, completed.stderr.decode("utf-8", "replace"))
        for fault in ("Unknown command", "Invalid", "cannot open", "Cannot", "not found"):
            self.assertNotIn(fault, text)
        self.assertIn("Block name: 501", text)  # the listed camera
        self.assertGreater((out / "demo.png").stat().st_size, 5000)
        msp = read_dxf(out / "demo.dxf").modelspace()
        # The plan is there, its rooms under the handles plan.json gives.
        for room in self.plan["rooms"]:
            self.assertEqual(msp.doc.entitydb[room["text"]].dxf.text, room["name"])
        inserts = [e for e in msp.query("INSERT") if e.dxf.layer == "弱电-设备"]
        self.assertEqual(sorted(e.dxf.name for e in inserts),
                         sorted(["501"] * 3 + ["106"] * 8 + ["405"] * 2 + ["304"] * 2 + ["1210"]))
        # The conduit run of the north offices with its label and lead symbol.
        for kind in ("OSTRELCABLEPATH", "OSTRELWCDIMENSION", "OSTRELLEADSYMBOL"):
            self.assertEqual(len(msp.query(kind)), 1, kind)
        outlet = next(e for e in inserts if e.dxf.name == "304")
        self.assertEqual(outlet.get_attrib_text("PARAM_TO"), "1")

    @unittest.skipUnless(shutil.which("librecad"), "LibreCAD (librecad) is not installed")
    def test_librecad_converts_the_demo_drawing(self):
        self.assertEqual(self.completed.returncode, 0)
        self.assertIsNotNone(librecad_pdf(self.out / "demo.dxf", self.out))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
