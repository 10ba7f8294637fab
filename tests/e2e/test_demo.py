"""The demo of the README: samples/demo.scr run from the release folder as
tools/run-demo.sh runs it, on the sample plan of the application folder (a
copy of it: placing devices records their last use in the project
database); its devices reopened, listed and found in the side panel."""

import json
import shutil
import subprocess
import sys
import unittest

from e2e_support import SOURCE_DIR, copy_app, librecad_pdf, read_dxf
from test_plan_devices import LIST_ALL, run
from test_plan_numbering import listed, number

# (x, y): the category layer and the number of each device the demo places.
DEVICES = {
    (5000, 8400): ("弱电-视频监控-前端", "SX01"), (21600, 8400): ("弱电-视频监控-前端", "SX02"),
    (38000, 8400): ("弱电-视频监控-前端", "SX03"),
    (25200, 2200): ("弱电-FAS-探测器-感烟", "Y01"), (18000, 5200): ("弱电-FAS-探测器-感烟", "Y02"),
    (2240, 12000): ("弱电-FAS-探测器-感烟", "Y03"), (4720, 12000): ("弱电-FAS-探测器-感烟", "Y04"),
    (7200, 12000): ("弱电-FAS-探测器-感烟", "Y05"), (9680, 12000): ("弱电-FAS-探测器-感烟", "Y06"),
    (12160, 12000): ("弱电-FAS-探测器-感烟", "Y07"), (32400, 15000): ("弱电-FAS-探测器-感烟", "Y08"),
    (16200, 9000): ("弱电-门禁-门禁点", "DK01"),
    (23400, 4800): ("弱电-广播-扬声器", "YX01"), (27000, 4800): ("弱电-广播-扬声器", "YX02"),
    (16000, 900): ("弱电-PDS-信息点", "TO01"), (20000, 900): ("弱电-PDS-信息点", "TO02"),
}

# Each kind's layer: its sub-system in the side panel's tree and its name there.
KINDS = {
    "弱电-视频监控-前端": ("视频监控", "网络半球摄像机"), "弱电-FAS-探测器-感烟": ("FAS", "点型光电感烟火灾探测器"),
    "弱电-门禁-门禁点": ("门禁", "读卡器"), "弱电-广播-扬声器": ("广播", "吸顶式扬声器(3W)"),
    "弱电-PDS-信息点": ("PDS", "单口数据信息插座"),
}


class DemoTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app("cadhost-demo-")
        release = cls.app / "Sys18"
        cls.plan = json.loads((cls.app / "Samples" / "office" / "plan.json").read_text(encoding="utf-8"))
        cls.out = cls.app.parent
        cls.completed = subprocess.run(
            [str(release / "cadhost"), "--script", str(SOURCE_DIR / "samples" / "demo.scr"), "--save",
             str(cls.out / "demo.dxf"), "--render", str(cls.out / "demo.png")],
            cwd=release, capture_output=True, timeout=300)

    def test_demo_furnishes_the_sample_plan(self):
        completed, out = self.completed, self.out
        text = completed.stdout.decode("utf-8")
        self.assertEqual(completed.returncode, 0, completed.stderr.decode("utf-8", "replace"))
        self.assertNotIn("ui: error", completed.stderr.decode("utf-8", "replace"))
        for fault in ("Unknown command", "Invalid", "cannot open", "Cannot", "not found", "Nothing found"):
            self.assertNotIn(fault, text)
        self.assertIn("编号:SX01", text)  # the listed camera
        self.assertGreater((out / "demo.png").stat().st_size, 5000)
        msp = read_dxf(out / "demo.dxf").modelspace()
        # The plan is there, its rooms under the handles plan.json gives.
        for room in self.plan["rooms"]:
            self.assertEqual(msp.doc.entitydb[room["text"]].dxf.text, room["name"])
        # The conduit run of the north offices with its label and lead symbol.
        for kind in ("OSTRELCABLEPATH", "OSTRELWCDIMENSION", "OSTRELLEADSYMBOL"):
            self.assertEqual(len(msp.query(kind)), 1, kind)

    def test_devices_are_the_modules_numbered_on_their_layers_and_in_the_side_panel(self):
        self.assertEqual(self.completed.returncode, 0)
        # The reopened drawing's tree shows every device as name-number below its sub-system.
        panel = "".join(f"tree 578 select {KINDS[layer][0]}/{KINDS[layer][1]}-{n}\n" for layer, n in DEVICES.values())
        code, listing, err = run(self.app, f"open\n{self.out / 'demo.dxf'}\n[dialog 290]\n{panel}[end]\n" + LIST_ALL)
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        devices = listed(listing).values()
        self.assertEqual({(x, y): (block.split('"')[1], number(block)) for x, y, block in devices}, DEVICES)
        for _, _, block in devices:
            self.assertIn("deviceLinks个数:1", block)

    def test_the_lead_symbols_numbers_cover_no_device_number(self):
        # The texts as other programs draw them (the entities' proxy
        # graphics): a number's box is its characters at the text height
        # times the width factor each, from its insertion point up.
        from ezdxf.proxygraphic import ProxyGraphic

        self.assertEqual(self.completed.returncode, 0)
        doc = read_dxf(self.out / "demo.dxf")
        boxes = {"OSTRELLEADSYMBOL": [], "OSTRELRDDEVICE": []}
        for entity in doc.modelspace():
            if entity.dxftype() not in boxes:
                continue
            for piece in ProxyGraphic(entity.proxy_graphic, doc).virtual_entities():
                if piece.dxftype() == "TEXT":
                    x, y = piece.dxf.insert[0], piece.dxf.insert[1]
                    height = piece.dxf.height
                    width = len(piece.dxf.text) * height * piece.dxf.get("width", 1.0)
                    boxes[entity.dxftype()].append((piece.dxf.text, (x, y, x + width, y + height)))
        self.assertEqual(len(boxes["OSTRELLEADSYMBOL"]), 2, "a number at each end")
        shown = {text for text, _ in boxes["OSTRELRDDEVICE"]}
        self.assertLessEqual({n for _, n in DEVICES.values()}, shown)
        for lead, (left, bottom, right, top) in boxes["OSTRELLEADSYMBOL"]:
            for device, (x0, y0, x1, y1) in boxes["OSTRELRDDEVICE"]:
                self.assertFalse(left < x1 and x0 < right and bottom < y1 and y0 < top, f"{lead} covers {device}")

    @unittest.skipUnless(shutil.which("librecad"), "LibreCAD (librecad) is not installed")
    def test_librecad_converts_the_demo_drawing(self):
        self.assertEqual(self.completed.returncode, 0)
        self.assertIsNotNone(librecad_pdf(self.out / "demo.dxf", self.out))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
