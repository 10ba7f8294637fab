"""The clock drawings by script on the sample plan, which holds no clock
devices: the metro drawing refuses at once, the railway drawing after its
two dialogs (each a refusal that fails the run), and a cancelled dialog
ends the command quietly."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from test_main_shell import message_boxes, run_main, scratch_app  # noqa: E402
from test_module_refusals import refused  # noqa: E402

RAILWAY = ("GuoTieShiZhongSystemDrawing\n[dialog 272]\nexpect caption = 单行容纳设备配置\nexpect 427 = 15\n"
           "set 427 = 4\npress ok\n[end]\n[dialog 273]\nset 430 = 电源箱\nset 431 = RVV-2*1.5\nset 219 = 12.346\n"
           "press ok\n[end]\n[message] press ok\n"
           "GuoTieShiZhongSystemDrawing\n[dialog 272]\npress cancel\n[end]\n")


class ClockDrawingRefusalTest(unittest.TestCase):
    def test_without_a_master_clock_box_nothing_is_drawn(self):
        app = scratch_app(folders=("Database", "Block"))
        done = run_main("DiTieShiZhongSystemDrawing\n[message] press ok\n" + RAILWAY, app, save="after.dxf")
        refused(self, done, "DiTieShiZhongSystemDrawing: no system drawing was made: the plan has not one master clock",
                "GuoTieShiZhongSystemDrawing: no system drawing was made: the plan has not one master clock")
        self.assertEqual(message_boxes(done.err), ["应该有且只有一个母钟信息接口箱!"] * 2)
        settings = (app / "OstrelWeakCurrent.ini").read_bytes().decode("gbk")
        self.assertIn("[ClockPowerDlg]", settings)
        self.assertIn("cableLen=12.35", settings)
        self.assertNotIn("广播系统图", done.path("after.dxf").read_text(encoding="utf-8", errors="replace"))


if __name__ == "__main__":
    unittest.main()
