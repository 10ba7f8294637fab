"""SaveAsCommonDwg on the sample plan furnished by the floor-plan commands:
the copy opens in ezdxf's plain reader without any of the system's exploded
custom entities (the axis grid stays), is rendered to a PNG beside the
original for a person to look at, and the original file holds the drawing
as it was, its previous state kept as the host's backup. A target that is
the drawing's own file is refused before anything is saved; a drawing never
saved is refused too. Beside another session on the drawing, the drawing is
saved as QSAVE saves it, with its checks: a drawing open read-only, or one
the other session saved meanwhile (unless the person says to replace it),
is not saved, and no copy is made of it."""

import pathlib
import shutil
import sys
import unittest

import ezdxf

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import png_colours, read_dxf  # noqa: E402
from furnished_plan import drawn_plan  # noqa: E402
from test_plan_devices import run  # noqa: E402
from test_plan_fas import STAGED, copy_app  # noqa: E402
from test_terminal_signals import OwnTerminal  # noqa: E402
from test_two_sessions import HOST, USER, make_plan  # noqa: E402

EXPLODED = {"OSTRELDWGTABLE", "OSTRELDWGREGIONTABLE", "OSTRELBRIDGE", "OSTRELCHANNEL", "OSTRELVERTICALLINK",
            "OSTRELSRBRIDGE", "OSTRELELBOW", "OSTRELTEE", "OSTRELCROSS", "OSTRELBASEPOINT", "OSTRELCABLE",
            "OSTRELCABLEPATH", "OSTRELFLOOREXTENT", "OSTRELRECTANGLE", "OSTRELRDDEVICE", "OSTRELRDROOM",
            "OSTRELRDJIGUI", "OSTRELWCDIMENSION", "OSTRELLEADSYMBOL", "OSTRELDEVICERECT", "OSTRELLEADER"}


