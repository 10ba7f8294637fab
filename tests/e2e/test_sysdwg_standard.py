"""The standard system drawing from its sample script
(samples/sysdwg/standard.scr): the sample plan with a broadcast cabinet in
the equipment room and speakers piped to a tray, the drawing saved to its
own file, then StandardSystemDrawing with a ceiling speaker as the sample
and the hall and the office in the window: the controller's name in its
rectangle, one row per ceiling speaker with its route length, the wall
speakers left out; the topology file is built and written beside the
drawing. A script run also shows the refusal of children without a route
to the cabinet."""

import re
import unittest

from e2e_support import SOURCE_DIR, group, layer_entities, png_colours, read_dxf
from sysdwg_samples import run_sample
from test_plan_devices import STAGED, copy_app, run

LAYER = "标准版系统图"
COMMAND = "StandardSystemDrawing"
PICK_PARENT = f"{COMMAND}\n16000,13300\n[dialog 302]\ngrid 400 select 1,1\nclick ok\n[end]\n"


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class StandardSampleTest(unittest.TestCase):
    def test_one_row_per_sampled_child_with_its_route_length(self):
        app, done, again, path, picture, pdf = run_sample("standard", LAYER, shown=True)
        for code, out, err in (done, again):
            self.assertEqual(code, 0, err)
            self.assertNotIn("ui: error", err)
        read_dxf(path)
        self.assertGreater(len(png_colours(picture)), 1)
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF"))
        # Beside the drawing saved with it; the sample's drawing, saved before it was built, has none.
        self.assertTrue(path.with_suffix(".tpg").exists(), "the topology built for the drawing")
        self.assertFalse((app / "Output" / "standard.tpg").exists())
        drawn = layer_entities(path, LAYER)
        self.assertEqual(len(drawn["OSTRELDEVICERECT"]), 1)
        shown = [group(e, "1") for e in drawn["TEXT"]]
        self.assertEqual(shown[0], "广播输出控制器")
        lengths = [t for t in shown if re.fullmatch(r"\d+(\.\d{1,2})?m", t)]
        self.assertEqual(len(lengths), 3)
        self.assertTrue(all(float(t[:-1]) > 0 for t in lengths), lengths)
        self.assertEqual(shown.count("吸顶式扬声器(3W)"), 3)
        self.assertNotIn("壁挂式扬声器", shown)
        self.assertEqual(len(drawn["INSERT"]), 3)
        self.assertEqual(len(drawn["LWPOLYLINE"]), 3)
        rows = sorted(round(float(group(e, "20"))) for e in drawn["INSERT"])
        self.assertEqual(rows[1] - rows[0], rows[2] - rows[1], "rows a pitch apart")
        self.assertEqual(rows[1], -20000, "centred on the parent")


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class StandardRefusalTest(unittest.TestCase):
    def test_children_without_a_route_to_the_cabinet_draw_nothing(self):
        app = copy_app()
        (app / "Output").mkdir(exist_ok=True)
        sample = (SOURCE_DIR / "samples" / "sysdwg" / "standard.scr").read_text(encoding="utf-8")
        # A wall speaker as the sample over the hall alone: no candidate
        # holds a wall speaker, so no route is found.
        script = sample[:sample.index(f"\n{COMMAND}\n") + 1] + PICK_PARENT + "9000,3000\n\nw 0,0 7200,7200\n[refused]\n"
        path = app.parent / "after.dxf"
        code, out, err = run(app, script, "--save", path)
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        self.assertIn("您选择的父设备与子设备之间不存在连接关系.", out)
        self.assertNotIn("请选择系统图插入点", out)
        self.assertEqual(layer_entities(path, LAYER), {})

if __name__ == "__main__":
    unittest.main()
