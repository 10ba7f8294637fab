"""System-drawing templates by script: SysDwgTemplateManage checks each file
name against the template folder and writes the names back (a refused save
says so), InsertSysDwgTemplate places a template exploded at 1 / the
information scale, reusing its block definition."""

import pathlib
import sqlite3
import sys
import unittest

from ezdxf import bbox

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import SOURCE_DIR, read_dxf, run  # noqa: E402
from sysdwg_samples import PICTURES  # noqa: E402
from test_main_shell import APP, message_boxes, ok, run_main, scratch_app  # noqa: E402

FOLDER = APP / "Block" / "DrawingTemplate"
LAYER = "系统图绘制模版"


def template_app(sql=""):
    app = scratch_app(folders=("Database", "Block"))
    if sql:
        with sqlite3.connect(app / "Database" / "WeakCurrent.db") as db:
            db.executescript(sql)
    return app


def file_names(app):
    with sqlite3.connect(app / "Database" / "WeakCurrent.db") as db:
        return [row[0] for row in db.execute("Select FileName From DrawingTemplate Order By DrawingTemplateID")]


class TemplateManageTest(unittest.TestCase):
    def test_file_names_are_checked_against_the_folder_and_written_back(self):
        app = template_app()
        before = file_names(app)
        done = run_main("SysDwgTemplateManage\n[dialog 274]\nexpect caption = 系统图模版维护\n"
                        f"expect 431 = {app}/Block/DrawingTemplate/\n"
                        "expect 247 1,1 = FAS系统图\nexpect 247 1,2 = FAS系统图模版.dwg\n"
                        "grid 247 edit 1,2 = FAS系统图模版.dxf\npress ok\n[message] press ok\n"
                        "grid 247 edit 1,2 = 缺少.dwg\npress ok\n[message] press ok\n"
                        "grid 247 edit 1,2 = BAS系统图模版.DWG\npress ok\n[end]\n"
                        "SysDwgTemplateManage\n[dialog 274]\ngrid 247 edit 2,2 = 缺少.dwg\npress cancel\n[end]\n",
                        app)
        ok(self, done)
        boxes = message_boxes(done.err)
        self.assertEqual(boxes[0], '文件名:"FAS系统图模版.dxf"应该以.dwg结束')
        self.assertTrue(boxes[1].startswith('文件名:"缺少.dwg"不存在目录"'), boxes)
        self.assertEqual(len(boxes), 2)
        self.assertEqual(file_names(app), ["BAS系统图模版.DWG"] + before[1:], "Cancel writes nothing")

    def test_a_save_the_database_refuses_is_reported_and_changes_nothing(self):
        app = template_app("CREATE TRIGGER refuse BEFORE UPDATE ON DrawingTemplate WHEN old.DrawingTemplateID = 2 "
                           "BEGIN SELECT RAISE(ABORT, 'read only'); END;")
        before = file_names(app)
        done = run_main("SysDwgTemplateManage\n[dialog 274]\ngrid 247 edit 1,2 = BAS系统图模版.dwg\npress ok\n[end]\n"
                        "[refused] [message] press ok\n", app)
        ok(self, done)
        self.assertEqual(message_boxes(done.err), ["保存模版文件设置失败!"])
        self.assertEqual(file_names(app), before)


class InsertTemplateTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = template_app("Update DrawingTemplate Set FileName = '缺少.dwg' Where DrawingTemplateID = 2;")
        cls.done = run_main("SetDwgScale\n[dialog 201]\nset 241 = 2\npress ok\n[end]\n"
                            "InsertSysDwgTemplate\n[dialog 274]\nexpect caption = 系统图模版选择\n"
                            "press ok\n[message] press ok\ngrid 247 select 1,1\npress ok\n[end]\n100000,0\n"
                            "InsertSysDwgTemplate\n[dialog 274]\ngrid 247 dblclick 1,2\n[end]\n200000,0\n"
                            "InsertSysDwgTemplate\n[dialog 274]\ngrid 247 select 2,1\npress ok\n[end]\n"
                            "[refused] [message] press ok\n"
                            "InsertSysDwgTemplate\n[dialog 274]\npress cancel\n[end]\n",
                            cls.app, save="templates.dxf")

    def test_the_runs_end_with_their_messages(self):
        ok(self, self.done)
        self.assertEqual(message_boxes(self.done.err)[0], "请选择一个模版项")
        self.assertIn('模版文件"', message_boxes(self.done.err)[1])
        self.assertIn('缺少.dwg"缺失,请确认.', message_boxes(self.done.err)[1])

    def test_the_template_lies_exploded_at_half_size_twice_from_one_definition(self):
        doc = read_dxf(self.done.path("templates.dxf"))
        source = read_dxf(FOLDER / "FAS系统图模版.dxf").modelspace()
        placed = [e for e in doc.modelspace() if e.dxf.layer == LAYER]
        self.assertEqual(len(placed), 2 * len(source))
        self.assertFalse([e for e in placed if e.dxftype() == "INSERT" and e.dxf.name == "FAS系统图"])
        self.assertIn("FAS系统图", doc.blocks)
        lines = sorted((e.dxf.start.x, e.dxf.start.y) for e in placed if e.dxftype() == "LINE")
        first = sorted((e.dxf.start.x, e.dxf.start.y) for e in source if e.dxftype() == "LINE")
        self.assertTrue(first)
        expected = sorted([(100000 + x / 2, y / 2) for x, y in first] + [(200000 + x / 2, y / 2) for x, y in first])
        for got, want in zip(lines, expected):
            self.assertAlmostEqual(got[0], want[0], places=6)
            self.assertAlmostEqual(got[1], want[1], places=6)


class TemplateSampleTest(unittest.TestCase):
    def test_every_kind_is_placed_at_half_size(self):
        app = template_app()
        script = (SOURCE_DIR / "samples" / "sysdwg" / "templates.scr").read_text(encoding="utf-8")
        done = run_main(script, app, drawing=None, save="templates.dxf")
        ok(self, done)
        doc = read_dxf(done.path("templates.dxf"))
        with sqlite3.connect(app / "Database" / "WeakCurrent.db") as db:
            kinds = [row[0] for row in db.execute("Select Name From DrawingTemplate")]
        self.assertEqual(len(kinds), 18)
        for kind in kinds:
            self.assertIn(kind, doc.blocks)
        placed = [e for e in doc.modelspace() if e.dxf.layer == LAYER]
        self.assertFalse([e for e in placed if e.dxftype() == "INSERT" and e.dxf.name in kinds])
        box = bbox.extents(placed)
        # Three frames of 42,000 x 29,700 at half size a row, six rows.
        self.assertAlmostEqual(box.size.x, 2 * 24000 + 21000, delta=1)
        self.assertAlmostEqual(box.size.y, 5 * 18000 + 14850, delta=1)
        # At three times the page's width, for the templates one by one in
        # docs/ (docs/pictures.txt).
        PICTURES.mkdir(parents=True, exist_ok=True)
        shown = run("", drawing=str(done.path("templates.dxf")), workdir=done.workdir,
                    extra_args=["--render", str(PICTURES / "sysdwg-templates.png"), "--render-layer", LAYER,
                                "--render-size", "4800,7293"])
        self.assertEqual(shown.code, 0, shown.err)


if __name__ == "__main__":
    unittest.main()
