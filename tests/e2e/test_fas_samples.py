"""The FAS sample scripts (samples/fasbas/) on a copy of the application
folder: the sample plan furnished through the floor-plan commands and the
relation panel, then FASSystemDrawing; and a module box linked by
FASMkDeviceLink, routed, its ports configured, then FASMKXPXJHT and
FasMkxPXJHB. Each drawing saved, read with ezdxf's plain reader, rendered
alone (--render-layer) to PNG and PDF."""

import os
import pathlib
import shutil
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import SOURCE_DIR, read_dxf  # noqa: E402
from test_fas_system_drawing import LAYER, layer_and_colour, layer_texts, pixels_near  # noqa: E402
from test_plan_devices import run  # noqa: E402
from test_plan_fas import STAGED, copy_app  # noqa: E402

PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
SAMPLES = SOURCE_DIR / "samples" / "fasbas"
SCRIPT = SAMPLES / "fas-system-drawing.scr"


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class FasSampleTest(unittest.TestCase):
    def test_the_sample_script_draws_the_fas_system_drawing(self):
        app = copy_app()
        saved = app.parent / "fas.dxf"
        PICTURES.mkdir(parents=True, exist_ok=True)
        picture = PICTURES / "fas-sample-system-drawing.png"
        code, out, err = run(app, SCRIPT.read_text(encoding="utf-8"), "--save", saved, "--render", picture,
                             "--render-layer", LAYER)
        self.assertEqual(code, 0, err[-2000:])
        self.assertNotIn("ui: error", err)
        for line in ("合并设备结果:YG1~3", "合并设备结果:YG7~8", "FACP(火灾报警控制器(联动型))中的回路(回路1)点数为5",
                     "FACP(火灾报警控制器(联动型))点数为9", "(2)Level:1, Number:DM1,"):
            self.assertIn(line, out)
        texts = layer_texts(read_dxf(saved))
        for text in ("24V", "FACP1", "H", "LD1", "YG1~3", "SB1", "SG1", "YG7~8", "SB2", "SG2", "DM1"):
            self.assertIn(text, texts)
        self.assertGreater(pixels_near(picture, 0x00FFFF), 300)
        printed = PICTURES / "fas-sample-system-drawing.pdf"
        code, _, err = run(app, "", "--render", printed, "--render-layer", LAYER, saved)
        self.assertEqual(code, 0, err[-2000:])
        self.assertTrue(printed.read_bytes().startswith(b"%PDF"))


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class FasModuleBoxSampleTest(unittest.TestCase):
    def test_the_sample_script_draws_the_module_box_wiring_diagram_and_table(self):
        app = copy_app()
        shutil.copy(SAMPLES / "fasbas-devices.xlsx", app / "Samples" / "office")
        (app / "Output").mkdir(exist_ok=True)
        saved = app.parent / "wiring.dxf"
        PICTURES.mkdir(parents=True, exist_ok=True)
        picture = PICTURES / "fas-sample-module-box-wiring.png"
        code, out, err = run(app, (SAMPLES / "fas-module-box-wiring.scr").read_text(encoding="utf-8"),
                             "--save", saved, "--render", picture, "--render-layer", "0")
        self.assertEqual(code, 0, err[-2000:])
        self.assertNotIn("ui: error", err)
        for line in ("添加成功!", "合并设备结果:DHM1~2", "合并设备结果:DHM5", "请选择表格组插入点:"):
            self.assertIn(line, out)
        self.assertEqual((app / "Output" / "FAS模块端口配置.dat").read_bytes().decode("gbk").splitlines()[1:3],
                         ["模块=4,4,0", "FAS模块箱=0,0,0"])

        doc = read_dxf(saved)
        msp = doc.modelspace()
        # The box has no loops: its modules are the names its links carry.
        modules = sorted((e.dxf.name, {a.dxf.tag: a.dxf.text for a in e.attribs}.get("NAME", ""))
                         for e in msp.query("INSERT") if e.dxf.layer == "0")
        self.assertEqual(modules, [("FAS模块箱配线图左侧表头", ""), ("MK", "MK"), ("电话插孔模块-配线图", "HK"),
                                   ("电话插孔模块-配线图", "HK2")])
        texts = [e.dxf.text for e in msp.query("TEXT") if e.dxf.layer == "0"]
        for text in ("FHF1", "JL1", "PYJ1", "DHM1~2", "DHM5", "监控设备分配表"):
            self.assertIn(text, texts)
        # Every device's length is its route's over the tray: none is 0.
        lengths = [t for t in texts if t.endswith("m") and t[:-1].isdigit()]
        self.assertEqual(len(lengths), 5)
        self.assertNotIn("0m", lengths)
        # Three DI and one DO wire of the damper, shutter and fan box on the MK module: U-shaped, three pieces each.
        wires = [e for e in msp if e.dxftype() == "OSTRELCABLE" and layer_and_colour(e) == ("0", 1)]
        self.assertEqual(len(wires), (1 + 2 + 2 + 2 + 1) * 3 + 2)
        tables = [e for e in msp if e.dxftype() == "OSTRELDWGREGIONTABLE"
                  and layer_and_colour(e)[0] == "FAS模块箱配线计划表"]
        self.assertEqual(len(tables), 1)
        self.assertIn("FAS模块箱(MKX1)配线计划表", [e.dxf.text for e in msp.query("TEXT")])
        self.assertIn("ZR-KVVP-4x1.5", saved.read_bytes().decode("gbk", "replace"), "the links' cables in the table")
        self.assertGreater(pixels_near(picture, 0xFF00FF), 300, "device rectangles and frame in colour 6")

        table = PICTURES / "fas-sample-module-box-table.png"
        printed = PICTURES / "fas-sample-module-box-wiring.pdf"
        # The diagram is six times as wide as high: at three times the page's
        # width too, which docs/ shows in three parts (docs/pictures.txt).
        wide = PICTURES / "fas-sample-module-box-wiring-wide.png"
        for output, layer, size in ((table, "FAS模块箱配线计划表", ()), (printed, "0", ()),
                                    (wide, "0", ("--render-size", "4800,753"))):
            code, _, err = run(app, "", "--render", output, "--render-layer", layer, *size, saved)
            self.assertEqual(code, 0, err[-2000:])
        self.assertTrue(printed.read_bytes().startswith(b"%PDF"))
        self.assertTrue(table.read_bytes().startswith(b"\x89PNG"))


if __name__ == "__main__":
    unittest.main()
