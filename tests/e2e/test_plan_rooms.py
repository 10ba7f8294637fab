"""Double clicks in cadhost on a cabinet and a room added to a copy of the
sample plan open their property dialogs; what the dialogs confirm is in the
saved drawing, and a cancelled dialog changes nothing."""

import pathlib
import shutil
import sys
import tempfile
import unittest

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

from e2e_support import SOURCE_DIR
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


if __name__ == "__main__":
    unittest.main()
