"""Devices on the sample plan: the sample script of samples/ run from a copy of
the application folder (single, line, arc and array placement, an appended
and an edited device, alignment, display styles, the spreadsheet list and
the six searches), the drawing saved, read by ezdxf, reopened and listed,
and rendered; then the picker, the layout dialogs and the drags on their
own, with the cases that place nothing."""

import os
import pathlib
import re
import shutil
import sqlite3
import subprocess
import sys
import unittest

from e2e_support import SOURCE_DIR, png_colours, read_dxf
from e2e_support import copy_app as scratch_app_copy

APP = pathlib.Path(os.environ.get("WCS_APP_DIR", "app"))
SAMPLE = SOURCE_DIR / "samples" / "plan-devices.scr"
LIST_ALL = "LIST\nall\n\n"
PLAN_MODULE = "OstrelWeakCurrentPlane_x64.so"
STAGED = (APP / "Sys18" / "acad.rx").exists() and PLAN_MODULE in (APP / "Sys18" / "acad.rx").read_text(encoding="utf-8")


def copy_app():
    """A scratch application folder: the settings the dialogs write stay in it."""
    app = scratch_app_copy("cadhost-devices-")
    shutil.copy(SOURCE_DIR / "samples" / "plan-devices.xlsx", app / "Samples" / "office")
    return app


def run(app, script, *args):
    release = app / "Sys18"
    (release / "run.scr").write_text(script, encoding="utf-8")
    completed = subprocess.run([str(release / "cadhost"), "--script", "run.scr", *map(str, args)], cwd=release,
                               capture_output=True, timeout=300)
    return completed.returncode, completed.stdout.decode("utf-8"), completed.stderr.decode("utf-8", "replace")


def ini(app):
    path = app / "OstrelWeakCurrent.ini"
    return path.read_bytes().decode("gbk") if path.exists() else ""


