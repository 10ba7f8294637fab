"""The clock drawings from their sample scripts (samples/sysdwg/clock-*.scr):
the sample plan furnished with slave clocks, the master clock interface box
(and for the metro the power module) in a cabinet of the equipment room,
links, pipes and cable lengths, then the drawing below the plan, rendered
alone to PNG and PDF. The saved drawings, read as DXF, hold the clocks with
their numbers, quantities and (metro) plan devices, the cable labels and
the railway's power rectangles on the layer "广播系统图"."""

import unittest

from e2e_support import group, layer_entities, png_colours, read_dxf, xdata
from sysdwg_samples import run_sample as run_layer_sample
from test_plan_devices import STAGED

LAYER = "广播系统图"


def run_sample(name, edit=lambda script: script, shown=False):
    return run_layer_sample(name, LAYER, edit, shown=shown)


def numbers(drawn):
    return sorted(group(e, "1") for e in drawn.get("TEXT", []) if group(e, "1").startswith("ZZ-"))


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class ClockSampleTest(unittest.TestCase):
    def check_run(self, done, again, drawn_path, picture, pdf):
        for code, text, err in (done, again):
            self.assertEqual(code, 0, err)
            self.assertNotIn("ui: error", err)
        read_dxf(drawn_path)
        self.assertGreater(len(png_colours(picture)), 1)
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF"))
        return layer_entities(drawn_path, LAYER)

    def test_metro_rows_per_loop_with_plan_devices(self):
        app, done, again, path, picture, pdf = run_sample("clock-metro", shown=True)
        drawn = self.check_run(done, again, path, picture, pdf)
        self.assertFalse((app / "Output" / "广播回路连接线规格不一致.txt").exists(), "the loops' cables agree")
        self.assertEqual(numbers(drawn), ["ZZ-01", "ZZ-02", "ZZ-03", "ZZ-04"])
        clocks = [e for e in drawn["INSERT"] if xdata(e, "SrcIdentity_App")]
        self.assertEqual(len(clocks), 4)
        for clock in clocks:
            self.assertIn("时钟", xdata(clock, "Gcsl_App"))
        # A head label and a power label per loop.
        self.assertEqual(len(drawn["OSTRELWCDIMENSION"]), 4)
        self.assertIn("时钟机柜", [group(e, "1") for e in drawn["TEXT"]], "the cabinet drawing is copied in")

    def test_railway_rows_of_three_with_power_rectangles(self):
        app, done, again, path, picture, pdf = run_sample("clock-railway", shown=True)
        drawn = self.check_run(done, again, path, picture, pdf)
        self.assertEqual(numbers(drawn), ["ZZ-01", "ZZ-02", "ZZ-03", "ZZ-04", "ZZ-05"])
        rects = drawn["OSTRELDEVICERECT"]
        self.assertEqual(len(rects), 5)
        for rect in rects:
            self.assertIn("供电模块", xdata(rect, "Gcsl_App"))
        # A link label and a power label per clock.
        self.assertEqual(len(drawn["OSTRELWCDIMENSION"]), 10)
        rows = {round(float(group(e, "20"))) for e in drawn["INSERT"]
                if "新设数显式子钟" in (xdata(e, "Gcsl_App") or [])}
        self.assertEqual(len(rows), 2, "five clocks in rows of three")


if __name__ == "__main__":
    unittest.main()
