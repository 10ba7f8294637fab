"""Pipes on the sample plan: smoke detectors and a tray run placed by
script, then pipes drawn with the pipe toolbar (plane and free mode),
devices joined in series, smartly (straight and along the four routes) and
to the tray and a line, lines and polylines turned into pipes, pipes edited
by EditPipe and by a double click; the drawing saved, read by ezdxf,
reopened and listed, and rendered."""

import os
import pathlib
import re
import shutil
import unittest

from ezdxf.lldxf.encoding import decode_dxf_unicode

from e2e_support import png_colours, read_dxf
from test_plan_annot import dxf_groups
from test_guide_typed import TypingTerminal
from test_plan_devices import STAGED, copy_app, run

LIST_PIPES = "LIST\nall\n\n"

# Devices: a row in the south offices for the series join, a pair offset
# and a pair level for the smart joins, three in the north offices for the
# tray and the line, two in the stair hall for PlanePipe.
SERIES = [(3600, 4000), (10800, 4000), (18000, 4000)]
SMART = [(25200, 4000), (32400, 2500), (39600, 2500)]
NORTH = [(25200, 13200), (32400, 13200), (39600, 13200)]
STAIRS = [(1500, 12000), (5500, 12000)]

SCRIPT = "open\n../Samples/office/1F.dxf\n" + (
    "InsertDevice\n[dialog 242]\ntree 472 select 所有分类/火灾自动报警系统/火灾探测器/感烟探测器\n"
    "click 1024\npress ok\n[end]\n"
    + "".join("%d,%d\n" % p for p in SERIES + SMART + NORTH + STAIRS) + "\n"
    # One tray run along the corridor, 2.7 m high, and a line east of it.
    "DrawBridge\n[dialog 236]\ncheck 380 off\n[end]\n1000,8400\n42000,8400\n\n"
    "LINE\n42500,10000\n42500,16000\n\n"
    # The toolbar: a type and an elevation typed after it; three points.
    "PlanePipe\n[dialog 258]\nselect 446 = 紧定式钢导管\nset 217 = 2.8\n[end]\n"
    "1500,12000\n5500,12000\n5500,14000\n\n"
    "FreePipe\n[dialog 258]\nselect 446 = 阻燃PVC管\n[end]\n1500,1000\n5500,1000\n\n"
    # A chain of three, then the four routes and a straight smart join.
    "SeriesJoinDevice\n3600,4000\n10800,4000\n18000,4000\n\n"
    "SmartJoinDevice\n25200,4000\n32400,2500\n\n"
    "SmartJoinDevice\n25200,4000\n32400,2500\n0,0\n\n"
    "SmartJoinDevice\n32400,2500\n25200,4000\n0,0\n0,0\n\n"
    "SmartJoinDevice\n25200,4000\n32400,2500\n0,0\n0,0\n0,0\n\n"
    "SmartJoinDevice\n32400,2500\n39600,2500\n"
    # The north devices to the tray and the line, twice.
    "JoinDeviceToBridgeAndCurve\nw 24000,12000 41000,14500\n\n20000,8400\n42500,12000\n\n"
    "JoinDeviceToBridgeAndCurve\nw 24000,12000 41000,14500\n\n20000,8400\n42500,12000\n\n"
    # A closed rectangle and an open polyline of four vertices to pipes.
    "PLINE\n8000,14000\n13000,14000\n13000,16000\n8000,16000\nC\n"
    "PLINE\n14800,14000\n17500,14000\n17500,16000\n14800,16000\n\n"
    "LineToPipe\nw 7900,13900 13100,16100\nw 14700,13900 17600,16100\n\n"
    # The free pipe edited: two of it, its values from the database.
    "EditPipe\nc 3000,900 4000,1100\n\n[dialog 274]\nexpect 217 = -0.1\nclick 678\n"
    "[dialog 338]\nlist 679 select 新设焊接钢管\nclick ok\n[end]\nexpect 217 = 3\nset 491 = 2\nclick ok\n[end]\n"
    "zoom\ne\n")


def listed_pipes(listing):
    """(handle, type, material, elevation, count, start, end) of each listed pipe."""
    pipes = []
    for block in listing.split("OstrelCablePath")[1:]:
        handle = re.search(r"Handle = (\w+)", block)
        kind = re.search(r"类型: (.*)", block)
        if not handle or not kind:
            continue
        ends = re.search(r"起点:\(([-\d.]+),([-\d.]+)\), 终点:\(([-\d.]+),([-\d.]+)\)", block)
        pipes.append({
            "handle": handle.group(1), "type": kind.group(1).strip(),
            "material": re.search(r"工程名称:(.*)", block).group(1).strip(),
            "elevation": float(re.search(r"标高:([-\d.]+)", block).group(1)),
            "count": int(re.search(r"防护管根数:(\d+)", block).group(1)),
            "start": (float(ends.group(1)), float(ends.group(2))), "end": (float(ends.group(3)), float(ends.group(4))),
        })
    return pipes


