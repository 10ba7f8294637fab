"""The broadcast drawings by script on the sample plan, which holds no
output controller: the metro drawing's dialog cancelled ends it before the
point is asked; a missing cabinet background is said after the point; with
the background both drawings refuse a drawing without exactly one output
controller. Nothing is drawn in any of these runs, and each refusal fails
its run."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from test_main_shell import message_boxes, ok, run_main, scratch_app  # noqa: E402
from test_module_refusals import refused  # noqa: E402

PROMPT = "指定系统图的插入点"
NO_CONTROLLER = "应该有且只有一个输出控制器!"
METRO = "SubwayGuangBoSystemDrawing\n[dialog 272]\nexpect caption = 单行容纳设备配置\nexpect 427 = 15\n"


class BroadcastDrawingRefusalTest(unittest.TestCase):
    def assert_nothing_drawn(self, done):
        self.assertNotIn("广播系统图", done.path("after.dxf").read_text(encoding="utf-8", errors="replace"))

    def test_a_cancelled_dialog_asks_for_no_point(self):
        app = scratch_app(folders=("Database", "Block"))
        done = run_main(METRO + "press cancel\n[end]\n", app, save="after.dxf")
        ok(self, done)
        self.assertNotIn(PROMPT, done.out)
        self.assertEqual(message_boxes(done.err), [])
        self.assert_nothing_drawn(done)

    def test_a_missing_background_is_said_after_the_point(self):
        app = scratch_app(folders=("Database",))
        done = run_main(METRO + "set 427 = 4\npress ok\n[end]\n0,0\n[message] press ok\n", app, save="after.dxf")
        refused(self, done, "SubwayGuangBoSystemDrawing: no system drawing was made: ")
        self.assertIn(PROMPT, done.out)
        boxes = message_boxes(done.err)
        self.assertEqual(len(boxes), 1, done.err)
        self.assertRegex(boxes[0], r'^后台文件".*GuangBo/广播子系统机柜\.dwg"丢失,请确认$')
        self.assert_nothing_drawn(done)

    def test_without_an_output_controller_both_drawings_refuse(self):
        app = scratch_app(folders=("Database", "Block"))
        script = (METRO + "press ok\n[end]\n0,0\n[message] press ok\n"
                  "RailwayGuangBoSystemDrawing\n0,0\n[message] press ok\n")
        done = run_main(script, app, save="after.dxf")
        no_controller = "no system drawing was made: the plan has not one output controller"
        refused(self, done, "SubwayGuangBoSystemDrawing: " + no_controller, "RailwayGuangBoSystemDrawing: " + no_controller)
        self.assertEqual(message_boxes(done.err), [NO_CONTROLLER] * 2)
        self.assertEqual(done.out.count(PROMPT), 2)
        self.assert_nothing_drawn(done)


if __name__ == "__main__":
    unittest.main()
