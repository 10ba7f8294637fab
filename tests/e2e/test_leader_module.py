"""The leader module in cadhost: loaded from the staged acad.rx, its test
command, its records in saved drawings (read with ezdxf's plain reader),
unloading and loading it again, the double-click edit dialog, the text
margin from its INI file, and a picture of leaders for a person to look at."""

import os
import pathlib
import re
import sys
import tempfile
import unittest

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

from e2e_support import CADHOST, PICTURES, picture_drawing, png_colours, run, run_staged

RELEASE = pathlib.Path(CADHOST).parent
APP = RELEASE.parent
LEADER_MODULE = str(RELEASE / "VrelCommonDB_x64.so")
LEADER_PROBE = os.environ.get("LEADER_PROBE", "")
# Runs in scratch folders find the modules' dialogs in the staged resources.
os.environ.setdefault("CADHOST_RESOURCES", str(APP / "resources"))

TEST_TOP = ["上面m{2^3}", "上面2"]
TEST_BOTTOM = ["下面", "下面2"]


def leaders(path):
    """Every leader of a drawing by handle: its filed fields, as the host
    writes them after the common groups."""
    doc = ezdxf.readfile(str(path))
    found = {}
    for entity in doc.modelspace().query("OSTRELLEADER"):
        tags = [(t.code, t.value) for t in entity.xtags.get_subclass("CadHostFields")[1:]]
        values = iter(tags)
        take = lambda: next(values)[1]
        fields = {"version": take()}
        if fields["version"] == 1:
            for name in ("start", "end", "length", "rotation", "height", "width_factor", "mark", "arrow_size",
                         "alignment", "style"):
                fields[name] = take()
            for name in ("top", "bottom"):
                fields[name] = [decode_dxf_unicode(take()) for _ in range(take())]
        fields["codes"] = [code for code, _ in tags]
        fields["layer"] = decode_dxf_unicode(entity.xtags.get_subclass("AcDbEntity").get_first_value(8))
        found[entity.dxf.handle] = fields
    return found, doc


def style_name(doc, handle):
    return "" if handle == "0" else decode_dxf_unicode(doc.entitydb[handle].dxf.name)


def pleader(tip, elbow, length, degrees, mark, alignment, top=(), bottom=(), style=""):
    """Script lines for the test module's PLEADER."""
    lines = ["PLEADER", "%g,%g" % tip, "%g,%g" % elbow, "%g" % length, "%g" % degrees, str(mark), str(alignment),
             style] + list(top) + [""] + list(bottom) + [""]
    return "\n".join(lines) + "\n"


def made(out):
    return re.findall(r"\[leader\] ([0-9A-F]+) made", out)


