"""The metro structured-cabling drawing from its sample script
(samples/sysdwg/pds-metro.scr): outlets in two offices and the corridor, the
central and a regional frame in a cabinet, links, pipes and cable lengths,
then the drawing below the plan, rendered alone to PNG and PDF. The saved
drawing, read as DXF, holds on the layer "PDS系统图" the cabinet drawing, a
box per room, the regional frame with its number, every outlet and frame
with its plan device and quantity, and a cable label per connection. The
railway sample's UTP-5E link over 100 m is said and its label drawn red."""

import unittest

from e2e_support import group, layer_entities, png_colours, read_dxf, xdata
from sysdwg_samples import run_sample
from test_plan_devices import STAGED

LAYER = "PDS系统图"


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class PdsSampleTest(unittest.TestCase):
    def test_metro_rooms_in_boxes_and_the_regional_frame_beside(self):
        app, done, again, drawn_path, picture, pdf = run_sample("pds-metro", LAYER, shown=True)
        report = (app / "Output" / "计算连接线缆长度.txt").read_bytes().decode("gbk")
        self.assertNotIn("寻找最短路径失败", report, "every link has its route")
        for code, text, err in (done, again):
            self.assertEqual(code, 0, err)
            self.assertNotIn("ui: error", err)
        read_dxf(drawn_path)
        self.assertGreater(len(png_colours(picture)), 1)
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF"))

        drawn = layer_entities(drawn_path, LAYER)
        texts = [group(e, "1") for e in drawn["TEXT"]]
        for expected in ("办公室一", "办公室二", "QY-01", "综合布线机柜"):
            self.assertIn(expected, texts)
        # Six outlets and the regional frame lead back to the plan.
        symbols = [e for e in drawn["INSERT"] if xdata(e, "SrcIdentity_App")]
        self.assertEqual(len(symbols), 7)
        for symbol in symbols:
            self.assertTrue(xdata(symbol, "Gcsl_App"))
        # A fan per room row, the regional frame's link, the corridor's outlet.
        self.assertEqual(len(drawn["OSTRELWCDIMENSION"]), 4)

    def test_metro_telephone_with_its_junction_box(self):
        app, done, again, drawn_path, picture, pdf = run_sample("telephone-metro", "公务专用电话系统图", shown=True)
        for code, text, err in (done, again):
            self.assertEqual(code, 0, err)
            self.assertNotIn("ui: error", err)
        self.assertGreater(len(png_colours(picture)), 1)
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF"))
        drawn = layer_entities(drawn_path, "公务专用电话系统图")
        texts = [group(e, "1") for e in drawn["TEXT"]]
        for expected in ("办公室一", "办公室二", "FXH-01"):
            self.assertIn(expected, texts)
        # Six sockets and the junction box lead back to the plan.
        symbols = [e for e in drawn["INSERT"] if xdata(e, "SrcIdentity_App")]
        self.assertEqual(len(symbols), 7)
        self.assertEqual(len(drawn["OSTRELWCDIMENSION"]), 4)

    def test_railway_frames_in_a_row_with_axis_ranges(self):
        app, done, again, drawn_path, picture, pdf = run_sample("pds-railway", LAYER, shown=True)
        for code, text, err in (done, again):
            self.assertEqual(code, 0, err)
            self.assertNotIn("ui: error", err)
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF"))
        drawn = layer_entities(drawn_path, LAYER)
        texts = [group(e, "1") for e in drawn["TEXT"]]
        for expected in ("ZX-01", "QY-01", "TO-01", "TO-06", "TO-07"):
            self.assertIn(expected, texts)
        # Every outlet but the distant one lies inside the extracted axis
        # grid and shows its range.
        self.assertEqual(len([t for t in texts if "~" in t]), 6)
        # The UTP-5E link of 111 m is said once and its label alone is red.
        self.assertIn('ui: message box: 从编号为"ZX-01"到编号为"TO-07"的连接线缆UTP-5E超过100米', done[2])
        red = [[v for c, v in e if c == "1"] for e in drawn["OSTRELWCDIMENSION"] if ("62", "1") in e]
        self.assertEqual(len(red), 1)
        self.assertIn("UTP-5E", red[0])


if __name__ == "__main__":
    unittest.main()
