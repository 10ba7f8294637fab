"""The BAS sample script (samples/fasbas/bas-wiring-plan.scr) on a copy of
the application folder: controllers from the list and monitored devices
placed on the sample plan, linked and given their modules by BasMkxConfig,
the box's analogue modules added by BasMkxPeiZhi, the controllers hung
below the BAS tree of the relation panel, routed over a tray with cables
and lengths computed; then the configuration tables, the PLC's wiring plan
table and the wiring plan diagrams, with the routes' lengths. Saved, read
with ezdxf's plain reader, each drawing rendered alone (--render-layer) to
PNG and PDF."""

import os
import pathlib
import shutil
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import SOURCE_DIR, png_colours, read_dxf  # noqa: E402
from test_fas_system_drawing import layer_and_colour  # noqa: E402
from test_plan_devices import run  # noqa: E402
from test_plan_fas import STAGED, copy_app  # noqa: E402

PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
SAMPLES = SOURCE_DIR / "samples" / "fasbas"
DIAGRAMS, CONFIG, TABLE = "BAS配线计划图", "模块箱配置", "BAS模块箱配线计划表"


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class BasSampleTest(unittest.TestCase):
    def test_the_sample_script_draws_the_configuration_and_wiring_plans(self):
        app = copy_app()
        shutil.copy(SAMPLES / "fasbas-devices.xlsx", app / "Samples" / "office")
        (app / "Output").mkdir(exist_ok=True)
        saved = app.parent / "bas.dxf"
        PICTURES.mkdir(parents=True, exist_ok=True)
        picture = PICTURES / "bas-sample-wiring-plan.png"
        code, out, err = run(app, (SAMPLES / "bas-wiring-plan.scr").read_text(encoding="utf-8"),
                             "--save", saved, "--render", picture, "--render-layer", DIAGRAMS)
        self.assertEqual(code, 0, err[-2000:])
        self.assertNotIn("ui: error", err)
        self.assertNotIn("message box", err)
        self.assertNotIn("线缆长度获取失败", (app / "Output" / "计算连接线缆长度.txt").read_bytes().decode("gbk"))

        msp = read_dxf(saved).modelspace()
        texts = {}
        for e in msp.query("TEXT"):
            texts.setdefault(e.dxf.layer, []).append(e.dxf.text)
        self.assertEqual(sorted(t for t in texts[CONFIG] if t in ("PLC1", "RIO1")), ["PLC1", "RIO1"])
        self.assertEqual(texts[TABLE], ["PLC控制柜(PLC1)配线计划表"])
        diagram = texts[DIAGRAMS]
        for text in ("PLC1配线计划图", "RIO1配线计划图", "AB7006", "至RIO1", "取自PLC1", "DT1", "LS1", "KT1", "XF1",
                     "SB1"):
            self.assertIn(text, diagram)
        self.assertEqual(diagram.count("终端电阻"), 2)
        # The racks: the PLC's module of each kind, the box's analogue modules chosen in dialog 265.
        self.assertEqual((diagram.count("IE8"), diagram.count("OE4")), (2, 3))
        # The hops' lengths over the tray: the lift 14.8 m from the PLC, the chiller 11.4 m from the lift.
        self.assertIn("2x1.0(15m)", diagram)
        self.assertIn("2x1.0(12m)", diagram)
        self.assertFalse([t for t in diagram if "(0m)" in t])
        tables = [e for e in msp if e.dxftype() == "OSTRELDWGREGIONTABLE" and layer_and_colour(e)[0] == TABLE]
        self.assertEqual(len(tables), 1)
        raw = saved.read_bytes().decode("gbk", "replace")
        for cell in ("ZR-RVVP-2x1.0", "14.8", "11.4", "通信接口(AB7006):1; DI:16; DO:16; AI:8; AO:4"):
            self.assertIn(cell, raw)
        self.assertGreater(len(png_colours(picture)), 2)

        for output, layer in ((PICTURES / "bas-sample-wiring-plan.pdf", DIAGRAMS),
                              (PICTURES / "bas-sample-configuration.png", CONFIG),
                              (PICTURES / "bas-sample-wiring-plan-table.png", TABLE)):
            code, _, err = run(app, "", "--render", output, "--render-layer", layer, saved)
            self.assertEqual(code, 0, err[-2000:])
            self.assertTrue(output.read_bytes().startswith(b"%PDF" if output.suffix == ".pdf" else b"\x89PNG"))


if __name__ == "__main__":
    unittest.main()
