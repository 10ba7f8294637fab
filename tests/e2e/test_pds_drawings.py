"""The structured-cabling and service-telephone drawings refusing by script:
after a cancelled rooms-per-row dialog, without the library's frame blocks,
and on the sample plan, which has no topology file. None of them draws
anything, and each run fails on what it refused."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from test_main_shell import message_boxes, run_main, scratch_app  # noqa: E402
from test_module_refusals import refused  # noqa: E402

TOPOLOGY = "加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度."


class PdsDrawingRefusalTest(unittest.TestCase):
    def test_on_the_sample_plan_nothing_is_drawn(self):
        app = scratch_app(folders=("Database", "Block"))
        script = ("SubwayPDSSystemDrawing\n[dialog 271]\nexpect caption = 每行最多房间数\npress cancel\n[end]\n"
                  "SubwayPDSSystemDrawing\n[dialog 271]\nexpect 426 = 4\nset 426 = 3\npress ok\n[end]\n"
                  "GongWuZhuanYongDiangHuaSystemDrawing\n[dialog 271]\npress ok\n[end]\n"
                  "RailwayPDSSystemDrawing\n")
        done = run_main(script, app, save="after.dxf")
        no_routes = "nothing was drawn: the drawing's routes could not be loaded"
        refused(self, done, "SubwayPDSSystemDrawing: " + no_routes, "GongWuZhuanYongDiangHuaSystemDrawing: " + no_routes,
                "RailwayPDSSystemDrawing: " + no_routes)
        self.assertEqual(done.out.count(TOPOLOGY), 3, "each run but the cancelled one loads the topology")
        self.assertNotIn("指定系统图的插入点", done.out)
        self.assertEqual(message_boxes(done.err), [])

    def test_a_missing_frame_block_stops_before_the_devices_are_read(self):
        app = scratch_app(folders=("Database",))
        script = ("GongWuZhuanYongDiangHuaSystemDrawing\n[dialog 271]\npress ok\n[end]\n[message] press ok\n"
                  "RailwayPDSSystemDrawing\n[message] press ok\n")
        done = run_main(script, app, save="after.dxf")
        refused(self, done, "GongWuZhuanYongDiangHuaSystemDrawing: the block 综合配线架_程序插入 was not inserted: ",
                "RailwayPDSSystemDrawing: the block 综合配线架_程序插入 was not inserted: ")
        self.assertEqual(message_boxes(done.err), ["CBlockUtil::InsertDwgBlockDef函数, 未找到指定的图块文件."] * 2)
        self.assertIn("无法找到综合配线架图块文件", done.out)
        self.assertNotIn("无法找到电缆分线盒图块文件", done.out, "the junction box is not tried")
        self.assertIn("GWZYDH/综合配线架.dwg", done.out)
        self.assertIn("PDS/综合配线架.dwg", done.out)
        self.assertNotIn(TOPOLOGY, done.out)


if __name__ == "__main__":
    unittest.main()
