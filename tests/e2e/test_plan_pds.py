"""The structured-cabling diagram and a BAS module box on the sample plan:
a floor extent added to a copy of Samples/office/1F.dxf, information
outlets and an access point placed from the picker, a PLC and two monitored
devices from a spreadsheet list; the box configured (two links, one module name,
module counts) and the diagram drawn from the plan's table; the drawing
saved, read by ezdxf, reopened (the box's counts and links come back) and
the diagram rendered on its own for a person to look at."""

import os
import pathlib
import re
import shutil
import sys
import unittest

import annotation_records as rec
from e2e_support import png_colours, read_dxf
# A scratch copy of the application folder and cadhost run in its release
# folder, as the devices' test has them.
from test_plan_devices import STAGED, copy_app, run

PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"

BOX = (30000, 2000)
DIAGRAM_POINT = (60000, 0)
# Module counts typed for IB16, OB16, IE8, OE4 and the communication module.
COUNTS = [1, 1, 1, 1, 1]

PLACE = """InsertDevice
[dialog 242]
tree 472 select 所有分类/{catalog}
click {cell}
expect 368 = {name}
press ok
[end]
{points}
"""


def place(catalog, cell, name, *points):
    return PLACE.format(catalog=catalog, cell=cell, name=name, points="\n".join(f"{x},{y}" for x, y in points) + "\n")


# Boxes and monitored devices are no terminal devices: the picker does not
# offer them, a spreadsheet list names them (one sheet per device).
SHEETS = {"箱": ("PLC控制柜", "PLC-1"), "空调": ("空调机组", "KT-1"), "冷水": ("冷水机组", "LS-1")}
FROM_LIST = """AddDeviceByExcel
[dialog 325]
press 655
[file] ../Samples/office/pds-bas.xlsx
select 656 = {sheet}
set 657 = 1
grid 247 edit 1,1 = A
grid 247 edit 1,2 = B
press ok
[end]
{x},{y}
"""


def from_list(sheet, point):
    return FROM_LIST.format(sheet=sheet, x=point[0], y=point[1])


def write_device_list(app):
    import openpyxl

    book = openpyxl.Workbook()
    book.remove(book.active)
    for title, row in SHEETS.items():
        book.create_sheet(title).append(row)
    book.save(app / "Samples" / "office" / "pds-bas.xlsx")


SCRIPT = ("open\n{plan}\n"
          + place("综合布线系统/信息点", 1024, "单口数据信息插座", (2000, 2000), (4000, 2000), (6000, 2000))
          + place("综合布线系统/信息点", 1027, "无线AP点位", (10000, 12000))
          + from_list("箱", BOX) + from_list("空调", (32000, 2000)) + from_list("冷水", (34000, 2000))
          + "BasMkxConfig\n{box_pick}\n[dialog 2251]\n"
          "expect 422 = 通信接口:0,DI:0,DO:0,AI:0,AO:0\n"
          "press 550\nw 31500,1000 34500,3000\n\n[resume]\n"
          "expect 571 1,1 = 空调机组\nexpect 571 2,1 = 冷水机组\n"
          "expect 422 = 通信接口:1,DI:6,DO:2,AI:4,AO:3\n"
          "grid 571 edit 2,3 = M1\n"
          + "".join(f"grid 416 edit {row},2 = {count}\n" for row, count in enumerate(COUNTS, 1))
          + "expect 421 = 通信接口:1,DI:16,DO:16,AI:8,AO:4\n"
          "press ok\n[end]\n"
          "CreatePdsSystemDrawing\n[dialog 279]\npress 543\n"
          "expect 247 1,0 = 1\nexpect 247 1,1 = 1\nexpect 247 1,2 = 单口数据信息插座\nexpect 247 1,3 = 3\n"
          "expect 247 2,2 = 无线AP点位\nexpect 247 2,3 = 1\n"
          "press ok\n[end]\n{diagram}\n")


def plan_with_floor(app):
    """The sample plan with one floor extent "1" around it, as a drawing of
    the object-database module writes it."""
    import ezdxf

    doc = ezdxf.readfile(app / "Samples" / "office" / "1F.dxf")
    path = app / "Samples" / "office" / "1F-floor.dxf"
    floor = rec.floor_extent("FF00", (-3000, -6000), [(-3000, -6000), (47000, -6000), (47000, 20000), (-3000, 20000)],
                             [0, 0, 0, 0], "1", "一层", height=300.0, mark=150.0)
    rec.save_with_records(doc, str(path), [floor])
    return path


