"""The demo of the README: samples/demo.scr run from the release folder as
tools/run-demo.sh runs it."""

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
        cls.out = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-demo-"))
        cls.completed = subprocess.run(
            [CADHOST, "--script", str(SOURCE_DIR / "samples" / "demo.scr"), "--save", str(cls.out / "demo.dxf"),
             "--render", str(cls.out / "demo.png")],
            cwd=release, capture_output=True, timeout=300)

    def test_demo_script(self):
        completed, out = self.completed, self.out
        text = completed.stdout.decode("utf-8")
        self.assertEqual(completed.returncode, 0, completed.stderr.decode("utf-8", "replace"))
        self.assertNotIn("Unknown command", text)
        self.assertNotIn("Invalid", text)
        self.assertEqual(text.count("BOUNDARY created 1 polyline"), 2)
        self.assertIn("CAM-01", text)  # listed
        self.assertGreater((out / "demo.png").stat().st_size, 5000)
        doc = read_dxf(out / "demo.dxf")
        msp = doc.modelspace()
        cameras = msp.query("INSERT")
        self.assertEqual(sorted(c.get_attrib_text("编号") for c in cameras), ["CAM-01", "CAM-02", "CAM-03"])
        self.assertEqual({c.dxf.layer for c in cameras}, {"弱电-设备"})
        rooms = [p for p in msp.query("LWPOLYLINE") if p.dxf.layer == "标注"]
        self.assertEqual(len(rooms), 2)
        self.assertEqual(sorted(round(abs(_area(p))) for p in rooms), [54000000, 108000000])
        tray = [p for p in msp.query("LWPOLYLINE") if p.dxf.layer == "弱电-桥架"]
        self.assertEqual(len(tray), 1)
        self.assertEqual({(s, e) for _, _, s, e in tray[0].get_points("xyse")}, {(300, 300)})
        self.assertAlmostEqual(tray[0].get_points("xyb")[1][2], -0.41421356237309503)  # the bend

    @unittest.skipUnless(shutil.which("librecad"), "LibreCAD (librecad) is not installed")
    def test_librecad_converts_the_demo_drawing(self):
        self.assertEqual(self.completed.returncode, 0)
        self.assertIsNotNone(librecad_pdf(self.out / "demo.dxf", self.out))


def _area(pline):
    pts = [(x, y) for x, y, *_ in pline.get_points()]
    return sum(x1 * y2 - x2 * y1 for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1])) / 2


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
