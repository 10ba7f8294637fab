"""Tray drawing on the sample plan (1:100) along its corridor: alignment and
elevation, tiers with elbows, a tee that ends a chain, a cross that lets it
go on, the rows the dialog refuses, the dialog's and the options' settings
written and read back, the drawing saved and reopened unchanged, and
pictures (PNG, PDF) of trays with elbows, tees and crosses. Each test class
works in a copy of the application folder, so its settings file is its
own."""

import json
import math
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

from e2e_support import CADHOST, SOURCE_DIR, png_colours, run
from test_tray_bridge import bridges
from test_tray_fittings import fittings
from test_module_refusals import refused

RELEASE = pathlib.Path(CADHOST).parent
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
SCALE_PROBE = os.environ.get("DRAWING_SCALE_PROBE", "")
PLAN = RELEASE.parent / "Samples" / "office" / "1F.dxf"
Y = 8400.0  # the corridor's centre line (plan.json)


def app_copy():
    """A copy of the application folder; its release folder is the working
    folder and lists the entity and floor-plan modules."""
    app = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-plan-tray-")) / "app"
    # Settings that the demo or a user left in the staged folder stay out.
    shutil.copytree(RELEASE.parent, app, ignore=shutil.ignore_patterns("OstrelWeakCurrent.ini", "Output"))
    return app


def modules(app, *more):
    sys18 = app / "Sys18"
    return [str(sys18 / "OstrelWeakCurrentDB_x64.so"), *more, str(sys18 / "OstrelWeakCurrentPlane_x64.so")]


def ini_sections(app):
    """The settings file's sections as dictionaries."""
    raw = (app / "OstrelWeakCurrent.ini").read_bytes()
    text = raw.decode("utf-8-sig") if raw.startswith(b"\xef\xbb\xbf") else raw.decode("gbk")
    sections, current = {}, None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif "=" in line and current is not None:
            key, value = line.split("=", 1)
            current[key] = value
    return sections


def set_ini(app, section, values):
    """Replaces a section of the settings file (GBK, CR LF)."""
    path = app / "OstrelWeakCurrent.ini"
    sections = ini_sections(app) if path.exists() else {}
    sections[section] = {k: str(v) for k, v in values.items()}
    text = "".join("[%s]\r\n" % name + "".join("%s=%s\r\n" % kv for kv in keys.items())
                   for name, keys in sections.items())
    path.write_bytes(text.encode("gbk"))


def draw(points, dialog=""):
    """One DrawBridge chain: the dialog block, then the points, then Enter
    (which ends the command)."""
    block = "[dialog 236]\n%s[end]\n" % dialog if dialog else ""
    return "DrawBridge\n" + block + "".join("%g,%g\n" % p for p in points) + "\n"


def options(hor=1, hor_offset=0, ver=0, ver_offset=0, auto=False):
    return ("select 377 = #%d\nset 378 = %g\nselect 381 = #%d\nset 379 = %g\ncheck 380 %s\n"
            % (hor, hor_offset, ver, ver_offset, "on" if auto else "off"))


def one_row(size="200*100", elevation="3.0"):
    return {"BridgeCount": 1, "BridgeInfo1": "槽式桥架200*100,%s,%s,无,0.4" % (size, elevation)}


def runs_of(path):
    return sorted(bridges(path)[0].values(), key=lambda r: (r["start"][0], r["start"][1], r["start"][2]))


def ok(test, result):
    test.assertEqual(result.code, 0, result.err[-3000:])
    test.assertNotIn("ui: error", result.err)
    test.assertNotIn("Unknown command", result.out)