class LeaderModuleTest(unittest.TestCase):
    def drawing(self, script):
        """A drawing saved by a run of the script with the leader module and
        the test module, and the handles of the leaders it made."""
        done = run(script, modules=[LEADER_MODULE, LEADER_PROBE], save="made.dxf")
        self.assertEqual(done.code, 0, done.err)
        return done.path("made.dxf"), made(done.out)

    def test_staged_host_loads_the_module_and_runs_its_command(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-leader-"))
        script = ("COMMANDS\nARX\n?\n-layer\nm\n标注\n\n"
                  "CommonDBTest\n0,0\n-20,10\nCommonDBTest\n5,5\n25,10\nCommonDBTest\n5,5\n*cancel*\n")
        (work / "run.scr").write_text(script, encoding="utf-8")
        done = run_staged("--script", work / "run.scr", "--save", work / "test.dxf")
        out = done.stdout.decode("utf-8")
        self.assertEqual(done.returncode, 0, done.stderr.decode("utf-8", "replace"))

        staged = (RELEASE / "acad.rx").read_text(encoding="utf-8").split()
        self.assertIn("VrelCommonDB_x64.so", staged)
        if "VrelCommonLib_x64.so" in staged:
            self.assertLess(staged.index("VrelCommonLib_x64.so"), staged.index("VrelCommonDB_x64.so"))
        loaded = out.split("Loaded modules:")[1].split("Command:")[0].split()
        self.assertEqual(loaded, staged)
        self.assertIn("VrelCommonDB  CommonDBTest  CommonDBTest", out)
        self.assertEqual(out.count("指定第一点:"), 3)
        self.assertEqual(out.count("指定第二点:"), 3)

        found, doc = leaders(work / "test.dxf")
        self.assertEqual(len(found), 2)  # the cancelled one made nothing
        left, right = sorted(found.values(), key=lambda f: f["start"][0])
        self.assertAlmostEqual(left["rotation"], 3.141592653589793, places=15)  # second point left of the first
        self.assertEqual(right["rotation"], 0.0)
        for leader in found.values():
            self.assertEqual(leader["layer"], "标注")  # the current layer
            self.assertEqual((leader["length"], leader["height"], leader["width_factor"]), (10.0, 3.5, 0.7))
            self.assertEqual((leader["mark"], leader["arrow_size"], leader["alignment"]), (3, 2.0, 0))
            self.assertEqual(leader["style"], "0")
            self.assertEqual(leader["top"], TEST_TOP)
            self.assertEqual(leader["bottom"], TEST_BOTTOM)
        self.assertEqual(left["end"], (-20.0, 10.0, 0.0))

    @unittest.skipUnless(LEADER_PROBE, "the leader test module is not built")
    def test_saved_drawing_reopened_and_saved_again_keeps_every_field(self):
        first, handles = self.drawing(
            pleader((1.25, -2.5), (10, 10), 17.125, 33.3, 0, 2, ["甲m{2^3}", "第二行"], ["乙"],
                    style="文字样式2")
            + pleader((0, 0), (-7, 3), 4.5, 180, 1, 1, [], ["只有下面"])
            + pleader((3, 3), (4, 4), 0.1, 271, 2, 0, ["一行"], []))
        self.assertEqual(len(handles), 3)
        again = run("list\nall\n\n", modules=[LEADER_MODULE], drawing=str(first), save="again.dxf")
        self.assertEqual(again.code, 0, again.err)
        self.assertEqual(again.out.count("OstrelLeader  Layer"), 3)  # read by the leader itself
        before, doc = leaders(first)
        after, doc_again = leaders(again.path("again.dxf"))
        self.assertEqual(before, after)
        styled = before[handles[0]]
        self.assertEqual(styled["codes"], [71, 10, 10, 40, 40, 40, 40, 90, 40, 90, 340, 70, 1, 1, 70, 1])
        self.assertEqual(styled["start"], (1.25, -2.5, 0.0))
        self.assertEqual(styled["length"], 17.125)
        self.assertAlmostEqual(styled["rotation"], 33.3 * 3.141592653589793 / 180, places=15)
        self.assertEqual((styled["mark"], styled["alignment"]), (0, 2))
        self.assertEqual(styled["top"], ["甲m{2^3}", "第二行"])
        self.assertEqual(style_name(doc, styled["style"]), "文字样式2")
        self.assertEqual(style_name(doc_again, after[handles[0]]["style"]), "文字样式2")
        self.assertEqual((before[handles[1]]["top"], before[handles[1]]["bottom"]), ([], ["只有下面"]))

    @unittest.skipUnless(LEADER_PROBE, "the leader test module is not built")
    def test_record_of_a_newer_version_stays_a_proxy_and_is_written_back_unchanged(self):
        path, handles = self.drawing(pleader((0, 0), (5, 5), 10, 0, 0, 0, ["新版本"], ["下"])
                                     + pleader((0, 0), (-5, 5), 10, 180, 1, 0, ["旧版本"], []))
        text = path.read_bytes().decode("gbk")
        newer_handle = handles[0]
        record = re.search(r"OSTRELLEADER\r\n  5\r\n%s\r\n.*?\r\n  0\r\n" % newer_handle, text, re.S).group(0)
        newer = record.replace("CadHostFields\r\n 71\r\n1\r\n", "CadHostFields\r\n 71\r\n2\r\n")
        self.assertNotEqual(newer, record)
        path.write_bytes(text.replace(record, newer).encode("gbk"))

        done = run("list\nall\n\n", modules=[LEADER_MODULE], drawing=str(path), save="back.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertRegex(done.out, r"ProxyEntity.*Handle = %s" % newer_handle)
        self.assertRegex(done.out, r"OstrelLeader.*Handle = %s" % handles[1])
        written = done.path("back.dxf").read_bytes().decode("gbk")
        self.assertIn(newer, written)
        found, _ = leaders(done.path("back.dxf"))
        self.assertEqual(found[newer_handle]["version"], 2)
        self.assertEqual(found[handles[1]]["top"], ["旧版本"])

    @unittest.skipUnless(LEADER_PROBE, "the leader test module is not built")
    def test_unloading_and_loading_again_registers_class_command_and_handler_anew(self):
        path, handles = self.drawing(pleader((0, 0), (5, 5), 10, 0, 3, 0, ["重新加载"], []))
        script = ("arx\nu\nVrelCommonDB_x64\nlist\nall\n\n[refused] CommonDBTest\n"
                  "arx\nl\n%s\nCOMMANDS\nlist\nall\n\nCommonDBTest\n0,0\n-20,10\n"
                  "dblclick #%s\n[dialog 200]\nexpect 200 = 重新加载\nset 200 = 已编辑\npress ok\n[end]\n"
                  % (LEADER_MODULE, handles[0]))
        done = run(script, modules=[LEADER_MODULE], drawing=str(path), save="reloaded.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertIn("VrelCommonDB_x64 unloaded.", done.out)
        self.assertRegex(done.out, r"ProxyEntity.*Handle = %s" % handles[0])
        self.assertIn('Unknown command "CommonDBTest"', done.out)
        after_load = done.out.split("successfully loaded.")[1]
        self.assertEqual(after_load.count("VrelCommonDB  CommonDBTest  CommonDBTest"), 1)
        self.assertRegex(after_load, r"OstrelLeader.*Handle = %s" % handles[0])
        self.assertIn('dialog 200 (CEditLeaderDlg) "编辑引线标注" closed with 1', done.err)
        self.assertNotIn("Class mismatch", done.out + done.err)
        self.assertNotIn("ui: error", done.err)
        found, _ = leaders(done.path("reloaded.dxf"))
        self.assertEqual(found[handles[0]]["top"], ["已编辑"])
        self.assertEqual(len(found), 2)

    @unittest.skipUnless(LEADER_PROBE, "the leader test module is not built")
    def test_double_click_opens_the_edit_dialog_and_changes_the_leader(self):
        path, handles = self.drawing(
            pleader((0, 0), (5, 5), 50, 0, 0, 2, ["第一行", "第二行较长的文字", "第三行"], [])
            + pleader((0, 0), (-5, 5), 20, 180, 1, 0, ["一行"], ["下面"], style="文字样式2")
            + "PLEADERADD\n引线\n添加的\n\n\n10,10\n30,20\n"
            + pleader((0, 0), (5, -5), 20, 0, 2, 1, ["取消"], []))
        three, one, added, cancelled = handles
        edit = """dblclick #{three}
[dialog 200]
expect caption = 编辑引线标注
expect 200 = 第一行
expect 201 =
expect 202 = Standard
expect 204 = 3.5
expect 207 = 0.7
expect 203 = 箭头
expect 205 = 2
set 200 = 改了
set 207 = 0.05
press ok
[message] press ok
expect 200 = 改了
set 207 = 0.9
set 204 = 5
set 205 = 3
select 203 = 十字
select 202 = 文字样式2
press ok
[end]
dblclick #{one}
[dialog 200]
expect 200 = 一行
expect 201 = 下面
expect 202 = 文字样式2
expect 203 = 点
set 200 =
set 201 =
press ok
[end]
dblclick #{added}
[dialog 200]
press ok
[end]
dblclick #{cancelled}
[dialog 200]
set 200 = 不会改
press cancel
[end]
""".format(three=three, one=one, added=added, cancelled=cancelled)
        before, _ = leaders(path)
        done = run(edit, modules=[LEADER_MODULE, LEADER_PROBE], drawing=str(path), save="edited.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertNotIn("ui: error", done.err)
        # The refused width factor kept the dialog open with the range message.
        self.assertIn("请输入一个介于 0.1 和 200 之间的数字。", done.err)
        after, doc = leaders(done.path("edited.dxf"))

        edited = after[three]
        self.assertEqual(edited["top"], ["改了", "第二行较长的文字", "第三行"])
        self.assertEqual(edited["bottom"], [])  # an empty text adds no line
        self.assertEqual(style_name(doc, edited["style"]), "文字样式2")
        self.assertEqual((edited["height"], edited["width_factor"], edited["arrow_size"]), (5.0, 0.9, 3.0))
        self.assertEqual((edited["mark"], edited["alignment"]), (2, 2))  # the hidden alignment passes through
        self.assertNotEqual(edited["length"], before[three]["length"])

        cleared = after[one]
        self.assertEqual((cleared["top"], cleared["bottom"]), ([""], [""]))
        # A leader made with the utility has its shoulder fitted to the widest
        # line plus half the text height; the edit fits it with 0.3 of it.
        self.assertAlmostEqual(before[added]["length"] - after[added]["length"], 0.2 * 3.5, places=12)
        self.assertEqual(after[added]["layer"], "引线")
        self.assertEqual(after[cancelled], before[cancelled])

    def test_text_margin_comes_from_the_ini_file(self):
        # The application folder is the parent of the module's folder: a
        # private one, so that its INI file is this test's own.
        def exploded_text_heights(ini_text):
            app = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-leader-app-"))
            release = app / "Sys18"
            release.mkdir()
            for module in RELEASE.glob("*.so"):
                (release / module.name).symlink_to(module)
            if ini_text is not None:
                (app / "VrelCommonDB.ini").write_text(ini_text, encoding="ascii")
            done = run("CommonDBTest\n20,0\n40,10\nEXPLODE\nall\n\n",
                       modules=[str(release / "VrelCommonDB_x64.so")], save="exploded.dxf")
            self.assertEqual(done.code, 0, done.err)
            doc = ezdxf.readfile(str(done.path("exploded.dxf")))
            self.assertEqual(len(doc.modelspace().query("OSTRELLEADER")), 0)
            return {decode_dxf_unicode(t.dxf.text): round(t.dxf.insert[1], 9) for t in doc.modelspace().query("TEXT")}

        # The elbow is at y = 10: the last line above sits m over the
        # shoulder, the first below m + h under it (h = 3.5).
        for ini, margin in (("[OstrelLeader]\r\nTextMarginScale=0.5\r\n", 1.75),
                            ("[OstrelLeader]\r\nOther=1\r\n", 0.7), (None, 0.7)):
            with self.subTest(ini=ini):
                heights = exploded_text_heights(ini)
                self.assertEqual(heights["上面2"], round(10 + margin, 9))
                self.assertEqual(heights["下面"], round(10 - margin - 3.5, 9))
                self.assertEqual(heights["下面2"], round(10 - 2 * margin - 7.0, 9))

    @unittest.skipUnless(LEADER_PROBE, "the leader test module is not built")
    def test_picture_of_leaders(self):
        # Upright shoulders on the right, reversed ones on the left: the three
        # marks, stacked texts, lines above and below, the three alignments.
        script = ""
        for tip_x, elbow_x, degrees in ((60, 70, 0), (40, 30, 180)):
            script += pleader((tip_x, 0), (elbow_x, 10), 40, degrees, 0, 0,
                              ["上面m{2^3}", "第二行文字"], ["下面", "下面2"])
            script += pleader((tip_x, -40), (elbow_x, -30), 40, degrees, 1, 2,
                              ["终止端对齐", "短"], ["下面一行"])
            script += pleader((tip_x, -80), (elbow_x, -70), 40, degrees, 2, 1,
                              ["居中", "较长的一行居中", "中"], [])
        # A frame, so the picture keeps the texts beyond the leaders' outlines.
        script += "PLINE\n-30,-100\n130,-100\n130,40\n-30,40\nc\n"
        done = run(script, modules=[LEADER_MODULE, LEADER_PROBE], save=str(picture_drawing("leaders.dxf")),
                   render=str(PICTURES / "leaders.png"))
        self.assertEqual(done.code, 0, done.err)
        self.assertEqual(len(made(done.out)), 6)
        colours = png_colours(PICTURES / "leaders.png")
        self.assertGreater(sum(colours.values()) - colours[0xFFFFFF], 3000)
        found, _ = leaders(PICTURES / "leaders.dxf")
        self.assertEqual(sorted(f["mark"] for f in found.values()), [0, 0, 1, 1, 2, 2])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
