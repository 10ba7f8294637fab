"""The broadcast drawings from their sample scripts
(samples/sysdwg/broadcast-*.scr): the sample plan furnished with speakers, a
directly linked device, the output controller in a cabinet of the equipment
room, rooms, links, pipes and cable lengths, then the drawing below the
plan, rendered alone to PNG and PDF. The saved drawings, read as DXF, hold on
the layer "广播系统图" the device blocks with their plan devices and
quantities, one fan link per drawn block, the loop captions and cable
labels; no report is written, as the loops' cables agree and every speaker
has its power, until a second cable on one link of a loop is listed in the
mismatch report, or a speaker without power in the missing-power report."""

import sqlite3
import unittest

from e2e_support import entity_groups, group, layer_entities, png_colours, read_dxf, xdata
from sysdwg_samples import run_sample as run_layer_sample
from test_plan_devices import STAGED

LAYER = "广播系统图"
REPORTS = ("广播回路连接线规格不一致.txt", "设备缺少功率属性.txt")


def run_sample(name, edit=lambda script: script, prepare=lambda app: None, shown=False):
    return run_layer_sample(name, LAYER, edit, prepare, shown)


def texts(drawn):
    return [group(e, "1") for e in drawn.get("TEXT", [])]


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class BroadcastSampleTest(unittest.TestCase):
    def check_run(self, app, done, again, drawn_path, picture, pdf, reports=()):
        for code, text, err in (done, again):
            self.assertEqual(code, 0, err)
            self.assertNotIn("ui: error", err)
        read_dxf(drawn_path)
        self.assertGreater(len(png_colours(picture)), 1)
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF"))
        for report in REPORTS:
            self.assertEqual((app / "Output" / report).exists(), report in reports, report)
        return layer_entities(drawn_path, LAYER)

    def test_metro_rows_in_the_cabinet_background(self):
        app, done, again, path, picture, pdf = run_sample("broadcast-metro", shown=True)
        drawn = self.check_run(app, done, again, path, picture, pdf)
        shown = texts(drawn)
        for number in ("YX-01", "YX-02", "YX-03", "YX-04", "YB-01", "YB-02", "ZS-01", "1 回路1", "2 回路2"):
            self.assertIn(number, shown)
        blocks = drawn["INSERT"]
        self.assertEqual(len(blocks), 7)
        for block in blocks:
            self.assertEqual(xdata(block, "SrcIdentity_App")[:2], ["1", "1"], "every block leads to its plan device")
            self.assertIn("广播", xdata(block, "Gcsl_App"))
        rows = sorted({round(float(group(e, "20"))) for e in blocks}, reverse=True)
        # Three a row: the first loop's fourth speaker on a row of its own,
        # one row height (1000) below, then the second loop and the direct
        # device.
        self.assertEqual(rows[:2], [-20900, -21900])
        self.assertEqual(len(drawn["HATCH"]), 6, "one junction dot per speaker on a loop, drawn once")
        self.assertEqual(len(drawn["OSTRELWCDIMENSION"]), 3)
        cabinet = [g for name, g in entity_groups(path)
                   if "广播控制机柜" in (xdata(g, "Gcsl_App") or []) and xdata(g, "SrcIdentity_App")]
        self.assertEqual(len(cabinet), 1, "the background's cabinet carries the controller")

    def test_railway_room_groups_with_their_power(self):
        app, done, again, path, picture, pdf = run_sample("broadcast-railway", shown=True)
        drawn = self.check_run(app, done, again, path, picture, pdf)
        self.assertEqual(texts(drawn), ["1 回路1 15W", "3W×3 候车室", "6W×1 候车室", "2 回路2 10W", "5W×2 办公室",
                                        "HJ-01"])
        quantities = [(xdata(e, "Gcsl_App")[6], len(xdata(e, "SrcIdentity_App") or ["", ""]) - 2)
                      for e in drawn["INSERT"]]
        # Group blocks count their members and lead to each; the directly
        # linked call station counts one and leads nowhere.
        self.assertEqual(quantities, [("3.0", 3), ("1.0", 1), ("2.0", 2), ("1.0", 0)])
        self.assertEqual(len(drawn["HATCH"]), 3, "one junction dot per group block")
        rect = drawn["OSTRELDEVICERECT"]
        self.assertEqual(len(rect), 1)
        self.assertIn("安装广播输出控制器", xdata(rect[0], "Gcsl_App"))
        self.assertIsNotNone(xdata(rect[0], "SrcIdentity_App"))

    def test_a_link_with_other_cables_than_its_loops_first_is_reported(self):
        # The second link of the first loop gets a second cable.
        def second_cable(script):
            return script.replace("press 399\n", "press 399\ngrid 247 select 2,1 2,5\npress 398\n[dialog 262]\n"
                                  "press 412\n[dialog 267]\ngrid 247 select 1,1\npress ok\n[end]\npress ok\n[end]\n")
        app, done, again, path, picture, pdf = run_sample("broadcast-railway", second_cable)
        self.check_run(app, done, again, path, picture, pdf, reports=REPORTS[:1])
        report = (app / "Output" / REPORTS[0]).read_bytes()
        self.assertEqual(report.decode("gbk").split("\r\n"), [
            '"广播输出控制器(GBK-01)"到"吸顶式扬声器(3W)(YX-02)"之间的连接的线缆类型"NH-RVS,2x2.5,1;NH-RVS,2x2.5,1"'
            '与回路"回路1"首段连接的线缆类型"NH-RVS,2x2.5,1"不一致.', ""])
        self.assertIn(str(app / "Output" / REPORTS[0]), done[1], "a scripted run prints the report's path")

    def test_a_speaker_without_power_is_reported(self):
        # The dialogs refuse a speaker without its power, so it comes from a
        # library that lacks it: here the 6W ceiling speaker's.
        def without_power(app):
            with sqlite3.connect(str(app / "Database" / "WeakCurrent.db")) as db:
                db.execute("DELETE FROM DeviceProperty WHERE Name = '功率' AND DeviceID IN "
                           "(SELECT DeviceID FROM Device WHERE Name = '吸顶式扬声器(6W)')")
        app, done, again, path, picture, pdf = run_sample("broadcast-railway", prepare=without_power)
        drawn = self.check_run(app, done, again, path, picture, pdf, reports=REPORTS[1:])
        report = (app / "Output" / REPORTS[1]).read_bytes()
        self.assertEqual(report.decode("gbk").split("\r\n"), ["编号为 YX-04 的设备无功率属性，请检查", ""])
        self.assertIn(str(app / "Output" / REPORTS[1]), done[1])
        # The loop's power leaves the speaker out; the drawing goes on.
        self.assertIn("1 回路1 9W", texts(drawn))


if __name__ == "__main__":
    unittest.main()