def kinds(path):
    """DXF name -> count of the model space's entities."""
    found = {}
    for e in ezdxf.readfile(str(path)).modelspace():
        found[e.dxftype()] = found.get(e.dxftype(), 0) + 1
    return found


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class PlainCopyTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        cls.folder = cls.app.parent / "plans"
        cls.folder.mkdir()
        cls.plan = cls.folder / "一层.dxf"
        cls.drawn = drawn_plan(cls.app, cls.plan)
        cls.before = kinds(cls.plan)
        cls.copy = cls.folder / "普通图.dxf"
        cls.picture = cls.folder / "普通图.png"
        cls.saved = run(cls.app, f"open\n{cls.plan}\nSaveAsCommonDwg\n[file] {cls.folder / '普通图'}\n")
        cls.rendered = run(cls.app, "", "--render", cls.picture, cls.copy)

    def test_the_command_reports_success(self):
        code, out, err = self.drawn
        self.assertEqual(code, 0, err)
        code, out, err = self.saved
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        self.assertIn("转存为普通DWG图形成功.", out)

    def test_the_copy_holds_plain_entities_only(self):
        read_dxf(self.copy)
        after = kinds(self.copy)
        self.assertEqual(set(after) & EXPLODED, set(), after)
        self.assertEqual(after.get("OSTRELOSTRELRDAXISGRID"), 1, "the axis grid stays a custom entity")
        self.assertGreater(after.get("LINE", 0) + after.get("LWPOLYLINE", 0) + after.get("POLYLINE", 0), 0, after)
        self.assertGreater(sum(self.before.get(k, 0) for k in EXPLODED), 10, self.before)

    def test_the_copy_renders_beside_the_original(self):
        code, out, err = self.rendered
        self.assertEqual(code, 0, err)
        self.assertTrue(self.picture.exists())
        self.assertGreater(len(png_colours(self.picture)), 2)

    def test_the_original_holds_the_drawing_as_it_was(self):
        self.assertEqual(kinds(self.plan), self.before)
        self.assertTrue(any(p.suffix == ".bak" for p in self.folder.iterdir()), "the host's backup of the drawing")

    def test_the_drawings_own_file_is_refused_before_saving(self):
        folder = self.app.parent / "own"
        folder.mkdir()
        plan = folder / "一层.dxf"
        shutil.copy(self.plan, plan)
        original = plan.read_bytes()
        # Typed as .dwg, the copy's name is the drawing's own .dxf: the dialog
        # asks before replacing it, and the command refuses even so.
        code, out, err = run(self.app, f"open\n{plan}\nSaveAsCommonDwg\n[file] {folder / '一层.dwg'}\n"
                                       "[refused] [message 要替换它吗] press yes\n")
        self.assertEqual(code, 0, err)
        self.assertIn("refused as expected", err)
        self.assertIn("不能转存为当前图形自身的文件", out)
        self.assertNotIn("转存为普通DWG图形成功", out)
        self.assertEqual(plan.read_bytes(), original)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["一层.dxf"])

    def test_beside_a_session_that_saved_the_drawing_nothing_is_written(self):
        """A has plan.dxf open; B opens it (read-only, or going on beside A);
        A draws and saves; B's SaveAsCommonDwg saves nothing over A's work
        and writes no copy, saying why."""
        cases = [
            # the answer at open, what B's save is told (the note's time and process: {opened}, {pid})
            ("read-only", "yes\n", "the drawing is open read-only; save it under another name"),
            ("beside the other session", "no\n",
             "it changed on disk since it was opened or last saved, and is open in another session "
             f"({USER} on {HOST}, process {{pid}}, since {{opened}})"),
        ]
        for what, answer, refused in cases:
            with self.subTest(what), OwnTerminal("cadhost-plain-a-", "plan.dxf", prepare=make_plan) as a:
                a.read_until("Command: ")
                plan = a.work / "plan.dxf"
                opened = plan.with_suffix(".dwl").read_text(encoding="utf-8").splitlines()[2]
                with OwnTerminal("cadhost-plain-b-", str(plan), release=self.app / "Sys18") as b:
                    b.read_until("(yes/no)> ")
                    b.type(answer)
                    b.read_until("Command: ")
                    a.type("circle\n0,0\n5\n")
                    a.read_until("\r\nCommand: ")
                    a.type("qsave\n")
                    a.read_until("\r\nCommand: ")
                    saved = plan.read_bytes()
                    b.type("line\n0,0\n0,10\n\nSaveAsCommonDwg\n")
                    b.read_until("AutoCAD文件")
                    b.type(f"{a.work / 'copy'}\n")
                    if answer == "no\n":
                        self.assertIn(f"{plan} 在打开或上次保存之后已被改动。", b.read_until("(yes/no)> "))
                        b.type("\n")
                    shown = b.read_until("\r\nCommand: ").replace("\r\n", "\n")
                    self.assertIn(f"Cannot save {plan}: " + refused.format(pid=a.host.pid, opened=opened), shown)
                    self.assertIn("转存为普通DWG图形失败.\n当前图形没有保存, 普通DWG图形只从保存后的图形转存.", shown)
                    self.assertNotIn("转存为普通DWG图形成功", shown)
                    self.assertEqual(plan.read_bytes(), saved, "the other session's save stays")
                    self.assertFalse((a.work / "copy.dxf").exists())
                    self.assertFalse((a.work / "plan.bak").exists())
                    self.assertEqual(b.quit_without_saving(), 0)
                a.type("quit\n")
                self.assertEqual(a.host.wait(timeout=30), 0)

    def test_a_drawing_never_saved_is_refused(self):
        code, out, err = run(self.app, "SaveAsCommonDwg\n")
        self.assertEqual(code, 1, err)
        self.assertIn("请保存图形之后再执行该命令", err)
        self.assertIn("请保存图形之后再执行该命令.", out)


if __name__ == "__main__":
    unittest.main()
