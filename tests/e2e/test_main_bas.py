"""The BAS commands of the main module on a drawing of a PLC and a remote
module box with monitored devices (written here as the object-database
module files them): the PLC's modules chosen in dialog 265, the link
check's rows, the interface totals, the export read back with openpyxl,
the configuration tables, the plain wiring plan table (its topology file
missing first, then routes computed by CalculateLinkCable over a tray, the
controllers hung below the BAS tree) and the wiring plan diagrams with the
routes' lengths, each drawing saved, read with ezdxf and the
diagrams rendered on their own layer for a person to look at."""

import os
import pathlib
import shutil
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import png_colours, read_dxf, run  # noqa: E402
from test_device_entities import block_device, device, make_drawing  # noqa: E402
from test_main_shell import MODULE_ORDER, message_boxes, ok, run_main, scratch_app  # noqa: E402

PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"

PLC, BOX = "BA1", "BA2"


def bas_device(handle, name, kind, prefix, number, interfaces=None, links=(), loops=(), root=None):
    """A BAS device entity's record; root, the place of a controller below
    the BAS tree of the relation panel (where CalculateLinkCable finds the
    links below it)."""
    props = [("接口", interfaces, 3)] if interfaces is not None else []
    roots = [(handle + "-1", "-0", "", root, "", "")] if root is not None else []
    return device(1, type=kind, catalog="楼宇自控", id=900 + number, name=name, material=name, spec="", unit="台",
                  formula="", remark="", prefix=prefix, number=number, digits=1, handle=handle, subsystem=6,
                  terminal=0, loops=[(handle + "-1", loop, "Loop") for loop in loops], props=props,
                  links=roots + [(handle + "-1", parent + "-1", loop, order, cables, "")
                                 for parent, loop, order, cables in links])


# The PLC KZ1 with loop M1 (C then D) and direct children A (I/O), B
# (communicating) and F; the box MX2 has F too; G hangs below nobody.
DEVICES = [
    (PLC, (0, 0), bas_device(PLC, "PLC控制柜", 501, "KZ", 1, loops=["M1"], root=1)),
    ("BA3", (3000, 0), bas_device("BA3", "空调机组", 503, "A", 1, "0,2,1,0,0",
                                  [(PLC, "", 1, "RVVP,2x1.0,2;KVVP,4x1.5,1")])),
    ("BA4", (6000, 0), bas_device("BA4", "电梯", 503, "B", 1, "1,0,0,0,0", [(PLC, "", 2, "RS485,2x1.5,1")])),
    ("BA5", (9000, 0), bas_device("BA5", "冷水机组", 503, "C", 1, "0,1,0,0,0", [(PLC, "M1", 1, "RS485,2x1.5,1")])),
    ("BA6", (12000, 0), bas_device("BA6", "冷却塔", 503, "D", 1, "0,1,0,0,0", [(PLC, "M1", 2, "RS485,2x1.5,1")])),
    ("BA7", (15000, 0), bas_device("BA7", "风机", 503, "F", 1, "0,1,1,0,0",
                                   [(PLC, "", 3, "KVV,4x1.5,1"), (BOX, "", 1, "KVV,4x1.5,1")])),
    (BOX, (18000, 0), bas_device(BOX, "远程模块箱", 502, "MX", 2, root=2)),
    ("BA8", (21000, 0), bas_device("BA8", "水泵", 503, "G", 1, "0,1,0,0,0")),
]

CONFIGURE = """BasMkxPeiZhi
#{plc}
[dialog 265]
expect 405 1,1 = 2
expect 405 1,2 = 3
expect 405 1,3 = 2
press 408
expect 406 1,0 = AB7006
grid 406 edit 1,1 = 2
press 408
grid 406 edit 2,0 = IB16
grid 406 edit 2,1 = 1
press 408
grid 406 edit 3,0 = OB16
grid 406 edit 3,1 = 1
press ok
[end]
BasMkxPeiZhi
#{box}
[dialog 265]
press 408
grid 406 edit 1,0 = IB16
grid 406 edit 1,1 = 1
press ok
[message 少于需要的接口数量] press yes
[end]
"""

