"""The compare module in cadhost: two drawings made here compared, coloured,
stepped through and saved (read back with ezdxf's plain reader), their views
kept in step, pictures of the marked differences for a person to look at,
and the split and update commands writing drawings beside their sources."""

import os
import pathlib
import re
import shutil
import signal
import tempfile
import unittest

import ezdxf

from e2e_support import CADHOST, UNDER_XVFB, png_colours, read_dxf, run
from test_save_failures import fill, small_tmpfs
from test_terminal_signals import OwnTerminal
from test_two_sessions import HOST, USER, start_of

RELEASE = pathlib.Path(CADHOST).parent
APP = RELEASE.parent
MODULES = ["VrelCommonLib_x64", "OstrelDwgCompare_x64"]
# The staged order, the main module (which holds "qnt") before this one.
WITH_MAIN = ["VrelCommonLib_x64", "VrelCommonDB_x64", "OstrelWeakCurrentDB_x64", "OstrelWeakCurrentPlane_x64",
             "OstrelWeakCurrent_x64", "OstrelDwgCompare_x64"]
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
SAMPLE_PLAN = APP / "Samples" / "office" / "1F.dxf"
# Where a session ended unasked kept a drawing's unsaved work.
KEPT = re.compile(r"cadhost: [^;]+; unsaved changes are kept in (.+)")
os.environ.setdefault("CADHOST_RESOURCES", str(APP / "resources"))


def scratch_app():
    """An application folder of the test's own (the split settings are
    written there): the staged modules linked into its Sys18."""
    app = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-compare-app-"))
    release = app / "Sys18"
    release.mkdir()
    for module in RELEASE.glob("*.so"):
        (release / module.name).symlink_to(module)
    return app


def run_compare(script, app, drawing, modules=MODULES, render=None, background=None, screenshot=None):
    """The script run on the drawing with the modules of the application
    folder app; with a screenshot, in the window under a virtual X server."""
    release = app / "Sys18"
    extra = (["--background", background] if background else []) + (
        ["--gui", "--screenshot", str(screenshot)] if screenshot else [])
    return run(script, modules=[str(release / (m + ".so")) for m in modules if (release / (m + ".so")).exists()],
               drawing=str(drawing), workdir=release, render=str(render) if render else None, extra_args=extra,
               launcher=UNDER_XVFB if screenshot else ())


def message_boxes(err):
    return re.findall(r'^ui: message box(?: \([^)]*\))?(?: "[^"]*")?: (.*)$', err, re.M)


def ok(test, result):
    test.assertEqual(result.code, 0, result.err[-3000:])
    test.assertNotIn("ui: error", result.err)
    test.assertNotIn("Unknown command", result.out)


def make_pair(folder):
    """Drawing 1 and drawing 2: the same line, block reference and text; the
    circle moved in drawing 2, which also has one more line."""
    for name, circle_x, extra in (("a.dxf", 50, False), ("b.dxf", 60, True)):
        doc = ezdxf.new("R2000")
        box = doc.blocks.new("BOX")
        box.add_line((0, 0), (10, 10), dxfattribs={"color": 3})
        msp = doc.modelspace()
        msp.add_line((0, 0), (100, 0))
        msp.add_circle((circle_x, 50), 10)
        msp.add_blockref("BOX", (200, 0))
        msp.add_text("A1", dxfattribs={"insert": (0, 100), "height": 2.5})
        if extra:
            msp.add_line((300, 0), (400, 0))
        doc.saveas(folder / name)
    return folder / "a.dxf", folder / "b.dxf"


# The pair's own colours: ByLayer but the block's line (3).
OWN_A = {"LINE0": 256, "CIRCLE50": 256, "INSERT": 256, "TEXT": 256, "BOX": 3}
OWN_B = {"LINE0": 256, "CIRCLE60": 256, "INSERT": 256, "TEXT": 256, "LINE300": 256, "BOX": 3}
# The same with a line drawn from 1000,1000 while compared.
EDITED_A, EDITED_B = dict(OWN_A, LINE1000=256), dict(OWN_B, LINE1000=256)


