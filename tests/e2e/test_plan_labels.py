"""Pipe labels and lead symbols on the sample plan (1:1): smoke detectors
joined by wires along a line and a tray along the corridor are placed by
script; two wires are labelled with their quantity, one gets a count mark,
the labels are updated, a lead symbol goes from the tray's centre line to a
wire's end and is restyled. The drawing is saved, read by ezdxf (the
labels' "cable_App" handles name the wires), reopened and listed, and
rendered to PNG. Then ManagePipe on its own, and the commands without a
drawing scale."""

import math
import os
import pathlib
import shutil
import tempfile
import unittest

from e2e_support import CADHOST, png_colours, read_dxf, run
from test_plan_tray import set_ini

RELEASE = pathlib.Path(CADHOST).parent
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
PLAN = RELEASE.parent / "Samples" / "office" / "1F.dxf"
STAGED = PLAN.exists() and (RELEASE / "OstrelWeakCurrentPlane_x64.so").exists()

WIRES = """InsertByLine
[dialog 242]
tree 472 select 所有分类/火灾自动报警系统/火灾探测器/感烟探测器
click 1024
press ok
[end]
[dialog 276]
check 528 on
set 430 = 5
select 517 = 1/2间距
check 530 on
press ok
[end]
1000,12000
hover 13400,12000
13400,12000
DrawBridge
1000,8400
13000,8400

"""
# The detectors stand at 2240, 4720, 7200, 9680 and 12160 on y 12000; the
# wires between them pass 3480, 5960, 8440 and 10920.
LABELS = """LabelPipeInfo
3480,12000
3480,12600
4800,13200
5960,12000
5960,12600
4600,13200

LabelPipeCount
8440,12000
8000,12000

UpdatePipeLabel
all

InsertLeadSymbol
5000,8450
3480,12050
[dialog 221]
expect 251 = 2.7
select 615 = 保护管
expect 616 = 焊接钢管
set 618 = 2
press ok
[end]
LeadSymbolDisplayStyle
[dialog 334]
set 386 = 3.5
check 619 on
check 674 on
press ok
[end]
"""


def app_copy():
    app = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-plan-labels-")) / "app"
    # Settings that the demo or a user left in the staged folder stay out.
    shutil.copytree(RELEASE.parent, app, ignore=shutil.ignore_patterns("OstrelWeakCurrent.ini", "Output"))
    return app


def modules(app):
    sys18 = app / "Sys18"
    return [str(sys18 / "OstrelWeakCurrentDB_x64.so"), str(sys18 / "OstrelWeakCurrentPlane_x64.so")]


def ok(test, result):
    test.assertEqual(result.code, 0, result.err[-3000:])
    test.assertNotIn("ui: error", result.err)
    test.assertNotIn("Unknown command", result.out)


def fields(entity):
    return [(t.code, t.value) for t in entity.xtags.get_subclass("CadHostFields")[1:]]


def layer_of(entity):
    return entity.xtags.get_subclass("AcDbEntity").get_first_value(8)


def label_text(label):
    """The one item's text: count*spec-quantity+unit (the fields after the
    item count: text, material, spec, unit, length, count)."""
    values = [v for _, v in fields(label)]
    at = values.index("防护材料") - 6
    text, material, spec, unit, length, count = values[at:at + 6]
    return "%d*%s-%.0f%s" % (count, spec or material, length, unit)


def plan_length(wire):
    points = [v for c, v in fields(wire) if c == 11]
    return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