@unittest.skipUnless(SCALE_PROBE, "the drawing-scale probe module is not built")
class AlignmentAndElevationTest(unittest.TestCase):
    """One tray per chain, each chain in its own stretch of the corridor, the
    plan's information scale set to 1:100 first."""

    CASES = [  # hor, hor offset, ver, ver offset, size, expected centre y offset, expected z
        (0, 0, 0, 0, "200*50", -1.0, 30.0),
        (1, 0, 0, 0, "200*50", 0.0, 30.0),
        (2, 0, 0, 0, "200*50", 1.0, 30.0),
        (0, 100, 0, 0, "200*50", 0.0, 30.0),
        (1, 100, 0, 0, "200*50", 1.0, 30.0),
        (2, 100, 0, 0, "200*50", 2.0, 30.0),
        (1, 0, 2, 0, "200*100", 0.0, 29.0),
        (1, 0, 0, 100, "200*100", 0.0, 29.0),
        (1, 0, 1, 0, "200*100", 0.0, 29.5),
    ]

    def test_width_centre_line_and_elevation_follow_the_dialog(self):
        app = app_copy()
        # One run per size: the size comes from the settings file.
        found = []
        for n, size in enumerate(("200*50", "200*100")):
            set_ini(app, "BridgeDlg", one_row(size))
            cases = [c for c in self.CASES if c[4] == size]
            script = "DWGSCALESET\n100\n100\n" + "".join(draw([(1000.0 + 2000.0 * i, Y), (2500.0 + 2000.0 * i, Y)], options(*c[:4]))
                             for i, c in enumerate(cases))
            # Each run its own file: --save replaces no earlier run's.
            result = run(script, modules=modules(app, SCALE_PROBE), drawing=str(PLAN), save=f"out{n}.dxf",
                         workdir=app / "Sys18")
            ok(self, result)
            runs = runs_of(result.path(f"out{n}.dxf"))
            self.assertEqual(len(runs), len(cases), result.out[-2000:])
            found += list(zip(cases, runs))
        for (hor, hor_offset, ver, ver_offset, size, dy, z), r in found:
            label = (hor, hor_offset, ver, ver_offset, size)
            self.assertAlmostEqual(r["width"], 2.0, msg=label)
            self.assertAlmostEqual(r["start"][1], Y + dy, msg=label)
            self.assertAlmostEqual(r["end"][1], Y + dy, msg=label)
            self.assertAlmostEqual(r["start"][2], z, msg=label)
            self.assertAlmostEqual(r["end"][2], z, msg=label)
            self.assertAlmostEqual(r["end"][0] - r["start"][0], 1500.0, msg=label)
            self.assertEqual(r["layer"], "桥架", msg=label)


