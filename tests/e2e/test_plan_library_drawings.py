"""Library devices from what a drawing holds, from scripts on a fresh copy
of the application folder: BatchAddDevice (block definitions, sized to 1 or
kept, a block without size, a name a block cannot carry, categories of one
name), BatchImportDevices (a legend table with extra columns, a repeated
device, a name a block cannot carry, a legend whose symbol is a text),
BlockRefToDeviceSimple and BlockRefToDevice (re-basing at 0.2 and 0.05
outside, all references or the selected one, library symbols swapped in,
a record without a library device, Cancel, nothing selected) and, with
devices held as block references, the XData form. The database rows, the
symbol files (ezdxf's plain reader) and the drawing after a save and a
reopening are checked."""

import math
import pathlib
import sqlite3
import tempfile
import unittest

import ezdxf

from e2e_support import CADHOST, png_colours, read_dxf, run
from test_plan_labels import app_copy, fields, layer_of, modules, ok

RELEASE = pathlib.Path(CADHOST).parent
SAMPLE_LEGEND = RELEASE.parent / "Samples" / "office" / "legend.dxf"
STAGED = (RELEASE / "OstrelWeakCurrentPlane_x64.so").exists() and (RELEASE.parent / "Database").exists()

# The legend's columns (x of each column's left edge) and rows (baseline y).
LEGEND_X = 10000
COLUMNS = [0, 40, 80, 120, 160, 200]
HEADER = ["图例", "设备名称", "单位", "规格型号", "备注", "安装高度"]
LEGEND_ROWS = [
    ("LEG1", ["感烟探测器", "只", "JTY-GD", "吸顶", "2.8"]),
    ("LEG2", ["感烟探测器", "只", "JTY-GD2", "壁挂", "3米"]),
    ("LEG3", ["模块/箱", "台", "M", "", ""]),
]


def build_drawing(path):
    """Blocks to store (RECT 200 x 100, DOT without size, CIRC off its
    base point), blocks drawn as references (SMOKE based 0.2 outside its
    circle, HEAT 0.05 outside, OLD, OLD2, FAR), an anonymous block, a good
    legend and one whose symbol cell holds a text. Handles by key."""
    doc = ezdxf.new("R2000")
    doc.blocks.new("RECT").add_lwpolyline([(0, 0), (200, 0), (200, 100), (0, 100)], close=True)
    doc.blocks.new("DOT").add_point((5, 5))
    doc.blocks.new("CIRC").add_circle((100, 50), 50)
    doc.blocks.new("SMOKE", base_point=(1.2, 0)).add_circle((0, 0), 1)
    doc.blocks.new("HEAT", base_point=(1.05, 0)).add_circle((0, 0), 1)
    doc.blocks.new("OLD").add_circle((0, 0), 5)
    doc.blocks.new("OLD2").add_circle((0, 0), 5)
    doc.blocks.new("FAR", base_point=(-50, 0)).add_circle((0, 0), 5)
    doc.blocks.new_anonymous_block().add_line((0, 0), (1, 1))
    for name in ("LEG1", "LEG2", "LEG3"):
        doc.blocks.new(name).add_circle((0, 0), 3)
    msp = doc.modelspace()
    h = {}
    for key, block, x in (("smoke1", "SMOKE", 100), ("smoke2", "SMOKE", 110), ("smoke3", "SMOKE", 120),
                          ("heat", "HEAT", 200), ("old1", "OLD", 300), ("old2", "OLD", 320),
                          ("old3", "OLD2", 340), ("far", "FAR", 400)):
        h[key] = msp.add_blockref(block, (x, 0)).dxf.handle
    h["line"] = msp.add_line((0, 50), (10, 50)).dxf.handle
    legend(msp, LEGEND_X, LEGEND_ROWS, symbol_as_text=False)
    legend(msp, 2 * LEGEND_X, LEGEND_ROWS[:1], symbol_as_text=True)
    doc.saveas(path)
    return h


def legend(msp, x0, rows, symbol_as_text):
    for column, text in zip(COLUMNS, HEADER):
        msp.add_text(text, dxfattribs={"height": 5, "insert": (x0 + column, 0)})
    for index, (block, cells) in enumerate(rows):
        y = -15 * (index + 1)
        if symbol_as_text:
            msp.add_text("SD", dxfattribs={"height": 5, "insert": (x0, y)})
        else:
            msp.add_blockref(block, (x0 + 5, y + 2))
        for column, text in zip(COLUMNS[1:], cells):
            if text:
                msp.add_text(text, dxfattribs={"height": 5, "insert": (x0 + column, y)})


