"""The video surveillance drawings driven from cadhost scripts. The metro
sample (samples/sysdwg/video-metro.scr) furnishes the sample plan and draws
SPJKSubwaySystemDrawing below it, rendered alone to PNG and PDF; the saved
drawing, read as DXF, holds on the layer "视频监控系统图" the copied template
and its ten cameras in two columns, each with its number, quantity and plan
device, a label per signal line and per power line, and no marker circle.
On a plan without its integrated video device the command says so, asks
for no point and draws nothing."""

import unittest

from e2e_support import group, layer_entities, png_colours, read_dxf, xdata
from sysdwg_samples import run_sample
from test_plan_devices import STAGED, copy_app, run

LAYER = "视频监控系统图"
ROUTE_MISSING = "线缆长度获取失败"


def symbol_x(groups):
    return round(float(group(groups, "10")))


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class MetroVideoSampleTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app, cls.done, cls.again, cls.drawn, cls.picture, cls.pdf = run_sample("video-metro", LAYER)

    def test_cameras_stand_in_two_columns_with_their_signal_and_power_labels(self):
        for code, out, err in (self.done, self.again):
            self.assertEqual(code, 0, err)
            self.assertNotIn("ui: error", err)
        read_dxf(self.drawn)
        self.assertGreater(len(png_colours(self.picture)), 1)
        self.assertTrue(self.pdf.read_bytes().startswith(b"%PDF"))

        drawn = layer_entities(self.drawn, LAYER)
        cameras = [e for e in drawn["INSERT"] if xdata(e, "SrcIdentity_App")]
        self.assertEqual(len(cameras), 10)
        for camera in cameras:
            self.assertTrue(xdata(camera, "Gcsl_App"))
        # Eight rows fit between the template's markers, 13,000 between columns.
        columns = sorted({symbol_x(c) for c in cameras})
        self.assertEqual(len(columns), 2)
        self.assertEqual([sum(symbol_x(c) == x for c in cameras) for x in columns], [8, 2])
        self.assertAlmostEqual(columns[1] - columns[0], 13000, delta=1)
        texts = [group(e, "1") for e in drawn["TEXT"]]
        self.assertEqual(sorted(t for t in texts if t.startswith("SQ")), ["SQ%04d" % n for n in range(1, 11)])
        # Ten signal lines and the four power lines of the cameras on VP1.
        self.assertEqual(len(drawn["OSTRELWCDIMENSION"]), 14)
        # The template's marker circles are gone; its own texts stay.
        self.assertIn("至各摄像机", texts)
        self.assertFalse([c for c in drawn.get("CIRCLE", []) if xdata(c, "Zhsb_App")])

    def test_no_route_is_reported_missing_when_every_link_has_one(self):
        report = self.app / "Output" / "计算连接线缆长度.txt"
        # CalculateLinkCable writes its own lengths there; the drawing adds
        # nothing when every route exists.
        self.assertNotIn(ROUTE_MISSING, report.read_bytes().decode("gbk") if report.exists() else "")


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class VideoDrawingScriptTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()

    def test_metro_video_without_a_top_level_video_device_draws_nothing(self):
        saved = self.app.parent / "bare-video.dxf"
        code, out, err = run(self.app, "open\n../Samples/office/1F.dxf\nSPJKSubwaySystemDrawing\n0,-8000\n",
                             "--save", saved)
        self.assertEqual(code, 0, err)
        self.assertIn("没有发现顶级综合视频设备!", out)
        self.assertNotIn("拾取系统图的插入点", out)
        self.assertNotIn("加载拓扑关系失败", out)
        self.assertEqual(layer_entities(saved, LAYER), {})


if __name__ == "__main__":
    unittest.main()