class ChainTest(unittest.TestCase):
    """At the plan's own scale (1:1, sizes in mm), three tiers with automatic
    fittings: an L-shaped chain, a straight
    continuation, a chain that meets a standing tray (tee, new start point)
    and one that crosses another (cross, the chain goes on)."""

    @classmethod
    def setUpClass(cls):
        cls.app = app_copy()
        set_ini(cls.app, "BridgeDlg", {
            "BridgeCount": 3, "AutoAddLink": 1, "HorAlignment": 1, "VerAlignment": 0,
            "BridgeInfo1": "槽式桥架200*100,200*100,2.0,无,0.4",
            "BridgeInfo2": "槽式桥架300*100,300*100,3.0,有,0.4",
            "BridgeInfo3": "槽式桥架200*100,200*100,4.0,无,0.4"})
        script = (
            draw([(1000, Y), (5000, Y), (5000, 11000)])           # L: one elbow per tier
            + draw([(8000, Y), (10000, Y), (12000, Y)])           # straight on: no elbow
            + draw([(20000, 6000), (20000, 11000)])               # standing trays
            + draw([(16000, Y), (20000, Y)])                      # runs into them: tee, new start point
            + draw([(26000, 6000), (26000, 11000)])               # trays to cross
            + draw([(24000, Y), (28000, Y), (28000, 11000)])      # crosses them and turns
        )
        cls.result = run(script, modules=modules(cls.app), drawing=str(PLAN), save="out.dxf",
                         workdir=cls.app / "Sys18")
        cls.saved = cls.result.path("out.dxf")

    def test_commands_ran_cleanly(self):
        ok(self, self.result)
        self.assertNotIn("桥架个数不匹配", self.result.err)

    def test_each_tier_gets_its_own_elbow_at_each_turn(self):
        elbows = [f for f in fittings(self.saved)[0].values() if f["class"] == "OstrelElbow"]
        corner = sorted((f for f in elbows if abs(f["center"][0] - 5000) < 1e-6), key=lambda f: f["center"][2])
        self.assertEqual([f["center"][2] for f in corner], [2000.0, 3000.0, 4000.0])
        # The elbow table's rows for 200*100 and 300*100.
        self.assertEqual([f["length"] for f in corner], [300.0, 450.0, 300.0])
        for f in corner:
            self.assertAlmostEqual(f["sweep"], math.pi / 2)
        self.assertFalse([f for f in elbows if 7000 < f["center"][0] < 13000], "a straight chain gets no elbow")

    def test_a_chain_ends_at_a_tee_and_crosses_go_on(self):
        found = fittings(self.saved)[0].values()
        tees = [f for f in found if f["class"] == "OstrelTee"]
        crosses = [f for f in found if f["class"] == "OstrelCross"]
        self.assertEqual(sorted((round(f["center"][0]), round(f["center"][1]), f["center"][2]) for f in tees),
                         [(20000, 8400, z) for z in (2000.0, 3000.0, 4000.0)])
        self.assertEqual(sorted((round(f["center"][0]), round(f["center"][1]), f["center"][2]) for f in crosses),
                         [(26000, 8400, z) for z in (2000.0, 3000.0, 4000.0)])
        elbows = [f for f in found if f["class"] == "OstrelElbow" and abs(f["center"][0] - 28000) < 1e-6]
        self.assertEqual(len(elbows), 3, "after the cross the chain turns with an elbow per tier")
        # Six chains ask for their start point once each; after the tee it is asked again.
        self.assertEqual(self.result.out.count("输入起点"), 7)

    def test_saved_drawing_reopens_unchanged(self):
        again = run("", modules=modules(self.app), drawing=str(self.saved), save="again.dxf",
                    workdir=self.app / "Sys18")
        ok(self, again)
        self.assertEqual(bridges(self.saved)[0], bridges(again.path("again.dxf"))[0])
        self.assertEqual(fittings(self.saved)[0], fittings(again.path("again.dxf"))[0])


class TurnsAndPointsTheTraysCannotTakeTest(unittest.TestCase):
    """At the plan's own scale, with the project's elbow table (200*100: an
    elbow 300 long): a turn of 150 degrees, sharper than that elbow makes, a
    point picked twice (a double click) and a "0*0" tier beside a valid one."""

    def test_runs_stay_whole_and_nothing_of_no_size_is_posted(self):
        app = app_copy()
        set_ini(app, "BridgeDlg", {"BridgeCount": 2, "AutoAddLink": 1, "HorAlignment": 1, "VerAlignment": 0,
                                   "BridgeInfo1": "槽式桥架200*100,200*100,3.0,无,0.4",
                                   "BridgeInfo2": "槽式桥架200*100,0*0,4.0,无,0.4"})
        script = (draw([(0, 0), (10000, 0), (1340, 5000)])
                  + draw([(20000, 0), (25000, 0), (25000, 0), (25000, 5000)]))
        result = run(script, modules=modules(app), drawing=str(PLAN), save="out.dxf", workdir=app / "Sys18")
        zero = "DrawBridge: the tier of row 2 was not drawn: its width or height is not above 0"
        refused(self, result, zero, "DrawBridge: no elbow was made: ", zero)
        self.assertIn("桥架转角过急(两段夹角30.0度), 弯通无法连接, 桥架保持不变.", result.out)
        self.assertEqual(result.out.count("第2行桥架的宽高为0*0, 不能绘制, 已跳过."), 2)
        runs = runs_of(result.path("out.dxf"))
        self.assertEqual(len(runs), 4, "one tier, two segments per chain")
        for r in runs:
            self.assertEqual((r["width"], r["start"][2], r["end"][2]), (200.0, 3000.0, 3000.0))
            self.assertGreater(math.dist(r["start"][:2], r["end"][:2]), 4000.0)
        sharp = [tuple(tuple(round(v, 6) + 0.0 for v in p[:2]) for p in (r["start"], r["end"])) for r in runs
                 if r["start"][0] < 15000]
        self.assertEqual(sorted(sharp), [((0.0, 0.0), (10000.0, 0.0)), ((10000.0, 0.0), (1340.0, 5000.0))],
                         "the runs of the turn the elbow cannot make stay whole")
        found = list(fittings(result.path("out.dxf"))[0].values())
        self.assertEqual([(f["class"], round(f["center"][0]), round(f["center"][1])) for f in found],
                         [("OstrelElbow", 25000, 0)], "the double click leaves the turn its elbow")


