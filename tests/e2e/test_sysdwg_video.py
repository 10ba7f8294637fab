"""The video surveillance drawings driven from cadhost scripts. The metro
sample (samples/sysdwg/video-metro.scr) furnishes the sample plan and draws
SPJKSubwaySystemDrawing below it, rendered alone to PNG and PDF; the saved
drawing, read as DXF, holds on the layer "视频监控系统图" the copied template
and its ten cameras in two columns, each with its number, quantity and plan
device, a label per signal line and per power line, and no marker circle.
On a plan without its integrated video device the command says so, asks
for no point and draws nothing."""

import unittest

from e2e_support import entity_groups, group, layer_entities, png_colours, read_dxf, xdata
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
        cls.app, cls.done, cls.again, cls.drawn, cls.picture, cls.pdf = run_sample("video-metro", LAYER, shown=True)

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
        code, out, err = run(self.app, "open\n../Samples/office/1F.dxf\n[refused] SPJKSubwaySystemDrawing\n[refused] 0,-8000\n",
                             "--save", saved)
        self.assertEqual(code, 0, err)
        self.assertIn("没有发现顶级综合视频设备!", out)
        self.assertNotIn("拾取系统图的插入点", out)
        self.assertNotIn("加载拓扑关系失败", out)
        self.assertEqual(layer_entities(saved, LAYER), {})



@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class TicketingSampleTest(unittest.TestCase):
    def test_the_power_box_stands_once_beside_each_loop_and_is_counted_once(self):
        app, done, again, drawn_path, picture, pdf = run_sample("ticketing", "票务系统图", shown=True)
        for code, out, err in (done, again):
            self.assertEqual(code, 0, err)
            self.assertNotIn("ui: error", err)
        read_dxf(drawn_path)
        self.assertGreater(len(png_colours(picture)), 1)
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF"))
        drawn = layer_entities(drawn_path, "票务系统图")
        sourced = [e for e in drawn["INSERT"] if xdata(e, "SrcIdentity_App")]
        by_source = {}
        for entity in sourced:
            by_source.setdefault(xdata(entity, "SrcIdentity_App")[2], []).append(entity)
        # The switch's box, five terminals, the power box twice (L1, L2).
        self.assertEqual(sorted(len(v) for v in by_source.values()), [1, 1, 1, 1, 1, 1, 2])
        [copies] = [v for v in by_source.values() if len(v) == 2]
        self.assertEqual([bool(xdata(c, "Gcsl_App")) for c in copies], [True, False])
        texts = [group(e, "1") for e in drawn["TEXT"]]
        for number in ("ZJ-01", "ZJ-02", "ZJ-03", "TVM-01", "TVM-02", "PP1"):
            self.assertIn(number, texts)
        # Five links from the switch, five branches from the power box.
        self.assertEqual(len(drawn["OSTRELWCDIMENSION"]), 10)


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class RailwayVideoSampleTest(unittest.TestCase):
    def test_transceivers_first_then_cameras_by_power_box_each_box_beside_its_cameras(self):
        app, done, again, drawn_path, picture, pdf = run_sample("video-railway", LAYER, shown=True)
        for code, out, err in (done, again):
            self.assertEqual(code, 0, err)
            self.assertNotIn("ui: error", err)
        read_dxf(drawn_path)
        self.assertGreater(len(png_colours(picture)), 1)
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF"))
        drawn = layer_entities(drawn_path, LAYER)
        # Number texts of the drawing below the plan, from the top down: the
        # boxes carry theirs below in the default label (layer "0"), the
        # cameras above their symbols.
        numbers = [(float(group(groups, "20")), group(groups, "1")) for name, groups in entity_groups(drawn_path)
                   if name == "TEXT" and float(group(groups, "20")) < -10000]
        order = [n for _, n in sorted(numbers, reverse=True) if n.startswith(("OT", "SQ"))]
        self.assertEqual(order, ["OT2", "OT1", "SQ0004", "SQ0005", "SQ0001", "SQ0002", "SQ0003", "SQ0006"])
        # Two power boxes with their numbers and quantities; eight links
        # from the recorder and five power lines.
        for number in ("VP1", "VP2"):
            self.assertIn(number, [n for _, n in numbers])
        self.assertEqual(len(drawn["OSTRELWCDIMENSION"]), 13)


if __name__ == "__main__":
    unittest.main()