def listed_devices(listing):
    """(handle, position, scale, rotation, records) of every listed device entity."""
    devices = []
    for block in listing.split("OstrelRDDevice  Layer")[1:]:
        handle = re.search(r"Handle = (\w+)", block).group(1)
        place = re.search(r"位置([-\d.]+),([-\d.]+), 比例([-\d.]+), 转角:([-\d.]+)", block)
        devices.append((handle, (float(place.group(1)), float(place.group(2))), float(place.group(3)),
                        float(place.group(4)), block))
    return devices


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class SamplePlanTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        out = cls.app.parent
        cls.code, cls.out, cls.err = run(cls.app, SAMPLE.read_text(encoding="utf-8"), "--save", out / "devices.dxf",
                                         "--render", out / "devices.png")
        cls.saved = out / "devices.dxf"
        cls.picture = out / "devices.png"
        # The saved drawing reopened and listed.
        cls.list_code, cls.listing, _ = run(cls.app, f"open\n{cls.saved}\n" + LIST_ALL)
        cls.devices = listed_devices(cls.listing)

    def test_the_script_runs_through(self):
        self.assertEqual(self.code, 0, self.err)
        self.assertNotIn("ui: error", self.err)
        self.assertNotIn("Unknown command", self.out)
        for text in ("成功追加设备信息.", "设备信息已更新", "未找到设备不存在的设备.",
                     "当前图形中找到一个要求的设备,已定位!", "当前图形中没有找到要求的设备."):
            self.assertIn(text, self.out)
        # By number (the list's YG-01, searched as yg-01) and the overlapping
        # pair of cameras find one each; the rest open the result list.
        self.assertEqual(self.out.count("当前图形中找到一个要求的设备,已定位!"), 2)
        self.assertIn('dialog 201 (CResultLocateDlg) "结果" opened', self.err)

    def test_ezdxf_reads_every_device_and_wire(self):
        msp = read_dxf(self.saved).modelspace()
        kinds = [e.dxftype() for e in msp]
        # 4 cameras, 5 detectors, 3 speakers, 6 outlets, 3 listed devices.
        self.assertEqual(kinds.count("OSTRELRDDEVICE"), 21)
        # 4 wires along the line, 2 along the arc; none for the array.
        self.assertEqual(kinds.count("OSTRELCABLEPATH"), 6)
        names = {e.dxf.text for e in msp.query("TEXT")}
        self.assertTrue({"点型光电感烟火灾探测器", "网络半球摄像机", "吸顶式扬声器(3W)"} <= names)

    def test_reopened_devices_keep_record_position_scale_and_rotation(self):
        self.assertEqual(self.list_code, 0)
        self.assertEqual(len(self.devices), 21)
        by_place = {}
        for handle, place, scale, rotation, block in self.devices:
            by_place.setdefault((round(place[0], 3), round(place[1], 3)), []).append((scale, rotation, block))
        cases = [
            # camera turned once by R, the next keeping the turn, D then X
            ((5000, 8400), 1.0, 1.570796, "网络半球摄像机"),
            ((21600, 8400), 1.0, 1.570796, "网络半球摄像机"),
            # the line's devices at 1/2 spacing, turned with the line (0)
            ((4720, 12000), 1.0, 0.0, "点型光电感烟火灾探测器"),
            ((12160, 12000), 1.0, 0.0, "点型光电感烟火灾探测器"),
            # the arc's devices counter-clockwise from its end, turned with
            # it; then aligned 1500 below the first detector
            ((20000, 10500), 1.0, 4.712389, "吸顶式扬声器"),
            ((17500, 10500), 1.0, 0.0, "吸顶式扬声器"),
            ((15000, 10500), 1.0, 1.570796, "吸顶式扬声器"),
            # the array's first corner, rows at 30 degrees
            ((22000, 1500), 1.0, 0.523599, "信息插座"),
        ]
        for place, scale, rotation, name in cases:
            with self.subTest(place=place):
                self.assertTrue(place in by_place, place)
                found = by_place[place][0]
                self.assertAlmostEqual(found[0], scale, places=5)
                self.assertAlmostEqual(found[1] % 6.283185, rotation % 6.283185, places=5)
                self.assertIn(name, found[2])
        # Two cameras on one point, the overlapping pair.
        self.assertEqual(len(by_place[(38000, 8400)]), 2)

    def test_appended_and_edited_records(self):
        block = next(b for _, place, _, _, b in self.devices if place == (2240.0, 12000.0))
        self.assertIn("设备数量:2", block)
        self.assertIn("RoomDeviceSequence:2", block)
        self.assertIn("规格:400万像素 2.8mm", block)
        self.assertIn("显示编号文字:True", block)
        self.assertIn("文字高度:250.00", block)

    def test_listed_devices_carry_their_number_texts(self):
        numbered = [b for *_, b in self.devices if "编号:YG-01" in b or "编号:SX-01" in b or "编号:GB-01" in b]
        self.assertEqual(len(numbered), 3)

    def test_the_picture_shows_devices_wires_and_coverage(self):
        self.assertTrue(self.picture.exists())
        # For a person to look at: the devices, their wires and the number
        # texts of the listed devices on the plan.
        pictures = pathlib.Path(os.environ.get("WCS_BINARY_DIR", self.app.parent)) / "pictures"
        pictures.mkdir(parents=True, exist_ok=True)
        shutil.copy(self.picture, pictures / "plan_devices.png")
        colours = png_colours(self.picture)
        # The coverage circles of the cameras are green, the devices and
        # their number texts drawn in their layers' colours over the plan.
        green = sum(n for c, n in colours.items() if (c >> 8) & 255 > 150 and c >> 16 < 120 and c & 255 < 120)
        self.assertGreater(green, 1500)


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class PlacementCasesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()

    def place(self, body, listing=True, app=None):
        script = "open\n../Samples/office/1F.dxf\n" + body + (LIST_ALL if listing else "")
        code, out, err = run(app or self.app, script)
        self.assertEqual(code, 0, err)
        return out, err, listed_devices(out)

    def test_too_small_a_spacing_places_nothing(self):
        out, err, devices = self.place(
            "InsertByLine\n[dialog 242]\ntree 472 select 所有分类/火灾自动报警系统/火灾探测器/感烟探测器\n"
            "click 1024\npress ok\n[end]\n[dialog 276]\ncheck 529 on\nset 525 = 0.5\ncheck 530 on\npress ok\n[end]\n"
            "0,0\nhover 1000,0\n[refused] 1000,0\n")
        self.assertIn("间距过小, 布置数量不能超过1000.", out)
        self.assertEqual(devices, [])

    def test_three_points_on_a_line_make_no_arc(self):
        out, err, devices = self.place(
            "InsertByArc\n[dialog 242]\ntree 472 select 所有分类/广播系统/扬声器\nclick 1024\npress ok\n[end]\n"
            "[dialog 276]\ncheck 528 on\nset 430 = 3\npress ok\n[end]\n0,0\n1000,0\n[refused] 500,0\n")
        self.assertIn("三点位于同一直线上, 不能确定圆弧, 未布置设备.", out)
        self.assertEqual(devices, [])

    def test_escape_in_the_drag_places_nothing(self):
        out, err, devices = self.place(
            "InsertByRect\n[dialog 242]\ntree 472 select 所有分类/综合布线系统/信息点\nclick 1024\npress ok\n[end]\n"
            "[dialog 275]\npress ok\n[end]\n0,0\nhover 3000,2000\n*cancel*\n")
        self.assertEqual(devices, [])

    def test_array_dialog_keeps_one_check_box_and_reopens_as_left(self):
        out, err, devices = self.place(
            "InsertByRect\n[dialog 242]\ntree 472 select 所有分类/综合布线系统/信息点\nclick 1024\npress ok\n[end]\n"
            "[dialog 275]\ncheck 511 on\ncheck 523 off\ncheck 511 off\n[message] press ok\n"
            "set 513 = 1000\nset 518 = 1000\nselect 517 = 0间距\npress ok\n[end]\n0,0\nhover 3000,2000\n3000,2000\n")
        self.assertIn("ui: message box: 至少选中一项", err)
        # 3 rows of 4 at 1000 with no margin.
        self.assertEqual(sorted(place for _, place, *_ in devices),
                         sorted((x * 1000.0, y * 1000.0) for x in range(4) for y in range(3)))
        self.assertIn("bRowColCount=0", ini(self.app))
        self.assertIn("bRowColSpace=1", ini(self.app))

    def test_picker_pages_sorts_by_last_use_and_keeps_a_tiny_scale(self):
        # A library of its own: the other cases choose devices within the
        # same second, which would tie their last use with this one's.
        app = copy_app()
        # A scale out of range is refused; 0.001 is kept with its decimals.
        out, err, devices = self.place(
            "InsertDevice\n[dialog 242]\ncheck 675 on\ntree 472 select 所有分类\npress 392\npress 392\n"
            "press 392\npress 392\nclick 1032\nset 565 = 0\npress ok\nset 565 = 0.001\npress ok\n[end]\n100,100\n\n",
            app=app)
        self.assertIn("请输入一个介于 1e-05 和 100000 之间的数字。", err)
        settings = ini(app)
        self.assertIn("Scale=0.001", settings)
        self.assertIn("bSortByLastTime=1", settings)
        self.assertIn("CurSel=8", settings)
        self.assertIn("DeviceCatalogId=0", settings)
        self.assertEqual(len(devices), 1)
        self.assertAlmostEqual(devices[0][2], 0.001)
        chosen = re.search(r"工程名称:新设(\S+)", devices[0][4]).group(1)
        # The next opening offers the scale, and the device chosen last comes
        # first; a cell beyond a short last page is refused.
        out, err, _ = self.place(
            "InsertDevice\n[dialog 242]\nexpect 565 = 0.001\nclick 1024\nexpect 368 = " + chosen + "\n"
            "press 392\npress 392\npress 392\npress 392\nclick 1039\npress ok\n[message] press ok\npress cancel\n[end]\n",
            listing=False, app=app)
        self.assertNotIn("ui: error", err)
        self.assertIn("尚未选择任何的前端设备.", err)

    def test_the_name_shown_is_the_device_the_current_cell_holds(self):
        # The chosen cell is a position: after a change of category or of
        # page the name and the elevation under the previews are those of
        # the device now at that cell, the one OK places; a cell beyond the
        # list's end empties them and OK refuses.
        app = copy_app()
        with sqlite3.connect(str(app / "Database" / "WeakCurrent.db")) as db:
            rows = db.execute("Select dev.Name, dev.Elevation, c.Number From Device dev Join DeviceCatalog c"
                              " On dev.DeviceCatalogID = c.DeviceCatalogID"
                              " Where dev.Enabled = 'Y' And dev.IsTerminalDevice = 'Y'").fetchall()

        def listed(prefix=""):
            return sorted((name, elevation) for name, elevation, number in rows if number.startswith(prefix))

        def shows(device):
            name, elevation = device if device else ("", 0.0)
            return "expect 368 = %s\nexpect 217 = %.15g\n" % (name, elevation)

        cameras, heat, detectors, everything = listed("005001"), listed("001002002"), listed("001002"), listed()
        self.assertEqual(len(heat), 1)
        self.assertGreater(len(everything), 17)
        out, err, devices = self.place(
            "InsertDevice\n[dialog 242]\n"
            "tree 472 select 所有分类/视频监控系统/前端设备\nclick 1025\n" + shows(cameras[1])
            + "tree 472 select 所有分类/火灾自动报警系统/火灾探测器/感温探测器\n" + shows(None)
            + "press ok\n[message] press ok\n"
            + "tree 472 select 所有分类/火灾自动报警系统/火灾探测器\n" + shows(detectors[1])
            + "tree 472 select 所有分类\n" + shows(everything[1])
            + "set 565 = 2\npress 392\n" + shows(everything[17]) + "expect 565 = 2\n"
            + "press ok\n[end]\n5000,8400\n\n", app=app)
        self.assertNotIn("ui: error", err)
        self.assertEqual(err.count("尚未选择任何的前端设备."), 1)
        self.assertEqual(len(devices), 1)
        self.assertIn(everything[17][0], devices[0][4])
        self.assertAlmostEqual(devices[0][2], 2.0, msg="a scale typed before the page turn stays")
        self.assertIn("CurSel=1", ini(app))

    def test_each_tile_names_its_device(self):
        # The tiles of a page carry the names of the devices they show, in
        # the list's order (by name), and follow a reload; tiles past the
        # list's end carry none.
        app = copy_app()
        with sqlite3.connect(str(app / "Database" / "WeakCurrent.db")) as db:
            def names(number):
                return [name for name, in db.execute(
                    "Select dev.Name From Device dev Join DeviceCatalog c On dev.DeviceCatalogID = c.DeviceCatalogID"
                    " Where dev.Enabled = 'Y' And dev.IsTerminalDevice = 'Y' And c.Number Like ? Order By dev.Name",
                    (number + "%",))]
            cameras, heat = names("005001"), names("001002002")
        self.assertTrue(1 < len(cameras) < 16)
        self.assertEqual(len(heat), 1)
        tiles = "".join("expect %d = %s\n" % (1024 + i, cameras[i] if i < len(cameras) else "") for i in range(16))
        out, err, _ = self.place(
            "InsertDevice\n[dialog 242]\ntree 472 select 所有分类/视频监控系统/前端设备\n" + tiles
            + "tree 472 select 所有分类/火灾自动报警系统/火灾探测器/感温探测器\n"
            + "expect 1024 = %s\nexpect 1025 = \npress cancel\n[end]\n" % heat[0], listing=False, app=app)
        self.assertNotIn("ui: error", err)

    def test_commands_are_listed_under_the_plan_group(self):
        code, out, err = run(self.app, "COMMANDS\n")
        listed = {line.split()[1] for line in out.splitlines() if line.startswith("OSTRELPLANE ")}
        self.assertTrue({"InsertDevice", "EditDevice", "EditDeviceDisplayStyle", "ShowDeviceExtent", "AlignDevice",
                         "AppendDeviceToRdDeviceEnt", "AddDeviceByExcel", "InsertByLine", "InsertByArc",
                         "InsertByRect", "SearchDeviceByConditions"} <= listed, listed)

    def test_no_drawing_scale_starts_setdwgscale(self):
        # Without the main module, which gives every drawing a scale.
        app = copy_app()
        rx = app / "Sys18" / "acad.rx"
        rx.write_text("".join(line for line in rx.read_text(encoding="utf-8").splitlines(True)
                              if not line.startswith("OstrelWeakCurrent_x64")), encoding="utf-8")
        code, out, err = run(app, "InsertDevice\n")
        self.assertIn("绘图比例未设置,请设置绘图比例后重试.", out)
        self.assertIn("SetDwgScale", out)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
