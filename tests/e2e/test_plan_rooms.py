"""Cabinets, rooms and floors in cadhost on a copy of the sample plan: the
commands that make them, the cabinet device editor, double clicks on a
cabinet and a room, the drawing saved, reopened and listed, and rendered
(left in the build folder's pictures/)."""

import os
import pathlib
import re
import shutil
import sys
import tempfile
import unittest

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

from e2e_support import SOURCE_DIR, png_colours
from test_device_entities import CLASSES, cabinet, room
from test_plan_annot import SAMPLE, dxf_groups, run_plan, scratch_app

sys.path.insert(0, str(SOURCE_DIR / "tests" / "host" / "dxf"))
from dxf_check import add_custom_entities  # noqa: E402


def plan_with_cabinet_and_room(folder):
    """A copy of the sample plan with an empty-spec cabinet and a room;
    answers the copy and the two handles."""
    doc = ezdxf.readfile(SAMPLE)
    cabinet_handle, room_handle = doc.entitydb.next_handle(), doc.entitydb.next_handle()
    path = folder / "Plan.dxf"
    doc.saveas(path)
    owner = doc.modelspace().block_record.dxf.handle
    records = [cabinet(cabinet_handle, (1000, 1000, 0), 600, 800, "机柜", version=1),
               room(room_handle, [(0, 0), (5000, 0), (5000, 4000), (0, 4000)], [0, 0, 0, 0], "信息机房")]
    records = [[(c, owner if c == 330 else v) for c, v in r] for r in records]
    add_custom_entities(path, CLASSES, records)
    return path, cabinet_handle, room_handle


def texts_of(path, dxf_name):
    """The text items filed by the first entity of a DXF name."""
    fields = dxf_groups(path, dxf_name)[0]
    return [decode_dxf_unicode(v) for c, v in fields if c == "1"]


class PlanRoomsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = scratch_app()
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-rooms-"))
        cls.plan, cls.cabinet, cls.room = plan_with_cabinet_and_room(cls.work)

    def click(self, script):
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-rooms-click-"))
        shutil.copy(self.plan, work / "Plan.dxf")
        done = run_plan(script, self.app, work / "Plan.dxf", save="clicked.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertNotIn("ui: error", done.err)
        return work / "clicked.dxf"

    def test_double_clicks_rename_cabinet_and_room(self):
        saved = self.click(
            f"dblclick #{self.cabinet}\n[dialog 2258]\nexpect 394 = 600*800*2000\nexpect 440 = 架\n"
            f"set 434 = 弱电机柜\nclick ok\n[end]\n"
            f"dblclick #{self.room}\n[dialog 332]\nexpect 434 = 信息机房\nset 434 = 弱电间\nclick ok\n[end]\n")
        cabinet_texts = texts_of(saved, "OSTRELRDJIGUI")
        self.assertEqual(cabinet_texts[0], "弱电机柜")
        self.assertIn("600*800*2000", cabinet_texts, "the offered spec is stored")
        self.assertIn("架", cabinet_texts)
        self.assertIn("弱电间", texts_of(saved, "OSTRELRDROOM"))

    def test_cancel_keeps_the_room(self):
        saved = self.click(f"dblclick #{self.room}\n[dialog 332]\nset 434 = 弱电间\nclick cancel\n[end]\n")
        self.assertIn("信息机房", texts_of(saved, "OSTRELRDROOM"))


# On the sample plan (information scale 1, label scale 100): a cabinet in the
# fire control room, rooms from all three outline methods (two corners named
# by the room's text, a drawn outline, the first wall's outline) and the
# floor's extent.
DEFINE = """DefineJiGui
600
800
2000
弱电机柜
12000,4000
DefineLocationExtent
C
9600,0
16800,7200
S
#12C
DefineLocationExtent
D
0,0
7200,0
7200,7200
0,7200

I
门厅机房
DefineLocationExtent
S
#63
I

DefineFloor
0,-1500
1F
首层
-1000,-1000
44000,18000
"""


def handles_of(path, dxf_name):
    return [dict(fields)["5"] for fields in dxf_groups(path, dxf_name)]


class SamplePlanRoomsTest(unittest.TestCase):
    """The whole road once: define, edit, double-click, save, reopen."""

    @classmethod
    def setUpClass(cls):
        cls.app = scratch_app()
        # The device picker stamps the library's last-use times: the run
        # writes to a copy, never to the staged database.
        staged = (cls.app / "Database").resolve()
        (cls.app / "Database").unlink()
        shutil.copytree(staged, cls.app / "Database")
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-rooms-sample-"))
        shutil.copy(SAMPLE, work / "Plan.dxf")
        cls.defined = run_plan(DEFINE, cls.app, work / "Plan.dxf", save="defined.dxf")
        cls.cabinet = handles_of(work / "defined.dxf", "OSTRELRDJIGUI")[0]
        cls.rooms = handles_of(work / "defined.dxf", "OSTRELRDROOM")
        edit = (f"EditRdRoom\n#{cls.cabinet}\n[dialog 302]\n"
                "click 550\n[dialog 329]\ntree 472 select 所有分类/综合布线系统/配线设备\ncheck 675 off\n"
                "grid 247 select 3,1\nclick ok\n[end]\n"
                "click 550\n[dialog 329]\ncheck 675 off\ngrid 247 select 1,1\nclick ok\n[end]\n"
                "click 550\n[dialog 329]\nclick ok\n[end]\n"
                "grid 600 dblclick 1,1\n[dialog 308]\nset 393 = ODF-01\nclick ok\n[end]\n"
                "expect 600 1,1 = ODF-01\nclick ok\n[end]\n"
                f"dblclick #{cls.cabinet}\n[dialog 2258]\nexpect 434 = 弱电机柜\nexpect 394 = 600*800*2000\n"
                "set 442 = A01\nclick ok\n[end]\n"
                f"dblclick #{cls.rooms[0]}\n[dialog 332]\nexpect 434 = 消防控制室\nexpect 677 = 3.5\n"
                "set 434 = 消防控制机房\nclick ok\n[end]\n")
        cls.edited = run_plan(edit, cls.app, work / "defined.dxf", save="edited.dxf", render="rooms.png")
        cls.saved = work / "edited.dxf"
        cls.picture = work / "rooms.png"
        cls.listed = run_plan("LIST\nall\n\n", cls.app, cls.saved)
        cls.listed_commands = run_plan("COMMANDS\n", cls.app, cls.saved)

    def test_scripts_run_through(self):
        for done in (self.defined, self.edited, self.listed):
            self.assertEqual(done.code, 0, done.err)
            self.assertNotIn("ui: error", done.err)
            self.assertNotIn("Unknown command", done.out)

    def test_commands_are_listed_under_the_plan_group(self):
        listed = {line.split()[1] for line in self.listed_commands.out.splitlines()
                  if line.startswith("OSTRELPLANE ")}
        self.assertTrue({"DefineJiGui", "EditRdRoom", "DefineLocationExtent", "DefineFloor"} <= listed, listed)

    def test_reopened_drawing_lists_cabinet_devices_rooms_and_floor(self):
        out = self.listed.out
        cabinet = out.split("OstrelRdJiGui")[1]
        # OK without a chosen library row mounts nothing.
        for text in ("设备数量:2", "RoomDeviceSequence:1\n编号:ODF-01", "规格:19英寸 24芯 SC",
                     "RoomDeviceSequence:2", "规格:19英寸 110型", "名称:弱电机柜"):
            self.assertIn(text, cabinet)
        self.assertEqual(len(self.rooms), 3)
        for name in ("消防控制机房", "门厅机房", "信息机房"):
            self.assertIn(name, out)
        self.assertIn("基准点坐标:X 0.000000, Y -1500.000000", out)
        self.assertTrue({"弱电机柜", "A01", "ODF-01"} <= set(texts_of(self.saved, "OSTRELRDJIGUI")))
        self.assertEqual(len(dxf_groups(self.saved, "OSTRELFLOOREXTENT")), 1)

    def test_only_the_picked_wall_outline_remains_of_the_outlines(self):
        self.assertEqual(len(dxf_groups(self.saved, "LWPOLYLINE")), len(dxf_groups(SAMPLE, "LWPOLYLINE")))

    def test_picture_shows_cabinet_room_and_floor(self):
        self.assertTrue(self.picture.exists())
        pictures = pathlib.Path(os.environ.get("WCS_BINARY_DIR", self.picture.parent)) / "pictures"
        pictures.mkdir(parents=True, exist_ok=True)
        shutil.copy(self.picture, pictures / "plan_rooms.png")
        self.assertGreater(len(png_colours(self.picture)), 2)


if __name__ == "__main__":
    unittest.main()