def window(x0, rows):
    return "w %d,%d %d,10\n\n" % (x0 - 10, -15 * (rows + 1), x0 + 260)


def script(h, first_smoke_row):
    return f"""BatchAddDevice
[dialog 271]
expect 247 1,1 = RECT
expect 247 2,1 = DOT
expect 247 3,1 = CIRC
expect 247 4,1 = SMOKE
expect 247 1,4 = 火灾自动报警系统
expect 247 1,5 = 0
hover 481
press 482
press 483
grid 247 check 1,2 on
grid 247 check 2,2 on
grid 247 click 1,3
grid 247 edit 1,3 = 矩形/设备
grid 247 edit 1,4 = 配线设备[008001]
grid 247 edit 1,5 = 2.5
press ok
[message] press ok
grid 247 edit 1,3 = 矩形设备
press ok
[message] press ok
[message] press ok
[end]
BatchAddDevice
[dialog 271]
check 481 off
check 509 off
grid 247 check 3,2 on
grid 247 edit 3,3 = 圆形设备
press ok
[end]
BatchImportDevices
[dialog 348]
press ok
[end]
{window(LEGEND_X, 3)}[dialog 342]
select 597 = 感烟探测器
expect 247 5,0 = 备注
grid 247 edit 5,1 = 备注
grid 247 edit 6,1 = 备注
press ok
[message] press ok
grid 247 edit 6,1 = 默认标高
press ok
[refused] [end]
BatchImportDevices
[dialog 348]
press ok
[end]
{window(2 * LEGEND_X, 1)}[refused] [message] press ok
BlockRefToDeviceSimple
#{h["smoke1"]}

N
[dialog 335]
set 434 = 烟/感
set 394 = JTY
set 440 = 只
set 441 = 简易
press ok
[message] press ok
set 434 = 烟感
press ok
[end]
BlockRefToDevice
#{h["heat"]}

Y
N
[dialog 251]
select 597 = 感烟探测器
grid 571 select {first_smoke_row},1
set 460 = A
press ok
[end]
BlockRefToDevice
#{h["old1"]}

Y
Y
[dialog 251]
select 597 = 感烟探测器
grid 571 select {first_smoke_row},1
press ok
[end]
BlockRefToDevice
#{h["old3"]}

Y
Y
[dialog 251]
set 434 = 自定义设备
set 435 = 安装自定义设备
press ok
[end]
BlockRefToDevice
#{h["far"]}

Y
N
[dialog 251]
press cancel
[end]
BlockRefToDevice
#{h["line"]}

"""


def rows(app, sql, *args):
    with sqlite3.connect(app / "Database" / "WeakCurrent.db") as db:
        return db.execute(sql, args).fetchall()


