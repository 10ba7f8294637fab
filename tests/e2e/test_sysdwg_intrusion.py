"""The railway intrusion-alarm drawing from its sample script
(samples/sysdwg/intrusion-railway.scr): the sample plan furnished with the
alarm host in a cabinet, a keyboard box in the hall and one in the office,
detectors and alarm buttons in the two rooms and a detector in the
equipment room, every device linked to the host directly, pipes and cable
lengths, then the drawing below the plan, three symbols a column, rendered
alone to PNG and PDF. The saved drawing holds on the layer "入侵报警系统图"
one symbol per room group carrying the group's size and members, a zone
module beside every detector group, and a cable label per fan line. Script
runs also show what the command refuses: a drawing without topology, a
cancelled dialog and a missing zone-module drawing draw nothing."""

import unittest

from e2e_support import SOURCE_DIR, group, layer_entities, png_colours, read_dxf, xdata
from sysdwg_samples import run_sample
from test_plan_devices import STAGED, copy_app, run

LAYER = "入侵报警系统图"
COMMAND = "RailwayRuQinBaoJingSystemDrawing"


def texts(drawn):
    return [group(e, "1") for e in drawn.get("TEXT", [])]


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class IntrusionSampleTest(unittest.TestCase):
    def test_room_groups_stand_in_columns_of_three(self):
        app, done, again, path, picture, pdf = run_sample("intrusion-railway", LAYER, shown=True)
        for code, out, err in (done, again):
            self.assertEqual(code, 0, err)
            self.assertNotIn("ui: error", err)
        read_dxf(path)
        self.assertGreater(len(png_colours(picture)), 1)
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF"))
        self.assertIn("提示:如果同房间内设备未画够,而达到了单排限制,则画够后再换排", done[1])
        drawn = layer_entities(path, LAYER)
        shown = texts(drawn)
        self.assertEqual(shown.count("防区模块"), 4, "one zone module per detector group")
        self.assertEqual([t for t in shown if t.startswith("*")], ["*2", "*1"], "the alarm buttons' counts")
        for name in ("分控键盘", "双鉴探测器", "紧急报警按钮", "被动红外探测器", "玻璃破碎探测器", "候车室", "办公室", "设备室"):
            self.assertIn(name, shown)
        # The plan device and the quantity of every drawn symbol: the host,
        # the hall's keyboard, detectors and buttons, the office's keyboard
        # and detectors, the equipment room's detector.
        symbols = [(xdata(e, "Gcsl_App"), xdata(e, "SrcIdentity_App"), e) for e in drawn["INSERT"]
                   if xdata(e, "Gcsl_App")]
        counts = [(q[6], len(s) - 2) for q, s, _ in symbols]
        self.assertEqual(counts, [("1.0", 1), ("1.0", 1), ("3.0", 3), ("2.0", 2), ("1.0", 1), ("2.0", 2),
                                  ("1.0", 1)])
        columns = sorted({round(float(group(e, "10"))) for _, _, e in symbols[1:]})
        self.assertEqual(len(columns), 2, "the office's block starts the second column")
        self.assertEqual(len(drawn["OSTRELWCDIMENSION"]), 6, "a cable label per fan line")
        self.assertFalse((app / "Output" / "计算连接线缆长度.txt").read_bytes().decode("gbk").count("失败"))


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class IntrusionRefusalTest(unittest.TestCase):
    def assert_nothing_drawn(self, path):
        self.assertEqual(layer_entities(path, LAYER), {})

    def test_without_topology_nothing_is_asked(self):
        app = copy_app()
        (app / "Output").mkdir(exist_ok=True)
        path = app.parent / "after.dxf"
        code, out, err = run(app, f"open\n../Samples/office/1F.dxf\n[refused] {COMMAND}\n[refused] 0,0\n", "--save", path)
        self.assertEqual(code, 0, err)
        self.assertIn("加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.", out)
        self.assertNotIn("指定系统图的插入点", out)
        self.assertNotIn("dialog 272", err)
        self.assert_nothing_drawn(path)

    def test_a_cancelled_dialog_and_a_missing_zone_module_draw_nothing(self):
        app = copy_app()
        (app / "Output").mkdir(exist_ok=True)
        zone_module = (app / "Block" / "入侵报警" / "防区模块.dxf").resolve()
        self.assertTrue(zone_module.is_relative_to(app.resolve()), "a file of the copy only")
        zone_module.unlink()
        sample = (SOURCE_DIR / "samples" / "sysdwg" / "intrusion-railway.scr").read_text(encoding="utf-8")
        script = (sample[:sample.index(f"\n{COMMAND}\n") + 1] + f"{COMMAND}\n[dialog 272]\nexpect caption = 单排容纳设备配置\n"
                  f"expect 427 = 7\npress cancel\n[end]\n{COMMAND}\n[dialog 272]\npress ok\n[end]\n0,-20000\n"
                  "[refused] [message] press ok\n")
        path = app.parent / "after.dxf"
        code, out, err = run(app, script, "--save", path)
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        self.assertEqual(out.count("指定系统图的插入点"), 1, "the cancelled dialog asks for no point")
        self.assertRegex(err, r'ui: message box: 防区模块图块文件".*入侵报警/防区模块\.dwg"缺失,请确认\.')
        self.assert_nothing_drawn(path)

if __name__ == "__main__":
    unittest.main()