class RefusalsAndSettingsTest(unittest.TestCase):
    def test_invalid_rows_drop_the_point(self):
        app = app_copy()
        cases = [("grid 247 edit 1,2 = .5\n", "标高数据无效!"), ("grid 247 edit 1,4 = x\n", "占积率数据无效!")]
        # Each run its own file: --save replaces no earlier run's.
        for n, (edit, message) in enumerate(cases):
            set_ini(app, "BridgeDlg", one_row())
            script = "DrawBridge\n[dialog 236]\n%s[end]\n1000,8400\n[message] press ok\n\n" % edit
            result = run(script, modules=modules(app), drawing=str(PLAN), save=f"out{n}.dxf", workdir=app / "Sys18")
            ok(self, result)
            self.assertIn(message, result.err)
            self.assertEqual(runs_of(result.path(f"out{n}.dxf")), [])
        set_ini(app, "BridgeDlg", one_row(size="200.5*50"))
        result = run("DrawBridge\n1000,8400\n[message] press ok\n\n", modules=modules(app), drawing=str(PLAN),
                     save="size.dxf", workdir=app / "Sys18")
        ok(self, result)
        self.assertIn("宽高必须是200*50的形式.", result.err)
        self.assertEqual(runs_of(result.path("size.dxf")), [])
        # No row at all: the message, and the start point is asked again.
        set_ini(app, "BridgeDlg", one_row())
        result = run("DrawBridge\n[dialog 236]\npress 373\n[end]\n1000,8400\n\n", modules=modules(app),
                     drawing=str(PLAN), save="no-row.dxf", workdir=app / "Sys18")
        ok(self, result)
        self.assertEqual(result.out.count("输入起点"), 2)
        self.assertIn("没有可绘制的桥架层.", result.out)

    def test_metres_whose_millimetres_no_drawing_holds_are_refused(self):
        """The tier spacing (371) is typed in metres, which the trays hold in
        millimetres: 1e99 (1e102 of them) is refused as nan is, and the tier
        added takes the spacing typed before. A row whose elevation is such a
        number (the settings of a build that took it) is refused with the
        rows the dialog refuses. What is drawn, the drawing holds: it saves."""
        app = app_copy()
        set_ini(app, "BridgeDlg", one_row())
        dialog = "set 371 = 1.5\n[refused] set 371 = 1e99\npress 372\n" + options()
        result = run(draw([(1000, Y), (3000, Y)], dialog), modules=modules(app), drawing=str(PLAN),
                     save="spacing.dxf", workdir=app / "Sys18")
        self.assertEqual(result.code, 0, result.err[-3000:])
        self.assertRegex(result.err, r"set 371 = 1e99: dialog 236: box 371 \(.*\) takes a number: 请输入一个数字。")
        self.assertEqual(sorted(r["start"][2] for r in runs_of(result.path("spacing.dxf"))), [3000.0, 4500.0])
        set_ini(app, "BridgeDlg", one_row(elevation="1" + "0" * 99))
        result = run("DrawBridge\n1000,8400\n[message] press ok\n\n", modules=modules(app), drawing=str(PLAN),
                     save="elevation.dxf", workdir=app / "Sys18")
        ok(self, result)
        self.assertIn("标高数据无效!", result.err)
        self.assertEqual(runs_of(result.path("elevation.dxf")), [])

    def test_dialog_settings_round_trip(self):
        app = app_copy()
        set_ini(app, "BridgeDlg", one_row())
        dialog = ("grid 247 edit 1,0 = 盘式桥架300*100\ngrid 247 edit 1,3 = 有\nset 371 = 1.5\npress 372\n"
                  + options(hor=2, hor_offset=50, ver=1, ver_offset=20, auto=True))
        result = run(draw([(1000, Y), (3000, Y)], dialog), modules=modules(app), drawing=str(PLAN),
                     workdir=app / "Sys18")
        ok(self, result)
        saved = ini_sections(app)["BridgeDlg"]
        self.assertEqual(saved["BridgeCount"], "2")
        self.assertEqual(saved["BridgeInfo1"], "盘式桥架300*100,300*100,3.0,有,0.4")
        self.assertEqual(saved["BridgeInfo2"], "槽式桥架100*50,100*50,4.5,无,0.4")
        self.assertEqual((saved["HorAlignment"], saved["HorOffset"], saved["VerAlignment"], saved["VerOffset"],
                          saved["Spacing"], saved["AutoAddLink"]), ("2", "50.00", "1", "20.00", "1.50", "1"))
        check = ("DrawBridge\n[dialog 236]\nexpect 247 1,0 = 盘式桥架300*100\nexpect 247 2,2 = 4.5\n"
                 "expect 377 = 右\nexpect 378 = 50\nexpect 381 = 中心\n[end]\n\n")
        result = run(check, modules=modules(app), drawing=str(PLAN), workdir=app / "Sys18")
        ok(self, result)

    def test_option_settings_round_trip_and_refusals(self):
        app = app_copy()
        fresh = ("BridgeOption\n[dialog 245]\nexpect 398 = 内侧倒角\nexpect 400 = 2000\nexpect 402 = 0\n"
                 "expect 375 = 0.5\nset 375 = 150\npress ok\n")
        result = run(fresh + "[message] press ok\npress cancel\n[end]\n", modules=modules(app),
                     drawing=str(PLAN), workdir=app / "Sys18")
        ok(self, result)
        self.assertNotIn("BridgeOptionDlg", ini_sections(app))
        change = ("BridgeOption\n[dialog 245]\nselect 398 = 内外圆角\ncheck 399 on\nset 400 = 1500\ncheck 401 on\n"
                  "set 402 = 0.3\nset 375 = 0.25\nselect 557 = 3\ncheck 688 on\npress ok\n[end]\n")
        ok(self, run(change, modules=modules(app), drawing=str(PLAN), workdir=app / "Sys18"))
        self.assertEqual(ini_sections(app)["BridgeOptionDlg"], {
            "CornerStyle": "3", "ShowSegLine": "1", "SegLength": "1500.00", "ShowCenterLine": "1",
            "LineWidth": "0.30", "CenterLineWidth": "0.25", "CenterLineColorIndex": "3", "bDrawCap": "1"})
        check = ("BridgeOption\n[dialog 245]\nexpect 398 = 内外圆角\nexpect 400 = 1500\nexpect 375 = 0.25\n"
                 "press cancel\n[end]\n")
        ok(self, run(check, modules=modules(app), drawing=str(PLAN), workdir=app / "Sys18"))


