"""The access-control drawings from their sample scripts
(samples/sysdwg/access-*.scr): the sample plan furnished with door points or
controlled doors made from library symbols, the controllers, power modules
and switches in a cabinet of the equipment room, rooms, links, pipes and
cable lengths, then the drawing below the plan, rendered alone to PNG and
PDF. The saved drawings, read as DXF, hold on the layer "门禁系统图" the
rectangles and controller symbols with their quantities, the combined-device
drawings without their markers, the room texts and the cable labels. A loop
link whose cables differ from the loop's first link is reported; the other
drawing refuses the sample's devices with its message box."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import group, layer_entities, png_colours, read_dxf, xdata  # noqa: E402
from sysdwg_samples import run_sample as run_layer_sample  # noqa: E402
from test_main_shell import message_boxes  # noqa: E402
from test_plan_devices import STAGED  # noqa: E402

LAYER = "门禁系统图"
REPORT = "回路连接线规格不一致.txt"
SINGLE_SPEC = "注意,连接信息应该存在两种规格"


def run_sample(name, edit=lambda script: script, shown=False):
    return run_layer_sample(name, LAYER, edit, shown=shown)


def appended(text):
    return lambda script: script + text


def texts(drawn):
    return sorted(group(e, "1") for e in drawn.get("TEXT", []))


def quantities(drawn, kind):
    return sorted(xdata(e, "Gcsl_App")[2] for e in drawn.get(kind, []))


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class AccessControlSampleTest(unittest.TestCase):
    def check_run(self, done, again, path, picture, pdf):
        for code, _, err in (done, again):
            self.assertEqual(code, 0, err[-3000:])
            self.assertNotIn("ui: error", err)
        read_dxf(path)
        self.assertGreater(len(png_colours(picture)), 1)
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF"))
        drawn = layer_entities(path, LAYER)
        for entities in drawn.values():
            for entity in entities:
                self.assertIsNone(xdata(entity, "Zhsb_App"), "the markers are erased once read")
        return drawn

    def test_metro_groups_with_their_loops_of_door_points(self):
        # The railway drawing finds no core switch among the metro devices.
        app, done, again, path, picture, pdf = run_sample(
            "access-metro", appended("RailwayMenJinSystemDrawing\n[refused] [message] press ok\n"), shown=True)
        drawn = self.check_run(done, again, path, picture, pdf)
        self.assertEqual(message_boxes(done[2]), ["本图应当有且只有一个旅服核心交换机."])
        self.assertFalse((app / "Output" / REPORT).exists(), "the loops' cables agree")
        self.assertEqual(quantities(drawn, "OSTRELDEVICERECT"),
                         ["安装ACS控制器"] * 2 + ["安装ACS电源模块"] * 2)
        # Four door points drawn from their combined drawing, each with its
        # room below it in yellow.
        self.assertEqual(texts(drawn).count("ACS接口模块"), 4)
        rooms = [e for e in drawn["TEXT"] if group(e, "1") in ("站厅", "办公室1")]
        self.assertEqual(sorted(group(e, "1") for e in rooms), ["办公室1", "办公室1", "站厅", "站厅"])
        self.assertTrue(all(group(e, "62") == "2" for e in rooms))
        # An ACS and a power label on the feed of each of the three rows,
        # none on the chained device.
        labels = drawn["OSTRELWCDIMENSION"]
        self.assertEqual(len(labels), 6)
        self.assertEqual(sum(("1", "4x1.0") in e for e in labels), 3, "ACS cable")
        self.assertEqual(sum(("1", "2x1.0") in e for e in labels), 3, "power cable")

    def test_a_later_link_with_other_cables_is_reported(self):
        # The second link of the first controller's first loop (row 2 of the
        # relation list) gets a twisted pair beside its library cable.
        extra = ("press 399\ngrid 247 select 2,1 2,5\npress 398\n[dialog 262]\npress 412\n[dialog 267]\n"
                 "expect 247 5,1 = UTP-6\ngrid 247 select 5,1\npress ok\n[end]\npress ok\n[end]\n")
        app, done, again, path, picture, pdf = run_sample(
            "access-metro", lambda script: script.replace("press 399\n", extra, 1))
        self.check_run(done, again, path, picture, pdf)
        report = (app / "Output" / REPORT).read_bytes().decode("gbk").splitlines()
        self.assertEqual(len(report), 1, report)
        self.assertRegex(report[0], r'^"ACS控制器\(ACS-01\)"到"ACS接口模块\(\(未编号\w+-1\)\)"之间的连接的线缆类型'
                                    r'与回路"回路1"首段连接的线缆类型不一致\.$')

    def test_railway_switches_controllers_and_framed_doors(self):
        # The metro drawing finds no ACS controller among the railway devices.
        app, done, again, path, picture, pdf = run_sample(
            "access-railway", appended("SubwayMenJinSystemDrawing\n[refused] [message] press ok\n"), shown=True)
        drawn = self.check_run(done, again, path, picture, pdf)
        self.assertEqual(message_boxes(done[2]), ["至少需要一个ACS控制器"])
        self.assertNotIn(SINGLE_SPEC, done[1], "every door link has its two cables")
        self.assertEqual(quantities(drawn, "OSTRELDEVICERECT"),
                         ["安装门禁接入交换机"] * 2 + ["安装门禁核心交换机"])
        self.assertEqual(quantities(drawn, "INSERT"), ["安装四门门禁控制器"] * 3)
        # Five doors, each framed with its room, upwards: the first
        # controller's hall, hall and office (linked hall, office, hall), the
        # second's meeting room above them, the third's in the next column.
        self.assertEqual(texts(drawn).count("门禁受控门"), 5)
        rooms = [(round(float(group(e, "11"))), round(float(group(e, "21"))), group(e, "1")) for e in drawn["TEXT"]
                 if group(e, "1") in ("站厅", "办公室1", "会议室")]
        self.assertEqual([name for _, _, name in sorted(rooms)], ["站厅", "站厅", "办公室1", "会议室", "会议室"])
        # A label per controller link, per door link (two cables each) and
        # for the second access switch's link.
        labels = drawn["OSTRELWCDIMENSION"]
        self.assertEqual(len(labels), 9)
        doors = [e for e in labels if ("1", "6x0.5") in e]
        self.assertEqual(len(doors), 5)
        self.assertTrue(all(("1", "2x1.0") in e for e in doors))


if __name__ == "__main__":
    unittest.main()