def insbase(path):
    return tuple(read_dxf(path).header["$INSBASE"])[:2]


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class DevicesFromDrawingsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = app_copy()
        folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-library-drawings-"))
        cls.drawing = folder / "blocks.dxf"
        cls.h = build_drawing(cls.drawing)
        cls.first_device = rows(cls.app, "SELECT Coalesce(Max(DeviceID), 0) FROM Device")[0][0]
        cls.result = run(script(cls.h, 1), modules=modules(cls.app), drawing=str(cls.drawing), save="converted.dxf",
                         workdir=cls.app / "Sys18")
        cls.devices = rows(cls.app, "SELECT DeviceID, Name, DeviceCatalogID, Elevation, Spec, Unit, Remark, "
                                    "NumberPrefix, IsTerminalDevice, Enabled, DeviceTypeID, Formula, MaterialName "
                                    "FROM Device WHERE DeviceID > ? ORDER BY DeviceID", cls.first_device)
        # Dialog 251 lists a category's devices by name: its first row is
        # the first of the legend's devices, imported earlier in the run.
        cls.library_device = rows(cls.app, "SELECT DeviceID, Name FROM Device WHERE DeviceCatalogID = 10201 "
                                           "ORDER BY Name, DeviceID")[0]
        cls.by_name = {}
        for row in cls.devices:
            cls.by_name.setdefault(row[1], []).append(row)

    def symbol(self, name, index=0):
        return self.app / "Block" / "Device" / ("%d.dxf" % self.by_name[name][index][0])

    def test_the_script_runs_through(self):
        ok(self, self.result)

    def test_batch_add_lists_named_blocks_and_stores_the_ticked_ones(self):
        out = self.result.out
        self.assertIn("tooltip of 481: 调整图块大小(X、Y、Z方向)为1", self.result.err)
        # The conversion of the stored blocks' references is only announced:
        # once per stored block, neither has a reference.
        self.assertEqual(self.result.err.count("message box: 待实现"), 2)
        self.assertEqual(out.count("成功入库2个设备."), 1)
        self.assertEqual(out.count("成功入库1个设备."), 1)
        rect, = self.by_name["矩形设备"]
        self.assertEqual((rect[2], rect[3], rect[8], rect[9]), (801, 2.5, "Y", "Y"))
        self.assertEqual(self.by_name["DOT"][0][2], 1)
        self.assertEqual(self.by_name["圆形设备"][0][3], 0.0)
        self.assertNotIn("矩形/设备", self.by_name)

    def test_symbols_are_sized_to_one_and_based_at_their_middle(self):
        rect = read_dxf(self.symbol("矩形设备"))
        points = [p for e in rect.modelspace().query("LWPOLYLINE") for p in e.get_points("xy")]
        self.assertAlmostEqual(max(x for x, _ in points), 1.0, places=9)
        self.assertAlmostEqual(max(y for _, y in points), 0.5, places=9)
        self.assertEqual({e.dxf.layer for e in rect.modelspace()}, {"弱电-电话-配线"})
        for value, expected in zip(rect.header["$INSBASE"], (0.5, 0.25)):
            self.assertAlmostEqual(value, expected, places=9)
        # Without size nothing is scaled; without the option the block keeps
        # its size, but its base point moves to its middle all the same.
        dot = read_dxf(self.symbol("DOT"))
        self.assertEqual([tuple(e.dxf.location)[:2] for e in dot.modelspace().query("POINT")], [(5, 5)])
        circ = read_dxf(self.symbol("圆形设备"))
        self.assertEqual([e.dxf.radius for e in circ.modelspace().query("CIRCLE")], [50])
        self.assertEqual(tuple(circ.header["$INSBASE"])[:2], (100, 50))

    def test_legend_rows_become_devices_with_their_extra_columns(self):
        imported = self.by_name["感烟探测器"]
        self.assertEqual(len(imported), 2)
        self.assertEqual(imported[1][0], imported[0][0] + 1)
        self.assertEqual([(r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[11], r[12]) for r in imported],
                         [(10201, 2.8, "JTY-GD", "只", "吸顶", "感烟探测器", "Y", "Y", "[数量]", "感烟探测器"),
                          (10201, 3.0, "JTY-GD2", "只", "壁挂", "感烟探测器", "Y", "Y", "[数量]", "感烟探测器")])
        self.assertTrue(all(r[10] > 0 for r in imported))
        out = self.result.out
        self.assertEqual(out.count("添加设备[感烟探测器]成功!"), 2)
        self.assertIn("添加设备[模块/箱]失败! 名称含有图块名称不允许的字符.", out)
        self.assertNotIn("模块/箱", self.by_name)
        for index in (0, 1):
            symbol = read_dxf(self.symbol("感烟探测器", index))
            self.assertEqual([e.dxf.radius for e in symbol.modelspace().query("CIRCLE")], [3])
            self.assertEqual({e.dxf.layer for e in symbol.modelspace()}, {"弱电-FAS-探测器-感烟"})

    def test_a_legend_with_a_text_for_its_symbol_writes_nothing(self):
        # Only the good legend's two rows came in.
        self.assertEqual(sum(len(v) for k, v in self.by_name.items() if k == "感烟探测器"), 2)

    def test_references_become_devices(self):
        doc = read_dxf(self.result.path("converted.dxf"))
        msp = doc.modelspace()
        inserts = {e.dxf.handle: e for e in msp.query("INSERT")}
        devices = list(msp.query("OSTRELRDDEVICE"))
        out = self.result.out
        # Simple: the selected SMOKE reference only; the others stay and the
        # block was re-based (0.2 outside) with its references.
        self.assertNotIn(self.h["smoke1"], inserts)
        self.assertAlmostEqual(inserts[self.h["smoke2"]].dxf.insert.x, 110 - 1.2, places=9)
        self.assertEqual(tuple(doc.blocks.get("SMOKE").block.dxf.base_point)[:2], (0, 0))
        # HEAT lies 0.05 outside: not re-based.
        self.assertEqual(tuple(doc.blocks.get("HEAT").block.dxf.base_point)[:2], (1.05, 0))
        # Convert all: OLD's two references with the library symbol swapped in.
        for key in ("heat", "old1", "old2", "old3"):
            self.assertNotIn(self.h[key], inserts)
        device_id, name = self.library_device
        self.assertEqual(name, "感烟探测器")
        swapped = "%s_%d" % (name, device_id)
        self.assertIsNotNone(doc.blocks.get(swapped))
        # FAR: Cancel left block and reference as they were.
        self.assertIn(self.h["far"], inserts)
        self.assertEqual(tuple(doc.blocks.get("FAR").block.dxf.base_point)[:2], (-50, 0))
        self.assertEqual(len(devices), 5)
        self.assertEqual([line for line in out.split("\n") if line.startswith("成功定义")],
                         ["成功定义1个设备.", "成功定义1个设备.", "成功定义2个设备.", "成功定义1个设备."])
        self.assertIn("未选择任何块参照, 命令退出.", out)

    def test_simple_mode_remembers_its_values(self):
        text = (self.app / "OstrelWeakCurrent.ini").read_bytes().decode("gbk")
        self.assertIn("[BlkRefToDeviceDlg1]", text)
        for line in ("name=烟感", "spec=JTY", "unit=只", "remark=简易"):
            self.assertIn(line, text)

    def test_devices_survive_save_and_reopen(self):
        again = run("", modules=modules(self.app), drawing=str(self.result.path("converted.dxf")),
                    save="reopened.dxf", workdir=self.app / "Sys18" / "reopen")
        ok(self, again)
        first = read_dxf(self.result.path("converted.dxf")).modelspace().query("OSTRELRDDEVICE")
        second = read_dxf(again.path("reopened.dxf")).modelspace().query("OSTRELRDDEVICE")
        self.assertEqual(sorted(fields(e) for e in first), sorted(fields(e) for e in second))
        names = [v for e in second for _, v in fields(e) if v in ("烟感", "自定义设备", self.library_device[1])]
        self.assertEqual(sorted(set(names)), sorted({"烟感", "自定义设备", self.library_device[1]}))