def colours(path):
    """Model-space colours by kind and position, and the colour of the block
    BOX's line."""
    doc = read_dxf(str(path))
    found = {}
    for e in doc.modelspace():
        key = e.dxftype() + ("%g" % e.dxf.center.x if e.dxftype() == "CIRCLE" else
                             "%g" % e.dxf.start.x if e.dxftype() == "LINE" else "")
        found[key] = e.dxf.color
    found["BOX"] = [e.dxf.color for e in doc.blocks["BOX"]][0]
    return found


def active_view(path):
    vport = read_dxf(str(path)).viewports.get("*Active")[0]
    return (round(vport.dxf.center[0], 6), round(vport.dxf.center[1], 6), round(vport.dxf.height, 6))


class CompareTest(unittest.TestCase):
    def setUp(self):
        self.app = scratch_app()
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-compare-"))
        self.a, self.b = make_pair(self.folder)

    def tearDown(self):
        shutil.rmtree(self.app, ignore_errors=True)
        shutil.rmtree(self.folder, ignore_errors=True)

    def test_commands_are_listed_and_qnt_stays_the_main_modules(self):
        expected = {"DWGSELECTFILE": "DWGSF", "DWGCOMPARE": "DWGCP", "NextDiff": "NextDiff",
                    "PreviousDiff": "PreviousDiff", "SwitchColor": "SwitchColor", "DWGSPLIT": "DWGSP",
                    "BatchSplitDwg": "bsd", "DwgUpdate": "dup", "QonTest": "qnt"}
        done = run_compare("COMMANDS\nqnt\nwait 5000\nQSAVE\n", self.app, self.a)
        ok(self, done)
        self.assertEqual(dict(re.findall(r"^VRELDC  (\S+)  (\S*)$", done.out, re.M)), expected)
        lines = [e for e in read_dxf(str(self.a)).modelspace().query("LINE") if e.dxf.start.x == 4]
        self.assertEqual(len(lines), 10, "ten lines, one every half second")

        done = run_compare("COMMANDS\n", self.app, self.b, modules=WITH_MAIN)
        ok(self, done)
        self.assertEqual(dict(re.findall(r"^VRELDC  (\S+)  (\S*)$", done.out, re.M)),
                         dict(expected, QonTest="QonTest"))

    def test_compare_colours_steps_and_warns_before_saving(self):
        # What cannot be done is refused (the script marks it): the commands
        # before their drawings, the same file twice, CLOSE while coloured.
        script = ("[refused] NextDiff\n[refused] DWGCOMPARE\n[refused] DWGSELECTFILE\n"
                  "OPEN\n%s\n"
                  "DWGSF\n[dialog 208]\nexpect 231 = a.dxf\nselect 232 = a.dxf\npress ok\n"
                  "[refused] [message] press ok\nselect 232 = b.dxf\npress ok\n[end]\n"
                  "DWGCOMPARE\nNextDiff\nSwitchColor\nSwitchColor\n"
                  "QSAVE\n[message] press ok\nCLOSE\n[refused] [message] press ok\n"
                  "OPEN\n%s\nQSAVE\n[message] press ok\nSwitchColor\nCLOSE\n[refused] NextDiff\n") % (
                      self.b, self.a)
        done = run_compare(script, self.app, self.a)
        ok(self, done)
        # Before the comparison, and after one of the drawings closed.
        self.assertEqual(done.out.count("尚未进行图形对比或者比较已经结束."), 2)
        self.assertIn("必须首先选择要比较的文件.", done.out)
        self.assertIn("必须首先打开要比较的图形文件.", done.out)
        self.assertIn("共找到3个不同.", done.out)
        warning = "文件对比功能修改了颜色, 请执行还原颜色命令修改回来."
        # The colours put back after a's save leave it unchanged: CLOSE asks nothing.
        self.assertEqual(message_boxes(done.err),
                         ["不能对同一个文件进行比较，请重新选择", warning, warning, warning])
        self.assertEqual(re.findall(r"^cadhost: refused as expected: (\S+): ", done.err, re.M),
                         ["NextDiff", "DWGCOMPARE", "DWGSELECTFILE", "DWGSELECTFILE", "CLOSE", "NextDiff"])
        # Both were saved while coloured: the files hold their own colours.
        self.assertEqual(colours(self.b), OWN_B)
        self.assertEqual(colours(self.a), OWN_A)
        # Both views show the same spot after a step.
        self.assertEqual(active_view(self.a), active_view(self.b))

    def test_a_drawing_closed_since_it_was_chosen_is_not_compared(self):
        script = "OPEN\n%s\nDWGSF\n[dialog 208]\npress ok\n[end]\nCLOSE\n[refused] DWGCOMPARE\n" % self.b
        done = run_compare(script, self.app, self.a)
        ok(self, done)
        self.assertIn("cadhost: refused as expected: DWGCOMPARE: 必须首先打开要比较的图形文件.\n", done.err)
        self.assertNotIn("共找到", done.out)

    def test_a_compared_drawing_is_written_with_its_own_colours(self):
        """Whatever writes a compared drawing's file (QSAVE, SAVEAS, QUIT's
        是 after an edit) writes its own colours, while the drawing on the
        screen keeps the comparison's; CLOSE of a coloured drawing is refused
        with the warning before any question, QUIT warns of nothing."""
        compare = ("OPEN\n%s\nDWGSF\n[dialog 208]\npress ok\n[end]\nDWGCOMPARE\n" % self.b)
        # A line drawn in each drawing (b is current after the comparison).
        edit = "LINE\n1000,1000\n1001,1001\n\nOPEN\n%s\nLINE\n1000,1000\n1001,1001\n\n" % self.a
        warning = "文件对比功能修改了颜色, 请执行还原颜色命令修改回来."
        copy = self.folder / "copy.dxf"
        questions = ["是否将改动保存到 a.dxf?", "是否将改动保存到 b.dxf?"]
        close_then_quit = (edit + "CLOSE\n[refused] [message] press ok\n"
                           "QUIT\n[message] press yes\n[message] press yes\n")
        cases = [
            # name, what follows the comparison, the drawings written with their colours, the message boxes,
            # in the window
            ("QSAVE of each", "QSAVE\n[message] press ok\nOPEN\n%s\nQSAVE\n[message] press ok\nOPEN\n%s\n"
             "SETVAR\nDBMOD\n" % (self.a, self.b), {"a": OWN_A, "b": OWN_B}, [warning, warning], False),
            ("SAVEAS", "SAVEAS\n%s\n" % copy, {"copy": OWN_B}, [], False),
            ("QUIT after an edit of each, 是 (the default) at each question",
             edit + "QUIT\n[message] press yes\n[message] press yes\n", {"a": EDITED_A, "b": EDITED_B}, questions,
             False),
            ("CLOSE refused, then QUIT", close_then_quit, {"a": EDITED_A, "b": EDITED_B}, [warning] + questions,
             False),
            ("CLOSE refused, then QUIT, in the window", close_then_quit, {"a": EDITED_A, "b": EDITED_B},
             [warning] + questions, True),
        ]
        PICTURES.mkdir(parents=True, exist_ok=True)
        for name, then, written, boxes, in_window in cases:
            if in_window and not UNDER_XVFB:
                continue
            with self.subTest(name):
                self.a, self.b = make_pair(self.folder)
                copy.unlink(missing_ok=True)
                png = PICTURES / "compare-marked.png"
                done = (run_compare(compare + then, self.app, self.a, screenshot=PICTURES / "compare-quit.png")
                        if in_window else run_compare(compare + then, self.app, self.a, render=png, background="dark"))
                ok(self, done)
                self.assertEqual(message_boxes(done.err), boxes)
                for stem, own in written.items():
                    self.assertEqual(colours(self.folder / (stem + ".dxf")), own, stem)
                if name == "QSAVE of each":
                    # The colours put back after the save are no change of the drawing.
                    self.assertIn("DBMOD = 0", done.out)
                    # The drawing shown last (b) still shows its differences in yellow.
                    yellow = sum(n for c, n in png_colours(png).items()
                                 if c >> 16 > 0xC0 and c >> 8 & 0xFF > 0xC0 and c & 0xFF < 0x40)
                    self.assertGreater(yellow, 0)

    def test_the_comparison_alone_changes_no_drawing(self):
        """Colouring and putting the colours back change neither drawing:
        QUIT asks nothing and leaves both files as they were; an edit while
        compared counts as one."""
        given = {path: path.read_bytes() for path in (self.a, self.b)}
        compare = "OPEN\n%s\nDWGSF\n[dialog 208]\npress ok\n[end]\nDWGCOMPARE\nSETVAR\nDBMOD\n" % self.b
        done = run_compare(compare + "SwitchColor\nSwitchColor\nOPEN\n%s\nSETVAR\nDBMOD\nQUIT\n" % self.a,
                           self.app, self.a)
        ok(self, done)
        self.assertEqual(done.out.count("DBMOD = 0"), 2, done.out[-2000:])
        self.assertEqual(message_boxes(done.err), [])
        self.assertEqual({path: path.read_bytes() for path in given}, given)

        done = run_compare(compare + "ERASE\nw 290,-10 410,10\n\nSETVAR\nDBMOD\nQUIT\n[message] press no\n",
                           self.app, self.a)
        ok(self, done)
        self.assertIn("DBMOD = 1", done.out)
        self.assertEqual(message_boxes(done.err), ["是否将改动保存到 b.dxf?"])
        self.assertEqual({path: path.read_bytes() for path in given}, given)

    def test_views_follow_wheel_turns_and_pans_in_the_other_drawing(self):
        # Two notches and a pan of some percent are followed; a pan of 0.1
        # (below 1 % of the view) only moves drawing 2.
        script = ("OPEN\n%s\nDWGSF\n[dialog 208]\npress ok\n[end]\nwheel 120\nwheel 120\npan 5,0\npan 0.1,0\n"
                  "QSAVE\nOPEN\n%s\nQSAVE\n") % (self.b, self.a)
        done = run_compare(script, self.app, self.a)
        ok(self, done)
        a, b = active_view(self.a), active_view(self.b)
        self.assertAlmostEqual(a[0] - b[0], 0.1, places=6)
        self.assertEqual((a[1], a[2]), (b[1], b[2]))

    def test_dwgsplit_offers_numbered_names_and_writes_its_windows(self):
        script = ("DWGSP\n-10,-10\n120,60\n[file] *cancel*\n-10,-10\n120,60\n[file] %s\n\n"
                  "DWGSP\n-10,-10\n120,60\n[file] *cancel*\n\n") % (self.folder / "part.dwg")
        done = run_compare(script, self.app, self.a)
        ok(self, done)
        offered = re.findall(r'offering "([^"]*)"', done.err)
        stem = str(self.folder / "a")
        self.assertEqual(offered, [stem + "-1", stem + "-2", stem + "-1"])
        part = read_dxf(str(self.folder / "part.dxf"))
        self.assertEqual(sorted(e.dxftype() for e in part.modelspace()), ["CIRCLE", "LINE"])

    def test_a_sheet_never_replaces_a_drawing_being_split_or_open(self):
        """DWGSPLIT of the sample plan: a sheet named after the plan (by its
        .dwg name, or in other letter case) or after a drawing another
        session has open is refused and the next window goes on; so is the
        plan, open here, from a split of another drawing. BatchSplitDwg
        refuses the sheet named after the drawing it splits and writes the
        other."""
        if not SAMPLE_PLAN.exists():
            self.skipTest("the sample plan is not staged")
        plan, other = self.folder / "plan.dxf", self.folder / "other.dxf"
        shutil.copy(SAMPLE_PLAN, plan)
        shutil.copy(self.b, other)
        # other.dxf is held by a live session: its note names this test's process.
        other.with_suffix(".dwl").write_text("%s\n%s\n2024-05-01 10:22:33\n%d\n%s\n" % (
            USER, HOST, os.getpid(), start_of(os.getpid())), encoding="utf-8")
        given = {path: path.read_bytes() for path in (plan, other, self.a)}
        bubble = "-1000,-3000\n1000,-1800\n"
        script = ("DWGSP\n" + bubble + "[file] plan.dwg\n" + bubble + "[file] PLAN\n" + bubble + "[file] other\n"
                  + bubble + "[file] part\n\nOPEN\n%s\nDWGSP\n-10,-10\n120,60\n[file] plan\n\nQUIT\n") % self.a
        done = run(script, modules=[str(self.app / "Sys18" / (m + ".so")) for m in MODULES], drawing=str(plan),
                   workdir=self.folder)
        self.assertEqual(done.code, 1, done.err[-3000:])
        why = {"plan.dwg": "它是正在拆分的图形", "PLAN.dwg": "它是正在拆分的图形",
               "other.dwg": "该图形已在另一任务中打开(%s on %s, process %d, since 2024-05-01 10:22:33)" % (
                   USER, HOST, os.getpid())}
        refused = ['文件"%s"未写入: %s' % (self.folder / name, reason) for name, reason in why.items()]
        refused.append('文件"%s"未写入: 该图形已在本任务中打开' % (self.folder / "plan.dwg"))
        self.assertEqual(re.findall(r"^cadhost: DWGSPLIT: (.*)$", done.err, re.M), refused)
        for line in refused:
            self.assertIn(line, done.out)
        self.assertEqual({path: path.read_bytes() for path in given}, given)
        self.assertFalse(plan.with_suffix(".bak").exists())
        self.assertEqual([e.dxftype() for e in read_dxf(str(self.folder / "part.dxf")).modelspace()], ["INSERT"])

        doc = ezdxf.new("R2000")
        doc.layers.add("FRAME")
        for x, number in ((0, "FAS1"), (200, "FAS2")):
            doc.modelspace().add_lwpolyline([(x, 0), (x + 100, 0), (x + 100, 50), (x, 50)], close=True,
                                            dxfattribs={"layer": "FRAME"})
            doc.modelspace().add_text(number, dxfattribs={"insert": (x + 30, 30), "height": 2.5})
        fas1 = self.folder / "FAS1.dxf"
        doc.saveas(fas1)
        given = fas1.read_bytes()
        script = ("bsd\n[dialog 205]\npress 220\n[file] %s\ncheck 223 on\nset 227 = FRAME\nset 230 = FAS\n"
                  "press ok\npress cancel\n[end]\n") % fas1
        done = run_compare(script, self.app, self.a)
        self.assertEqual(done.code, 1, done.err[-3000:])
        self.assertIn('cadhost: BatchSplitDwg: 文件"%s"未写入: 它是正在拆分的图形\n' % (self.folder / "FAS1.dwg"),
                      done.err)
        self.assertIn('文件"%s"拆分成1个文件.' % fas1, done.out)
        self.assertEqual(fas1.read_bytes(), given)
        self.assertEqual(sorted(e.dxftype() for e in read_dxf(str(self.folder / "FAS2.dxf")).modelspace()),
                         ["LWPOLYLINE", "TEXT"])

    def test_a_sheet_never_replaces_a_file_of_an_open_drawing(self):
        """With a.dxf open, a sheet named after its lock note, its backup,
        its routes or the record of its BIM rows is refused as the drawing
        itself is, and each file stays: the note goes with the session as
        it came."""
        files = {".bak": ("备份文件", b"backup"), ".tpg": ("拓扑关系文件", b"routes"),
                 ".bimrows": ("BIM导出记录", b"cadhost-bim-rows 1\r\n")}
        for suffix, (_, content) in files.items():
            (self.folder / ("a" + suffix)).write_bytes(content)
        window = "-10,-10\n120,60\n"
        names = [".dwl", *files]
        script = "DWGSP\n" + "".join(f"{window}[file] {self.folder / ('a' + suffix)}\n" for suffix in names) + "\n"
        done = run_compare(script, self.app, self.a, modules=WITH_MAIN)
        self.assertEqual(done.code, 1, done.err[-3000:])
        kinds = {".dwl": "锁定说明", **{suffix: kind for suffix, (kind, _) in files.items()}}
        refused = ['文件"%s"未写入: 它是图形%s的%s, 该图形已在本任务中打开' % (self.folder / ("a" + suffix), self.a, kinds[suffix])
                   for suffix in names]
        self.assertEqual(re.findall(r"^cadhost: DWGSPLIT: (.*)$", done.err, re.M), refused)
        for suffix, (_, content) in files.items():
            self.assertEqual((self.folder / ("a" + suffix)).read_bytes(), content)
        self.assertFalse((self.folder / "a.dwl").exists())
        self.assertFalse((self.folder / "a.dwl.bak").exists())

    def test_a_sheet_over_a_file_beside_a_drawing_keeps_the_drawings_backup(self):
        """Sheets written over existing files keep them: a drawing as its
        stem with .bak, any other file as its whole name with .bak, so that
        b.old never takes b.bak, the backup of the drawing b.dxf beside it."""
        other, drawing = self.folder / "b.old", self.folder / "c.dxf"
        other.write_text("replaced", encoding="utf-8")
        shutil.copy(self.b, drawing)
        given = drawing.read_bytes()
        backup = self.b.with_suffix(".bak")
        backup.write_text("b.dxf's backup", encoding="utf-8")
        window = "-10,-10\n120,60\n"
        done = run_compare("DWGSP\n%s[file] %s\n%s[file] %s\n\n" % (window, other, window, self.folder / "c.dwg"),
                           self.app, self.a)
        ok(self, done)
        for sheet in (other, drawing):
            self.assertEqual(sorted(e.dxftype() for e in read_dxf(str(sheet)).modelspace()), ["CIRCLE", "LINE"])
        self.assertEqual((self.folder / "b.old.bak").read_text(encoding="utf-8"), "replaced")
        self.assertEqual((self.folder / "c.bak").read_bytes(), given)
        self.assertEqual(backup.read_text(encoding="utf-8"), "b.dxf's backup")

    def test_a_sheet_over_a_case_twin_never_takes_the_open_drawings_backup(self):
        """plan.DXF and plan.Dxf are files other than the open plan.dxf, but a
        sheet written over either would keep it as plan.bak, the backup of
        plan.dxf: each is refused, and plan.bak and the twins stay as they
        were, while the next window is written."""
        plan = self.folder / "plan.dxf"
        shutil.copy(self.a, plan)
        twins = ["plan.DXF", "plan.Dxf"]
        files = {plan.with_suffix(".bak"): b"plan.dxf's backup",
                 **{self.folder / twin: ("the file %s" % twin).encode() for twin in twins}}
        for path, content in files.items():
            path.write_bytes(content)
        window = "-10,-10\n120,60\n"
        script = ("DWGSP\n" + "".join("%s[file] %s\n" % (window, self.folder / twin) for twin in twins)
                  + "%s[file] %s\n\n" % (window, self.folder / "part"))
        done = run_compare(script, self.app, plan)
        self.assertEqual(done.code, 1, done.err[-3000:])
        # The backup lies beside the file replaced, its folder's links followed.
        refused = ['文件"%s"未写入: 它的备份将替换图形%s的备份文件, 该图形已在本任务中打开' % (
            self.folder / twin, plan.resolve()) for twin in twins]
        self.assertEqual(re.findall(r"^cadhost: DWGSPLIT: (.*)$", done.err, re.M), refused)
        for line in refused:
            self.assertIn(line, done.out)
        self.assertEqual({path: path.read_bytes() for path in files}, files)
        self.assertEqual(sorted(e.dxftype() for e in read_dxf(str(self.folder / "part.dxf")).modelspace()),
                         ["CIRCLE", "LINE"])

    def test_a_split_of_a_compared_drawing_holds_its_own_colours(self):
        script = ("OPEN\n%s\nDWGSF\n[dialog 208]\npress ok\n[end]\nDWGCOMPARE\n"
                  "DWGSP\n-10,-10\n220,60\n[file] %s\n\nSETVAR\nDBMOD\n") % (self.b, self.folder / "part")
        done = run_compare(script, self.app, self.a)
        ok(self, done)
        self.assertEqual(colours(self.folder / "part.dxf"), {"LINE0": 256, "CIRCLE60": 256, "INSERT": 256, "BOX": 3})
        self.assertIn("DBMOD = 0", done.out)

    def unwritable(self, target):
        """A sheet of DWGSPLIT, and DwgUpdate's result, at a target that
        cannot be written: named with the reason, failing a run nobody
        watches, nothing left there."""
        version2 = self.folder / "v2.dxf"
        shutil.copy(self.a, version2)
        update = ("dup\n[dialog 206]\nset 212 = %s\nset 214 = %s\nset 218 = %s\npress ok\n[file] %s\n"
                  "[message] press ok\n[end]\n") % (self.a, version2, self.b, target)
        split = "DWGSP\n-10,-10\n120,60\n[file] %s\n\n" % target
        for command, script, said in (("DWGSPLIT", split, '文件"%s.dwg"未写入: ' % target),
                                      ("DwgUpdate", update, "文件保存失败: ")):
            with self.subTest(command):
                done = run_compare(script, self.app, self.a)
                self.assertEqual(done.code, 1, done.err[-3000:])
                refused = re.findall(r"^cadhost: %s: (.*)$" % command, done.err, re.M)
                self.assertEqual(len(refused), 1, done.err[-3000:])
                self.assertTrue(refused[0].startswith(said), refused[0])
                self.assertFalse(target.with_suffix(".dxf").exists())

    def test_a_sheet_or_update_whose_folder_is_a_file_fails_the_run(self):
        self.unwritable(self.b / "part")

    def test_a_sheet_or_update_on_a_full_file_system_fails_the_run(self):
        full = small_tmpfs(self, "256k")
        fill(full)
        self.unwritable(full / "part")
        self.assertEqual(sorted(p.name for p in full.iterdir()), ["filler"], "no file half written")

    def test_batch_split_in_every_mode_with_its_messages_and_settings(self):
        doc = ezdxf.new("R2000")
        doc.layers.add("FRAME")
        msp = doc.modelspace()
        for x in (0, 200):
            msp.add_lwpolyline([(x, 0), (x + 100, 0), (x + 100, 50), (x, 50)], close=True,
                               dxfattribs={"layer": "FRAME"})
            msp.add_line((x + 10, 10), (x + 20, 20))
        msp.add_text("FAS-01", dxfattribs={"insert": (30, 30), "height": 2.5})
        source = self.folder / "plan.dxf"
        doc.saveas(source)
        # A file listed before that no longer exists stays listed and is skipped.
        missing = self.folder / "missing.dxf"
        (self.app / "DwgCompare.ini").write_bytes(("[SplitDwgDlg]\r\nDwgList=%s\r\n" % missing).encode("gbk"))
        script = ("bsd\n[dialog 205]\npress 220\n[file] %s\n"
                  "check 223 on\npress ok\n[refused] [message] press ok\n"
                  "check 224 on\npress ok\n[refused] [message] press ok\n"
                  "check 223 on\nset 227 = FRAME\nset 230 = FAS\npress ok\n"
                  "check 225 on\nset 230 =\npress ok\n"
                  "check 226 on\npress ok\n"
                  "press cancel\n[end]\n") % source
        done = run_compare(script, self.app, self.a)
        ok(self, done)
        self.assertEqual(message_boxes(done.err), ["必须指定多段线所在的图层!", "必须指定标题栏图块名称!"])
        self.assertEqual(done.out.count("文件\"%s\"拆分成2个文件." % source), 2)
        self.assertIn("文件\"%s\"拆分成1个文件." % source, done.out)
        self.assertEqual(len(list(read_dxf(str(self.folder / "FAS-01.dxf")).modelspace())), 3)
        for name in ("plan-1.dxf", "plan-2.dxf", "plan-Layout1.dxf"):
            read_dxf(str(self.folder / name))
        settings = (self.app / "DwgCompare.ini").read_bytes().decode("gbk")
        self.assertIn("splitMode=3", settings)
        self.assertIn("LayerName=FRAME", settings)
        self.assertIn("DwgList=%s*%s" % (missing, source), settings)

    def test_update_carries_the_design_over_to_the_new_condition_drawing(self):
        version1, design = self.a, self.folder / "design.dxf"
        doc = ezdxf.readfile(str(version1))
        doc.modelspace().add_line((500, 0), (600, 0))
        doc.saveas(design)
        version2 = self.folder / "v2.dxf"
        doc = ezdxf.readfile(str(version1))
        doc.modelspace().query("CIRCLE")[0].dxf.center = (70, 50)
        doc.saveas(version2)
        result = self.folder / "result.dwg"
        script = ("dup\n[dialog 206]\npress ok\n[refused] [message] press ok\n"
                  "set 212 = %s\nset 214 = %s\nset 218 = %s\npress ok\n[refused] [message] press ok\n"
                  "set 214 = %s\npress ok\n[file] %s\n[message] press ok\n[end]\n") % (
                      version1, design, design, version2, result)
        done = run_compare(script, self.app, self.a)
        ok(self, done)
        self.assertEqual(message_boxes(done.err), ["文件名不能为空", "不能为同一个文件", "文件保存成功"])
        self.assertIn('offering "%s-1"' % (self.folder / "design"), done.err)
        updated = read_dxf(str(self.folder / "result.dxf")).modelspace()
        self.assertEqual(sorted((e.dxftype(), round(e.dxf.center.x) if e.dxftype() == "CIRCLE" else
                                 round(e.dxf.start.x) if e.dxftype() == "LINE" else 0) for e in updated),
                         [("CIRCLE", 70), ("INSERT", 0), ("LINE", 0), ("LINE", 500), ("TEXT", 0)])