REPORTS = """CheckBasDeviceLink
[dialog 201]
expect 222 = 共有2条记录.
expect 218 1,1 = 烟感
expect 218 1,2 = 监控设备
expect 218 1,3 = 2
expect 218 2,3 = 0
[end]
BASDeviceInterfaceSTAT
all

BasExportToExcel
[file] {export}
BASMkxConfigTable
0,3000000
SAVEAS
{saved}
"""

# A tray along the devices, every device piped to it, then the routes.
ROUTES = ("DrawBridge\n[dialog 236]\ncheck 380 off\n[end]\n-1000,1500\n22000,1500\n\n"
          "JoinDeviceToBridgeAndCurve\nw -1000,-1000 22000,1000\n\n10000,1450\n\n"
          "SAVEAS\n{routed}\n"
          "CalculateLinkCable\n[dialog 259]\npress 396\npress cancel\n[end]\n")

PLANS = """BasMkxJHPXB
#{plc}
0,-40000
BasMkxJhpxt
0,-60000
SAVEAS
{planned}
"""


def drawing(folder):
    records = [block_device(handle, "BLOCK", [d], position=(x, y, 0)) for handle, (x, y), d in DEVICES]
    return make_drawing(folder / "bas.dxf", records)


class BasCommandsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = scratch_app(folders=("Database", "Block", "Config"))
        release = cls.app / "Sys18"
        cls.plan = drawing(release)
        cls.export = release / "BAS设备导出.xls"
        cls.reports = run_main(CONFIGURE.format(plc=PLC, box=BOX)
                               + REPORTS.format(export=cls.export, saved="reports.dxf"), cls.app, drawing=cls.plan)
        cls.missing = run_main(f"BasMkxJHPXB\n[refused] #{PLC}\n", cls.app, drawing=cls.reports.path("reports.dxf"))
        cls.planned = run_main(ROUTES.format(routed="routed.dxf") + PLANS.format(plc=PLC, planned="planned.dxf"),
                               cls.app, drawing=cls.reports.path("reports.dxf"))
        cls.picture = release / "bas-plan.png"
        cls.render = run("", modules=[str(release / (m + ".so")) for m in MODULE_ORDER],
                         drawing=str(cls.planned.path("planned.dxf")), workdir=release,
                         extra_args=("--render", str(cls.picture), "--render-layer", "BAS配线计划图"))

    def test_the_scripts_run_through(self):
        for result in (self.reports, self.missing, self.planned, self.render):
            ok(self, result)

    def test_the_modules_are_stored_in_name_order(self):
        doc = read_dxf(self.reports.path("reports.dxf"))
        xdata = {e.dxf.handle: [tuple(t) for t in e.get_xdata("BAS_MKXPZ_App")]
                 for e in doc.modelspace().query("OSTRELRDDEVICE") if e.has_xdata("BAS_MKXPZ_App")}
        self.assertEqual(xdata[PLC], [(1070, 1), (1070, 3), (1000, "AB7006"), (1070, 2), (1000, "IB16"), (1070, 1),
                                      (1000, "OB16"), (1070, 1)])
        self.assertEqual(xdata[BOX], [(1070, 1), (1070, 1), (1000, "IB16"), (1070, 1)])

    def test_the_link_check_lists_the_doubly_hung_device_then_the_loose_one(self):
        # The rows are checked by the script's expectations on the result list.
        self.assertNotIn("所有受控设备均合理连接", self.reports.out)

    def test_the_interface_totals(self):
        self.assertIn("\n通信接口数量: 1\nDI接口数量: 6\nDO接口数量: 2\nAI接口数量: 0\nAO接口数量: 0",
                      self.reports.out.replace("\r", ""))

    def test_the_export_reads_back_with_openpyxl(self):
        import openpyxl

        sheet = openpyxl.load_workbook(self.export.with_suffix(".xlsx")).active
        rows = [tuple(c.value for c in row) for row in sheet.iter_rows()]
        self.assertEqual(rows, [("BAS设备类型", "设备编号"), ("PLC控制柜", "KZ1"), ("远程模块箱", "MX2"),
                                ("空调机组", "A1"), ("电梯", "B1"), ("冷水机组", "C1"), ("冷却塔", "D1"),
                                ("风机", "F1"), ("水泵", "G1")])

    def test_the_configuration_tables_stand_side_by_side(self):
        msp = read_dxf(self.reports.path("reports.dxf")).modelspace()
        titles = sorted((e.dxf.insert.x, e.dxf.text) for e in msp.query("TEXT") if e.dxf.layer == "模块箱配置")
        self.assertEqual([t for _, t in titles], ["KZ1", "MX2"])
        self.assertEqual(titles[0][0], 0)
        self.assertGreater(titles[1][0], 0)

    def test_without_a_topology_file_the_plain_table_is_refused(self):
        self.assertIn("加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.", self.missing.out)

    def test_the_wiring_plan_table_and_diagrams_are_drawn(self):
        msp = read_dxf(self.planned.path("planned.dxf")).modelspace()
        texts = [e.dxf.text for e in msp.query("TEXT")]
        self.assertIn("PLC控制柜(KZ1)配线计划表", texts)
        diagram = [e.dxf.text for e in msp.query("TEXT") if e.dxf.layer == "BAS配线计划图"]
        self.assertIn("KZ1配线计划图", diagram)
        self.assertIn("MX2配线计划图", diagram)
        self.assertEqual(diagram.count("终端电阻"), 2)
        self.assertIn("至MX2", diagram)
        self.assertIn("取自KZ1", diagram)
        self.assertEqual(message_boxes(self.planned.err), [])

    def test_the_lengths_are_those_of_the_routes_over_the_tray(self):
        # CalculateLinkCable's routes: each device 9.3 from the PLC's or the box's riser over the tray, plus the
        # 3000 between neighbours (C1 from the PLC, D1 from C1 on the loop M1).
        report = (self.app / "Output" / "计算连接线缆长度.txt").read_bytes().decode("gbk")
        for line in ('"KZ1"到"A1":连接线缆长度:9.30', '"KZ1"到"B1":连接线缆长度:12.30', '"KZ1"到"C1":连接线缆长度:15.30',
                     '"C1"到"D1":连接线缆长度:9.30', '"KZ1"到"F1":连接线缆长度:21.30', '"MX2"到"F1":连接线缆长度:9.30'):
            self.assertIn(line, report)
        # The table: count x route length per cable (A1's two cables one per line).
        cells = self.planned.path("planned.dxf").read_bytes().decode("gbk", "replace").splitlines()
        self.assertIn("18.6^J9.3", cells)
        self.assertIn("12.3", cells)
        # The diagrams search the same routes in the graph they build: count x hop length, rounded up.
        msp = read_dxf(self.planned.path("planned.dxf")).modelspace()
        labels = sorted(e.dxf.text for e in msp.query("TEXT") if e.dxf.layer == "BAS配线计划图" and "m)" in e.dxf.text)
        self.assertEqual(labels, ["2x1.0(19m),4x1.5(10m)", "2x1.5(10m)", "2x1.5(13m)", "2x1.5(16m)", "4x1.5(10m)",
                                  "4x1.5(22m)"])

    def test_the_diagram_picture(self):
        self.assertTrue(self.picture.exists(), self.render.err[-2000:])
        PICTURES.mkdir(parents=True, exist_ok=True)
        shutil.copy(self.picture, PICTURES / "main_bas_wiring_plan.png")
        self.assertGreater(len(png_colours(self.picture)), 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