@unittest.skipUnless(SCALE_PROBE, "the drawing-scale probe module is not built")
class PictureTest(unittest.TestCase):
    """Trays at 1:1 in a new drawing, so that they fill the picture."""

    def test_png_and_pdf_show_trays_with_fittings(self):
        app = app_copy()
        set_ini(app, "BridgeDlg", {"BridgeCount": 1, "AutoAddLink": 1, "HorAlignment": 1,
                                   "BridgeInfo1": "槽式桥架300*100,300*100,0.0,无,0.4"})
        script = ("DWGSCALESET\n1\n1\n"
                  + draw([(0, 0), (6000, 0), (6000, 5000)])
                  + draw([(3000, -2500), (3000, 2500)])
                  + draw([(6000, 2500), (9000, 2500)]))
        PICTURES.mkdir(parents=True, exist_ok=True)
        for name in ("plan_trays.png", "plan_trays.pdf"):
            # Each run its own drawing: --save replaces no earlier run's.
            result = run(script, modules=modules(app, SCALE_PROBE), save=f"{name}.dxf", render=name,
                         workdir=app / "Sys18")
            ok(self, result)
            shutil.copy(result.path(name), PICTURES / name)
        kinds = sorted(f["class"] for f in fittings(result.path(f"{name}.dxf"))[0].values())
        self.assertEqual(kinds, ["OstrelCross", "OstrelElbow", "OstrelTee"])
        colours = png_colours(PICTURES / "plan_trays.png")
        background = colours.most_common(1)[0][0]
        drawn = sum(n for colour, n in colours.items() if colour != background)
        self.assertGreater(drawn, 2000)
        pdf = (PICTURES / "plan_trays.pdf").read_bytes()
        self.assertTrue(pdf.startswith(b"%PDF"))
        if shutil.which("pdftoppm"):
            out = PICTURES / "plan_trays_pdf"
            subprocess.run(["pdftoppm", "-png", "-r", "50", "-singlefile", str(PICTURES / "plan_trays.pdf"),
                            str(out)], check=True, timeout=120)
            page = png_colours(str(out) + ".png")
            paper = page.most_common(1)[0][0]
            self.assertGreater(sum(n for colour, n in page.items() if colour != paper), 500)