@unittest.skipUnless(STAGED and SAMPLE_LEGEND.exists(), "the floor-plan module is not staged in the release folder")
class SampleLegendTest(unittest.TestCase):
    """The legend shipped with the sample project, selected whole (its
    lines are passed over), comes in as one device per row."""

    def test_every_row_becomes_a_device_with_its_symbol(self):
        app = app_copy()
        before = rows(app, "SELECT Coalesce(Max(DeviceID), 0) FROM Device")[0][0]
        result = run("""BatchImportDevices
[dialog 348]
render sample348.png
press ok
[end]
all

[dialog 342]
select 597 = 扬声器
grid 247 edit 5,1 = 备注
press ok
[end]
""", modules=modules(app), drawing=str(app / SAMPLE_LEGEND.relative_to(RELEASE.parent)),
                     workdir=app / "Sys18")
        ok(self, result)
        imported = rows(app, "SELECT DeviceID, Name, Remark, DeviceCatalogID FROM Device WHERE DeviceID > ? "
                             "ORDER BY DeviceID", before)
        self.assertEqual(len(imported), 5)
        self.assertEqual({r[3] for r in imported}, {402})
        self.assertEqual(result.out.count("成功!"), 5)
        # The dialog showed the sample picture, not an empty control.
        self.assertGreater(len(png_colours(result.path("sample348.png"))), 4)
        for device_id, *_ in imported:
            self.assertTrue(read_dxf(app / "Block" / "Device" / ("%d.dxf" % device_id)).modelspace())


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class BlockReferencesAsDevicesTest(unittest.TestCase):
    """With UseBlockDevice on, the references stay and carry the record."""

    def test_references_keep_their_blocks_and_get_the_device_xdata(self):
        app = app_copy()
        config = app / "AppConfig.ini"
        config.write_bytes(config.read_bytes().replace(b"UseBlockDevice=0", b"UseBlockDevice=1"))
        folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-library-xdata-"))
        h = build_drawing(folder / "blocks.dxf")
        result = run(f"""BlockRefToDeviceSimple
#{h["smoke1"]}

Y
[dialog 335]
set 434 = 块设备
press ok
[end]
""", modules=modules(app), drawing=str(folder / "blocks.dxf"), save="xdata.dxf", workdir=app / "Sys18")
        ok(self, result)
        self.assertIn("成功定义3个设备.", result.out)
        msp = read_dxf(result.path("xdata.dxf")).modelspace()
        self.assertFalse(list(msp.query("OSTRELRDDEVICE")))
        smoke = [e for e in msp.query("INSERT") if e.dxf.name == "SMOKE"]
        self.assertEqual(len(smoke), 3)
        for reference in smoke:
            values = [tag.value for tag in reference.get_xdata("RD_Device_App")]
            self.assertIn("块设备", values)


if __name__ == "__main__":
    unittest.main()