class CompareAtTheTerminalTest(unittest.TestCase):
    """Typed at the terminal once two drawings are compared and a line drawn
    in each: QUIT with Enter at each question writes both with their own
    colours, and a hang-up keeps their unsaved work (written as an automatic
    save writes it) with their own colours too, the drawings' files as they
    were."""

    def setUp(self):
        self.app = scratch_app()
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-compare-tty-"))
        self.a, self.b = make_pair(self.folder)
        self.addCleanup(shutil.rmtree, self.app, ignore_errors=True)
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def compared(self):
        """A terminal session on drawing a with b opened beside it and the
        two compared."""
        modules = "".join(str(self.app / "Sys18" / (m + ".so")) + "\n" for m in MODULES)
        term = OwnTerminal("cadhost-compare-tty-", str(self.a),
                           prepare=lambda work: (work / "acad.rx").write_text(modules, encoding="utf-8"))
        self.addCleanup(shutil.rmtree, term.work, ignore_errors=True)
        self.addCleanup(term.close)
        term.read_until("Command: ")
        term.type("OPEN\n%s\nDWGSF\n[dialog 208]\npress ok\n[end]\nDWGCOMPARE\n" % self.b)
        term.read_until("共找到3个不同.")
        # The comparison alone changes neither drawing: an edit of each.
        term.type("LINE\n1000,1000\n1001,1001\n\nOPEN\n%s\nLINE\n1000,1000\n1001,1001\n\nSETVAR\nDBMOD\n" % self.a)
        term.read_until("DBMOD = 1")
        return term

    def test_the_default_answers_and_a_hang_up_keep_the_drawings_own_colours(self):
        given = {path: path.read_bytes() for path in (self.a, self.b)}
        with self.subTest("QUIT, Enter at each question"):
            term = self.compared()
            term.type("QUIT\n")
            for name in ("a.dxf", "b.dxf"):
                self.assertIn("是否将改动保存到 %s?" % name, term.read_until("(yes/no/cancel)> "))
                term.type("\n")
            self.assertEqual(term.host.wait(timeout=60), 0)
            term.drain()
            self.assertNotIn("文件对比功能修改了颜色", term.shown())
            self.assertEqual((colours(self.a), colours(self.b)), (EDITED_A, EDITED_B))
        for path, content in given.items():
            path.write_bytes(content)
        with self.subTest("the terminal hung up"):
            term = self.compared()
            term.host.send_signal(signal.SIGHUP)
            self.assertEqual(term.host.wait(timeout=60), -signal.SIGHUP)
            kept = sorted(KEPT.findall(term.stderr()))
            self.assertEqual(len(kept), 2, term.stderr())
            self.assertEqual([colours(path) for path in kept], [EDITED_A, EDITED_B])
            self.assertEqual({path: path.read_bytes() for path in given}, given)


if __name__ == "__main__":
    unittest.main()
