"""FASMKXPXJHT end to end: a saved drawing with a FAS module box whose
loops are of the kinds HK, a third kind ("Loop") and MK, devices on each,
and the sample's port file beside it. The diagram's modules come MK first,
their blocks from Block/FAS with the loop names, devices on non-MK loops
merged by number, the allocation table beside; saved, read with ezdxf's
plain reader and rendered to PNG."""

import os
import pathlib
import shutil
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import read_dxf  # noqa: E402
from test_fas_system_drawing import fas, furnished, layer_and_colour, pixels_near, run_fas  # noqa: E402
from test_main_shell import APP, message_boxes, ok, scratch_app  # noqa: E402

PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
BOX = "FC001"
DEVICES = "FAS设备"
WIRING = [
    fas(BOX, "FAS模块箱", 3, "MX", 1, 0, loops=[("HK1", "HK"), ("Loop1", "Loop"), ("MK", "MK")], layer=DEVICES),
    fas("FC010", "防火阀(70℃)", 2, "FV", 1, 1000, links=[(BOX, "MK", 1)], layer=DEVICES),
    fas("FC011", "排烟风机控制箱", 2, "PF", 1, 2000, links=[(BOX, "MK", 2)], layer=DEVICES),
    fas("FC020", "电话插孔", 2, "CK", 1, 3000, links=[(BOX, "HK1", 1)], layer=DEVICES),
    fas("FC021", "电话插孔", 2, "CK", 2, 4000, links=[(BOX, "HK1", 2)], layer=DEVICES),
    fas("FC022", "电话插孔", 2, "CK", 3, 5000, links=[(BOX, "HK1", 3)], layer=DEVICES),
    fas("FC030", "火灾声光警报器", 2, "SG", 1, 6000, links=[(BOX, "Loop1", 1)], layer=DEVICES),
    fas("FC031", "火灾声光警报器", 2, "SG", 2, 7000, links=[(BOX, "Loop1", 2)], layer=DEVICES),
]


class FasWiringTest(unittest.TestCase):
    def test_a_module_box_gets_its_wiring_diagram_and_allocation_table(self):
        app = scratch_app(folders=("Database", "Block"))
        drawing = furnished(WIRING, base=None)
        shutil.copy(APP / "Samples" / "office" / "FAS模块端口配置.dat", drawing.parent)
        done = run_fas("FASMKXPXJHT\n0,0\n", app, drawing, save="wiring.dxf")
        ok(self, done)
        self.assertIn("合并设备结果:CK1~3", done.out)
        self.assertIn("合并设备结果:SG1~2", done.out)
        self.assertEqual(message_boxes(done.err), [])

        doc = read_dxf(done.path("wiring.dxf"))
        msp = doc.modelspace()
        inserts = {}
        for insert in msp.query("INSERT"):
            names = {a.dxf.tag: a.dxf.text for a in insert.attribs}
            inserts[(insert.dxf.name, names.get("NAME", ""))] = (round(insert.dxf.insert.x, 3),
                                                                  round(insert.dxf.insert.y, 3))
        # Rails from 4472 right of the point; modules in the frame from 1448 on, 255 apart, MK 4214 wide,
        # the others 2005.
        self.assertEqual(inserts[("FAS模块箱配线图左侧表头", "")], (0, 0))
        self.assertEqual(inserts[("MK", "MK")], (4472 + 1448 + 255 + 4214 / 2, -3650))
        self.assertEqual(inserts[("电话插孔模块-配线图", "HK1")], (4472 + 1448 + 2 * 255 + 4214 + 2005 / 2, -3650))
        self.assertEqual(inserts[("Loop", "Loop1")], (4472 + 1448 + 3 * 255 + 4214 + 1.5 * 2005, -3650))
        texts = [e.dxf.text for e in msp.query("TEXT")]
        for text in ("防火阀(70℃)", "FV1", "排烟风机控制箱", "PF1", "电话插孔", "CK1~3", "火灾声光警报器", "SG1~2", "0m",
                     "监控设备分配表"):
            self.assertIn(text, texts)
        self.assertEqual(len([e for e in msp if e.dxftype() == "OSTRELDWGTABLE"]), 1)
        # Three DI wires (FV1 1, PF1 2) and one DO wire of the MK module, three cables each, colour 1.
        wires = [e for e in msp if e.dxftype() == "OSTRELCABLE" and layer_and_colour(e)[1] == 1]
        self.assertEqual(len(wires), 4 * 3 + 2)

        PICTURES.mkdir(parents=True, exist_ok=True)
        picture = PICTURES / "fas-module-box-wiring.png"
        rendered = run_fas("", app, done.path("wiring.dxf"), render=str(picture), layer="0")
        ok(self, rendered)
        self.assertGreater(pixels_near(picture, 0xFF00FF), 300, "device rectangles and frame in colour 6")


if __name__ == "__main__":
    unittest.main()
