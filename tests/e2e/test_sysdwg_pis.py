"""The passenger-information screens by script: the screen-merge dialog
(276) through the developer command wcttt (no screens: pairs from earlier
settings are checked against the drawing, the cables kept row by row), and
the metro integrated display drawing."""

import pathlib
import re
import shutil
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import entity_groups, group, layer_entities, png_colours, read_dxf, xdata  # noqa: E402
from sysdwg_samples import PICTURES, run_sample  # noqa: E402
from test_main_shell import SAMPLE, ini_text, message_boxes, ok, run_main, scratch_app  # noqa: E402
from test_plan_devices import STAGED  # noqa: E402

LAYER = "地铁综合显示系统图"

DEFAULT_CABLE = "线缆类型,规格,1"


class ScreenMergeDialogTest(unittest.TestCase):
    def test_wcttt_keeps_the_cables_row_by_row_and_refuses_a_pair_the_drawing_lacks(self):
        earlier = "[SelectMergerScreenDlg]\r\ncablesStr=RVV,2*1.5,1;SYV,75-5,2\r\nscreenDevNumberStr=P-1,P-2\r\n"
        app = scratch_app({"OstrelWeakCurrent.ini": earlier.encode("gbk")}, folders=("Block", "Database"))
        script = ("wcttt\n[dialog 276]\nexpect caption = 选择合并的显示器\n"
                  "expect 445 1,1 = RVV,2*1.5,1\nexpect 445 2,1 = SYV,75-5,2\n"
                  f"expect 445 3,1 = {DEFAULT_CABLE}\nexpect 247 1,0 = P-1\nrender merge-dialog.png\n"
                  # No screens: nothing to add.
                  "press 194\n"
                  "grid 445 select 3,1\npress 446\n[dialog 262]\ngrid 247 edit 1,0 = RVV\n"
                  "grid 247 edit 1,1 = 3*2.5\npress 194\ngrid 247 edit 2,0 = UTP\ngrid 247 edit 2,1 = CAT6\n"
                  "press ok\n[end]\n"
                  "grid 445 edit 4,1 = \npress ok\n[message] press ok\ngrid 445 edit 4,1 = SYV,75-5,1\n"
                  "press ok\n[message] press ok\n"
                  "grid 247 select 1,0\npress 181\npress ok\n[end]\n"
                  "wcttt\n[dialog 276]\nexpect 445 3,1 = RVV,3*2.5,1;UTP,CAT6,1\nexpect 445 4,1 = SYV,75-5,1\n"
                  "expect 247 0,0 = 屏幕1\ngrid 445 edit 1,1 = A,b,1\npress cancel\n[end]\n")
        done = run_main(script, app, save="after.dxf")
        ok(self, done)
        self.assertEqual(message_boxes(done.err), ["请完整填写所有的线缆信息", '屏幕编号"P-1"不存在'])
        settings = ini_text(app)
        self.assertIn("cablesStr=RVV,2*1.5,1|SYV,75-5,2|RVV,3*2.5,1;UTP,CAT6,1|SYV,75-5,1|"
                      + "|".join([DEFAULT_CABLE] * 4) + "\r\n", settings)
        self.assertIn("screenDevNumberStr=\r\n", settings)
        self.assertNotIn("A,b,1", settings, "Cancel keeps nothing")
        # The picture that tells the cables apart is shown: the template on
        # the preview's black ground.
        colours = png_colours(app / "Sys18" / "merge-dialog.png")
        PICTURES.mkdir(parents=True, exist_ok=True)
        shutil.copy(app / "Sys18" / "merge-dialog.png", PICTURES / "sysdwg-merge-dialog.png")  # docs/pictures.txt
        self.assertGreater(len(colours), 3)
        self.assertGreater(colours[0x000000], 50000)
        self.assertEqual(len(read_dxf(done.path("after.dxf")).modelspace()), len(read_dxf(SAMPLE).modelspace()),
                         "the drawing stays as it was")



def screen_numbers(path):
    """The "设备" attributes of the layer's symbols, in drawing order."""
    return [group(g, "1") for name, g in entity_groups(path) if name == "ATTRIB" and ("2", "设备") in g]


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class PisSampleTest(unittest.TestCase):
    def test_sample_draws_an_unmerged_and_a_merged_row_with_chains_and_bus_lines(self):
        app, done, again, path, picture, pdf = run_sample("pis-metro", LAYER, shown=True)
        for code, out, err in (done, again):
            self.assertEqual(code, 0, err[-3000:])
            self.assertNotIn("ui: error", err)
        read_dxf(path)
        self.assertGreater(len(png_colours(picture)), 3)
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF"))
        # CalculateLinkCable lists its routes in the same file; the drawing, which finds every one,
        # writes nothing over it.
        report = (app / "Output" / "计算连接线缆长度.txt").read_bytes().decode("gbk")
        self.assertNotIn("线缆长度获取失败", report)
        self.assertIn('"BF1"到"XS0001"', report)
        self.assertEqual(screen_numbers(path), ["XS%04d" % n for n in range(1, 8)])
        drawn = layer_entities(path, LAYER)
        symbols = [e for e in drawn["INSERT"] if xdata(e, "Gcsl_App")]
        self.assertEqual(len(symbols), 7, "XS0005 and XS0006 share a module, each with its quantity")
        labels = drawn["OSTRELWCDIMENSION"]
        # Modules 3 + 3 and the pair's second cable 6; chains 2 + 2 gaps of three; two rows' player
        # lines and two uplinks.
        self.assertEqual(len(labels), 3 * 6 + 1 + 3 * 4 + 2 * 2 + 2)
        texts = " ".join(value for label in labels for code, value in label if code == "1")
        for cable in ("GYTA-4B1", "RVV-3*1.5", "CAT6", "RVV-3*2.5", "HDMI"):
            self.assertIn(cable, texts)
        # The merged row's chain 3 detours above its three modules: two four-vertex polylines.
        detours = [e for name, e in entity_groups(path) if name == "LWPOLYLINE" and ("62", "3") in e
                   and group(e, "90") == "4"]
        self.assertGreaterEqual(len(detours), 2)

    def test_a_pair_from_the_last_screen_of_a_loop_is_drawn_unmerged_and_fails_the_run(self):
        """XS0003 ends the first loop: the pair XS0003/XS0004 the dialog
        takes (the numbers are neighbours) cannot be merged; the drawing
        stands with every screen alone, and a run nobody watches fails."""
        pair = {"grid 247 edit 1,0 = XS0005\n": "grid 247 edit 1,0 = XS0003\n",
                "grid 247 edit 1,1 = XS0006\n": "grid 247 edit 1,1 = XS0004\n"}

        def edit(script):
            for old, new in pair.items():
                self.assertIn(old, script)
                script = script.replace(old, new)
            return script

        app, done, again, path, picture, pdf = run_sample("pis-metro", LAYER, edit=edit)
        code, out, err = done
        self.assertEqual(code, 1, err[-3000:])
        self.assertNotIn("ui: error", err)
        self.assertIn('屏幕"XS0003"是回路的最后一个屏幕, 不能合并.', out)
        self.assertEqual(re.findall(r"^cadhost: (?!refused as expected)(.*)$", err, re.M),
                         ["ZHXSSubwaySystemDrawing: the screens from XS0003 were not merged: it is the last screen "
                          "of its loop"])
        self.assertEqual(screen_numbers(path), ["XS%04d" % n for n in range(1, 8)])

if __name__ == "__main__":
    unittest.main()