def listed_specs(listing):
    """规格 of each listed pipe."""
    return [m.group(1).strip() for block in listing.split("OstrelCablePath")[1:]
            for m in [re.search(r"规格:(.*)", block)] if m]


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class PipeTypeChoicesTest(unittest.TestCase):
    """What the person chooses for the next conduit: the row made current
    among rows of one name, and a typed elevation that is no number."""

    def test_the_row_made_current_is_the_next_joins_type(self):
        # 焊接钢管 has three rows, SC20, SC25 and SC32: the second is made current.
        app = copy_app()
        code, out, err = run(app, "open\n../Samples/office/1F.dxf\n" + (
            "InsertDevice\n[dialog 242]\ntree 472 select 所有分类/火灾自动报警系统/火灾探测器/感烟探测器\n"
            "click 1024\npress ok\n[end]\n25200,13200\n\n"
            "DrawBridge\n[dialog 236]\ncheck 380 off\n[end]\n20000,8400\n30000,8400\n\n"
            "ManagePipe\n[dialog 269]\ngrid 247 select 2,1\npress 374\nexpect 563 = 焊接钢管(SC25)\npress cancel\n[end]\n"
            "ManagePipe\n[dialog 269]\nexpect 563 = 焊接钢管(SC25)\npress cancel\n[end]\n"
            "JoinDeviceToBridgeAndCurve\nw 24000,12000 26500,14500\n\n25000,8400\n\n" + LIST_PIPES))
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        self.assertEqual(listed_specs(out), ["SC25"], out[-3000:])
        settings = (app / "OstrelWeakCurrent.ini").read_bytes().decode("gbk")
        self.assertIn("currentPipe=焊接钢管\r\n", settings)
        self.assertIn("currentPipeId=2\r\n", settings)

    def test_a_typed_elevation_that_is_no_number_is_refused_at_once(self):
        """The refusal fails the run, unless the script says it expects it."""
        for mark, code, said in [("", 1, "ui: error: "), ("[refused] ", 0, "ui: refused as expected: ")]:
            with self.subTest(mark=mark):
                self.refuses_the_elevation(mark, code, said)

    def refuses_the_elevation(self, mark, code, said):
        app = copy_app()
        done, out, err = run(app, "open\n../Samples/office/1F.dxf\n"
                             f"FreePipe\n[dialog 258]\nselect 446 = 阻燃PVC管\nset 217 = 2.8\n{mark}set 217 = abc\n[end]\n"
                             "1500,1000\n5500,1000\n3000,3000\n\n" + LIST_PIPES)
        self.assertEqual(done, code, err)
        self.assertRegex(err, said + r"line \d+: set 217 = abc: dialog 258: box 217 \(标高\(m\)\) takes a number: "
                                     "请输入一个数字。")
        self.assertNotIn("message box", err, "no box waits for the second point")
        pipes = listed_pipes(out)
        self.assertEqual(len(pipes), 1, out[-3000:])
        self.assertAlmostEqual(pipes[0]["elevation"], 2800.0, places=3)

    def test_typed_at_the_terminal_metres_no_drawing_holds_are_refused(self):
        """At the terminal the elevation box refuses 1e99 metres as a script
        does, saying why; the pipe keeps the elevation typed before, and the
        drawing saves."""
        app = copy_app()
        typed = ("open\n../Samples/office/1F.dxf\nFreePipe\n[dialog 258]\nselect 446 = 阻燃PVC管\nset 217 = 2.8\n"
                 "set 217 = 1e99\n[end]\n1500,1000\n5500,1000\n\n" + LIST_PIPES + "qsave")
        errors = app.parent / "typed.err"
        terminal = TypingTerminal(app / "Sys18", [], errors)
        try:
            terminal.type_lines(typed.split("\n"))
            shown = terminal.finish()
        finally:
            terminal.close()
        said = shown + errors.read_text(encoding="utf-8", errors="replace")
        self.assertIn("set 217 = 1e99: box 217 (标高(m)) takes a number: 请输入一个数字。", said)
        self.assertEqual([p["elevation"] for p in listed_pipes(shown)], [2800.0], said[-3000:])
        self.assertNotIn("annot save", said)

    def test_a_number_no_drawing_holds_is_neither_taken_nor_remembered(self):
        """Typed into the elevation box, nan, inf and 1e200 are refused as abc
        is, and so is 1e99: metres, which the pipe holds as 1e102 of the
        drawing's millimetres. The pipe keeps the elevation typed before;
        remembered in the settings file (by hand, or by an earlier build),
        such a value is not used: the box starts from its default, 0. Either
        way the drawing saves."""
        pipe = "1500,1000\n5500,1000\n\n"
        for text in ("nan", "inf", "-inf", "1e200", "1e99"):
            with self.subTest(f"typed {text}"):
                app = copy_app()
                _, out, err = run(app, "open\n../Samples/office/1F.dxf\nFreePipe\n[dialog 258]\n"
                                  f"select 446 = 阻燃PVC管\nset 217 = 2.8\nset 217 = {text}\n[end]\n{pipe}"
                                  + LIST_PIPES + "qsave\n")
                self.assertIn(f"set 217 = {text}: dialog 258: box 217 (标高(m)) takes a number: 请输入一个数字。", err)
                self.assertEqual([p["elevation"] for p in listed_pipes(out)], [2800.0], out[-3000:])
                self.assertNotIn("annot save", out + err)
                self.assertIn("elevation=2.80\r\n", (app / "OstrelWeakCurrent.ini").read_bytes().decode("gbk"))
            with self.subTest(f"remembered {text}"):
                settings = app / "OstrelWeakCurrent.ini"
                settings.write_bytes(settings.read_bytes().replace(b"elevation=2.80\r\n",
                                                                   f"elevation={text}\r\n".encode("gbk")))
                _, out, err = run(app, f"open\n../Samples/office/1F.dxf\nFreePipe\n{pipe}" + LIST_PIPES + "qsave\n")
                # Beside the pipe saved by the run before.
                self.assertEqual(sorted(p["elevation"] for p in listed_pipes(out)), [0.0, 2800.0], out[-3000:])
                self.assertNotIn("annot save", out + err)


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class PlanPipesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        out = cls.app.parent
        cls.code, cls.out, cls.err = run(cls.app, SCRIPT, "--save", out / "pipes.dxf", "--render", out / "pipes.png")
        cls.saved = out / "pipes.dxf"
        cls.picture = out / "pipes.png"
        cls.list_code, cls.listing, _ = run(cls.app, f"open\n{cls.saved}\n" + LIST_PIPES)
        cls.pipes = listed_pipes(cls.listing)

    def test_the_script_runs_through(self):
        self.assertEqual(self.code, 0, self.err)
        self.assertNotIn("ui: error", self.err)
        self.assertNotIn("Unknown command", self.out)
        self.assertEqual(self.out.count("添加1个前端设备."), 3)
        self.assertEqual(self.out.count("单击左键以切换连接方式:"), 1 + 2 + 3 + 4)
        # The second join finds the three north devices joined.
        self.assertEqual(self.out.count("位置的设备已经连接过了!"), 3)
        self.assertIn("(X:25200.00, Y:13200.00)位置的设备已经连接过了!", self.out)

    def test_pipes_by_kind_and_type_data(self):
        self.assertEqual(self.list_code, 0)
        by_type = {}
        for pipe in self.pipes:
            by_type.setdefault(pipe["type"], []).append(pipe)
        # PlanePipe, FreePipe, 2 series, 5 smart, 3 joins, 6 converted.
        self.assertEqual(len(self.pipes), 1 + 1 + 2 + 5 + 3 + 6)
        plane = by_type["紧定式钢导管"]
        self.assertEqual(len(plane), 1)
        self.assertAlmostEqual(plane[0]["elevation"], 2800.0, places=3)  # 2.8 m, information scale 1
        self.assertEqual(len(by_type[""]), 6, "converted lines have no type")
        # The joins take the type last drawn ([PlaneLeadCmd] pipeName).
        self.assertEqual(len(by_type["阻燃PVC管"]), 1 + 2 + 5 + 3)
        edited = [p for p in by_type["阻燃PVC管"] if p["material"] == "新设焊接钢管"]
        self.assertEqual(len(edited), 1)
        self.assertEqual(edited[0]["count"], 2)
        self.assertAlmostEqual(edited[0]["elevation"], 3000.0, places=3)

    def test_plane_pipe_ends_on_the_devices_and_free_pipe_where_picked(self):
        plane = next(p for p in self.pipes if p["type"] == "紧定式钢导管")
        self.assertNotEqual(plane["start"], (1500.0, 12000.0), "moved onto the first detector's outline")
        free = next(p for p in self.pipes if p["type"] == "阻燃PVC管")
        self.assertEqual((free["start"], free["end"]), ((1500.0, 1000.0), (5500.0, 1000.0)))

    def test_joined_pipes_end_on_tray_and_line(self):
        ends = [p["end"] for p in self.pipes]
        # Two north devices reach the tray's northern edge, one the line.
        self.assertEqual(sum(1 for x, y in ends if abs(x - 42500) < 1e-6 and abs(y - 13200) < 1e-6), 1)
        tray_ends = [(x, y) for x, y in ends if x in (25200.0, 32400.0) and 8400 < y < 9000]
        self.assertEqual(len(tray_ends), 2)

    def test_ezdxf_reads_pipes_with_their_type_data(self):
        doc = read_dxf(self.saved)
        self.assertEqual(len(doc.modelspace().query("OSTRELCABLEPATH")), len(self.pipes))
        groups = dxf_groups(self.saved, "OSTRELCABLEPATH")
        layers = {v for fields in groups for c, v in fields if c == "8"}
        self.assertTrue({"防护导线-紧定式钢导管", "防护导线-阻燃PVC管"} <= layers)
        texts = [[decode_dxf_unicode(v) for c, v in fields if c == "1"] for fields in groups]
        plane = next(t for t in texts if "紧定式钢导管" in t)
        self.assertTrue({"新设紧定式钢导管", "JDG20", "m", "[数量]*1.05"} <= set(plane), plane)

    def test_double_click_edits_a_pipe(self):
        handle = next(p for p in self.pipes if p["type"] == "紧定式钢导管")["handle"]
        edited = self.app.parent / "clicked.dxf"
        code, out, err = run(self.app, f"open\n{self.saved}\ndblclick #{handle}\n[dialog 274]\nexpect 217 = 2.8\n"
                                       f"set 491 = 4\nset 441 = 双击修改\nclick ok\n[end]\n", "--save", edited)
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        _, listing, _ = run(self.app, f"open\n{edited}\n" + LIST_PIPES)
        pipe = next(p for p in listed_pipes(listing) if p["handle"] == handle)
        self.assertEqual(pipe["count"], 4)
        self.assertIn("备注:双击修改", listing)

    def test_the_picture_shows_the_wired_plan(self):
        self.assertTrue(self.picture.exists())
        pictures = pathlib.Path(os.environ.get("WCS_BINARY_DIR", self.app.parent)) / "pictures"
        pictures.mkdir(parents=True, exist_ok=True)
        shutil.copy(self.picture, pictures / "plan_pipes.png")
        self.assertGreater(len(png_colours(self.picture)), 3)