def linked_handle(entity):
    """The handle a label's "cable_App" XData names: low word, high word."""
    words = [value for code, value in entity.get_xdata("cable_App") if code == 1071]
    low, high = (w & 0xFFFFFFFF for w in words)
    return "%X" % (high << 32 | low)


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class WiredPlanTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = app_copy()
        # One tray 200*100 at 2.7 m, centred on the points.
        set_ini(cls.app, "BridgeDlg", {"BridgeCount": 1, "AutoAddLink": 1, "HorAlignment": 1, "VerAlignment": 0,
                                       "BridgeInfo1": "槽式桥架200*100,200*100,2.7,无,0.4"})
        work = cls.app / "Sys18"
        cls.result = run(WIRES + LABELS, modules=modules(cls.app), drawing=str(PLAN), save="wired.dxf",
                         render="wired.png", workdir=work)
        cls.saved = cls.result.path("wired.dxf")
        cls.doc = read_dxf(cls.saved)
        cls.msp = cls.doc.modelspace()
        cls.listing = run("LIST\nall\n\n", modules=modules(cls.app), drawing=str(cls.saved), workdir=work)

    def test_the_script_runs_through(self):
        ok(self, self.result)

    def test_labels_state_the_quantity_and_name_their_wires(self):
        wires = {e.dxf.handle.upper(): e for e in self.msp.query("OSTRELCABLEPATH")}
        labels = list(self.msp.query("OSTRELWCDIMENSION"))
        self.assertEqual(len(labels), 2)
        linked = [linked_handle(label) for label in labels]
        self.assertEqual(len(set(linked)), 2)
        for label, handle in zip(labels, linked):
            with self.subTest(handle=handle):
                self.assertIn(handle, wires)
                # Plan metres at 1:1 through the type's formula [数量]*1.05,
                # rounded up; the detectors hang at the wires' height.
                quantity = math.ceil(round(plan_length(wires[handle]) / 1000, 2) * 1.05)
                self.assertEqual(label_text(label), "1*SC20-%dm" % quantity)
                self.assertEqual(layer_of(label), "标注")

    def test_the_count_mark_is_a_slash_and_the_count(self):
        counts = [t for t in self.msp.query("TEXT") if t.dxf.text == "1" and abs(t.dxf.insert.y - 12007.07) < 0.01]
        self.assertEqual(len(counts), 1)
        slash = [l for l in self.msp.query("LINE")
                 if abs(l.dxf.start.x - 8007.071) < 0.01 and abs(l.dxf.end.x - 7992.929) < 0.01]
        self.assertEqual(len(slash), 1)

    def test_lead_symbol_from_the_tray_to_a_wire_end(self):
        symbols = list(self.msp.query("OSTRELLEADSYMBOL"))
        self.assertEqual(len(symbols), 1)
        self.assertEqual(layer_of(symbols[0]), "引线符号")
        listed = self.listing.out
        ok(self, self.listing)
        self.assertIn("起点坐标:(5000.0000, 8400.0000)", listed)
        self.assertIn("起点标高:2.700, 终点标高:3.000", listed)
        self.assertIn("连接类型:保护管", listed)
        self.assertIn("材料类型:焊接钢管", listed)
        self.assertIn("导线防护时根数:2", listed)

    def test_reopened_drawing_keeps_labels_and_wires(self):
        listed = self.listing.out
        self.assertEqual(listed.count("OstrelWcDimension"), 2)
        self.assertEqual(listed.count("OstrelLeadSymbol"), 1)
        for label in self.msp.query("OSTRELWCDIMENSION"):
            self.assertIn("Handle = %s" % linked_handle(label), listed)

    def test_the_picture(self):
        picture = self.result.path("wired.png")
        self.assertTrue(picture.exists())
        PICTURES.mkdir(parents=True, exist_ok=True)
        shutil.copy(picture, PICTURES / "plan_labels.png")
        self.assertGreater(len(png_colours(picture)), 2)


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class CommandCasesTest(unittest.TestCase):
    def test_manage_pipe_adds_a_type_and_sets_it_current(self):
        app = app_copy()
        script = ("ManagePipe\n[dialog 269]\npress 372\n[dialog 272]\nset 434 = 线管\nset 435 = 新设线管\n"
                  "set 394 = TC20\nset 440 = m\npress ok\n[end]\ngrid 247 select 13,1\npress 374\n"
                  "expect 563 = 线管(TC20)\npress cancel\n[end]\n")
        result = run(script, modules=modules(app), drawing=str(PLAN), workdir=app / "Sys18")
        ok(self, result)
        ini = (app / "OstrelWeakCurrent.ini").read_bytes().decode("gbk")
        self.assertIn("currentPipe=线管", ini)
        self.assertIn("spec=TC20", ini)

    def test_labels_need_a_drawing_scale(self):
        app = app_copy()
        # Without the main module the scale command they send is unknown.
        result = run("[refused] LabelPipeInfo\n[refused] UpdatePipeLabel\nBatchLabelPipeInfo\n", modules=modules(app),
                     workdir=app / "Sys18")
        self.assertEqual(result.code, 0, result.err[-3000:])
        self.assertEqual(result.out.count("绘图比例未设置,请设置绘图比例后重试."), 2)
        self.assertIn("此命令已取消.", result.out)


if __name__ == "__main__":
    unittest.main()