def box_xdata(doc):
    for entity in doc.modelspace():
        if entity.dxftype() == "OSTRELRDDEVICE" and entity.has_xdata("BAS_MKXPZ_App"):
            return [tuple(tag) for tag in entity.get_xdata("BAS_MKXPZ_App")]
    return None


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class PdsAndBasOnTheSamplePlanTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        out = cls.app.parent
        plan = plan_with_floor(cls.app)
        write_device_list(cls.app)
        script = SCRIPT.format(plan=plan, box_pick=f"{BOX[0] + 300},{BOX[1]}",
                               diagram=f"{DIAGRAM_POINT[0]},{DIAGRAM_POINT[1]}")
        cls.code, cls.out, cls.err = run(cls.app, script, "--save", out / "pds.dxf")
        cls.saved = out / "pds.dxf"
        # Reopened: the box's dialog shows its stored counts and links.
        cls.again = run(cls.app, f"open\n{cls.saved}\nBasMkxConfig\n{BOX[0] + 300},{BOX[1]}\n[dialog 2251]\n"
                                 "expect 571 2,3 = M1\n"
                                 + "".join(f"expect 416 {row},2 = {count}\n" for row, count in enumerate(COUNTS, 1))
                                 + "press cancel\n[end]\nLIST\nall\n\n")
        # The diagram alone, the plan erased around it.
        cls.picture = out / "pds-diagram.png"
        cls.render = run(cls.app, f"open\n{cls.saved}\nERASE\nc -4000,-7000 48000,21000\n\n", "--render", cls.picture)

    def test_the_script_runs_through(self):
        self.assertEqual(self.code, 0, self.err)
        self.assertNotIn("ui: error", self.err)
        self.assertIn("添加成功!", self.out)
        self.assertIn("选择插入点:", self.out)
        # The outlets have PARAM_TO/PARAM_TP, the access point neither: the
        # frame's formulas that need the totals evaluate, none is refused.
        self.assertNotIn("无法计算", self.out)

    def test_commands_are_listed(self):
        code, out, err = run(self.app, "COMMANDS\n")
        listed = {line.split()[1] for line in out.splitlines() if line.startswith("OSTRELPLANE ")}
        self.assertTrue({"CreatePdsSystemDrawing", "BasMkxConfig", "BASCommMkNameConfig"} <= listed, listed)

    def test_ezdxf_reads_the_box_counts_in_name_order(self):
        # ezdxf gives the groups after the application's name.
        doc = read_dxf(self.saved)
        self.assertEqual(box_xdata(doc), [(1070, 1), (1070, 5), (1000, "AB7006"), (1070, 1),
                                          (1000, "IB16"), (1070, 1), (1000, "IE8"), (1070, 1), (1000, "OB16"),
                                          (1070, 1), (1000, "OE4"), (1070, 1)])

    def test_ezdxf_reads_the_diagram(self):
        msp = read_dxf(self.saved).modelspace()
        inserts = [e for e in msp.query("INSERT") if e.dxf.insert.x > 50000]
        names = sorted(e.dxf.name for e in inserts)
        self.assertEqual(names, ["单口数据信息插座_304", "无线AP点位_308", "配线架"])
        frame = next(e for e in inserts if e.dxf.name == "配线架")
        values = {a.dxf.tag: a.dxf.text for a in frame.attribs}
        # Three single-port outlets: 3 data ports, no voice port, 1 panel.
        self.assertEqual((values["DATAPORTS"], values["VOICEPORTS"], values["PANELS"]), ("3", "0", "1"))
        terminals = [e for e in msp.query("CIRCLE") if e.dxf.center.x > 50000]
        self.assertEqual(len(terminals), 2)
        wires = [e for e in msp.query("LWPOLYLINE") if e.get_points()[0][0] > 50000]
        self.assertEqual(len(wires), 2)
        labels = {e.dxf.text for e in msp.query("TEXT") if e.dxf.insert.x > 50000}
        self.assertTrue({"1F", "3", "1"} <= labels, labels)

    def test_reopened_box_gives_back_counts_and_links(self):
        code, out, err = self.again
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        # The listing: the box's loop, the named and the unnamed link.
        box = re.search(r"\(0\)deviceIdentity:(\w+-1), name:M1, type:Loop", out)
        self.assertIsNotNone(box, out)
        links = re.findall(r"parentDeviceIdentity:%s, parentSubDeviceName:(\w*), sequence:1" % box.group(1), out)
        self.assertEqual(sorted(links), ["", "M1"])

    def test_the_diagram_picture(self):
        code, out, err = self.render
        self.assertEqual(code, 0, err)
        self.assertTrue(self.picture.exists())
        PICTURES.mkdir(parents=True, exist_ok=True)
        shutil.copy(self.picture, PICTURES / "plan_pds_diagram.png")
        colours = png_colours(self.picture)
        self.assertGreater(len(colours), 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