# A camera joined to the tray it stands on: its conduit runs from the
# camera's centre to the tray's edge, 5 cm, wholly inside the camera's
# symbol. Picked below the centre (as the guide picks its cameras), the
# camera is what LIST lists and what MOVE moves.
CAMERA_ON_THE_TRAY = "open\n../Samples/office/1F.dxf\n" + (
    "InsertDevice\n[dialog 242]\ntree 472 select 所有分类/视频监控系统/前端设备\ncheck 675 off\nclick 1025\n"
    "expect 368 = 网络半球摄像机\nset 565 = 1\npress ok\n[end]\n5000,8400\n\n"
    "DrawBridge\n[dialog 236]\ncheck 380 off\n[end]\n1000,8400\n12000,8400\n\n"
    "JoinDeviceToBridgeAndCurve\n5000,8290\n\n8000,8400\n\n"
    "LIST\nc 4999,8360 5001,8390\n\n"
    "LIST\n5000,8290\n\n"
    "MOVE\n5000,8290\n\n0,0\n0,1000\n"
    "LIST\nc 4990,9290 5010,9310\n\n")


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class DeviceOverItsShortConduitTest(unittest.TestCase):
    def test_a_pick_inside_the_symbol_takes_the_device_not_its_conduit(self):
        code, out, err = run(copy_app(), CAMERA_ON_THE_TRAY)
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        around, listed, moved = out.split("Command: LIST")[1:]
        conduit = re.search(r"起点:\(5000\.0000,8400\.0000\), 终点:\(5000\.0000,([\d.]+)\)", around)
        self.assertIsNotNone(conduit, "the camera's conduit starts at its centre")
        self.assertLess(8400 - float(conduit.group(1)), 100, "a conduit shorter than the symbol is high")
        listed = listed.split("Command:")[0]
        self.assertIn("1 found", listed)
        self.assertIn("OstrelRDDevice", listed)
        self.assertNotIn("OstrelCablePath", listed)
        self.assertIn("图块部分:位置5000.000000,9400.000000", moved, "MOVE moved the camera")


if __name__ == "__main__":
    unittest.main()