class PlaneFittingCommandsTest(unittest.TestCase):
    """AddPlaneElbow, AddPlaneTee and AddPlaneCross on trays drawn without
    automatic fittings, each on the trays inside a window."""

    def test_commands_join_the_selected_trays(self):
        app = app_copy()
        set_ini(app, "BridgeDlg", dict(one_row(), AutoAddLink=0))
        script = (draw([(1000, Y), (5000, Y), (5000, 11000)])
                  + draw([(8000, 6000), (8000, 11000)]) + draw([(6000, Y), (8000, Y)])
                  + draw([(12000, 6000), (12000, 11000)]) + draw([(10000, Y), (14000, Y)])
                  + "AddPlaneElbow\nw 0,0 6000,12000\n\n"
                  + "AddPlaneTee\nw 5500,5000 9000,12000\n\n"
                  + "AddPlaneCross\nw 9500,5000 15000,12000\n\n"
                  + "AddPlaneTee\nw 0,0 9000,12000\n\n[refused] [message] press ok\n")
        result = run(script, modules=modules(app), drawing=str(PLAN), save="out.dxf", workdir=app / "Sys18")
        ok(self, result)
        self.assertIn("请选择标高相同的两段线槽", result.out)
        self.assertIn("选择线槽", result.out)
        self.assertIn("线槽个数不匹配，无法生成三通", result.err)
        kinds = sorted(f["class"] for f in fittings(result.path("out.dxf"))[0].values())
        self.assertEqual(kinds, ["OstrelCross", "OstrelElbow", "OstrelTee"])
        self.assertEqual(len(bridges(result.path("out.dxf"))[0]), 2 + 3 + 4)


class DemoTraysTest(unittest.TestCase):
    """The demo script, in a copy of the application folder: tray runs with
    elbows and tees on the sample plan."""

    def test_demo_draws_trays_with_elbows_and_tees(self):
        app = app_copy()
        out = app / "demo"
        out.mkdir()
        completed = subprocess.run([CADHOST, "--script", str(SOURCE_DIR / "samples" / "demo.scr"), "--save",
                                    str(out / "demo.dxf")], cwd=app / "Sys18", capture_output=True, timeout=300)
        self.assertEqual(completed.returncode, 0, completed.stderr.decode("utf-8", "replace")[-2000:])
        self.assertNotIn("ui: error", completed.stderr.decode("utf-8", "replace"))
        runs = bridges(out / "demo.dxf")[0].values()
        self.assertEqual(sorted({r["start"][2] for r in runs}), [3000.0, 3500.0])
        kinds = [f["class"] for f in fittings(out / "demo.dxf")[0].values()]
        self.assertEqual(kinds.count("OstrelElbow"), 2)
        self.assertEqual(kinds.count("OstrelTee"), 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
