"""The device library on the sample plan, from a script on a fresh copy of
the application folder: a sub-category of 广播系统, a front-end device whose
symbol is the axis bubble picked on the plan (base point by Enter), its
symbol redone with a picked base point (0.2 outside the extents is asked
again, 0.05 outside is taken), a cabinet device, then the new device placed
with InsertDevice, last a cable type added with ManageCable and given to the
sub-system 电源 with SubSystemCableRelation, and DBClean of the cable and
device names (verb 新设) and of the other items (nothing to do), then ExportDatabase (the
archive read back; a folder that does not exist, a refusal the script
expects). The database
rows, the symbol file (ezdxf's plain reader) and a picture of the symbol
are checked."""

import os
import pathlib
import shutil
import sqlite3
import struct
import unittest

from e2e_support import CADHOST, read_dxf, run
from test_plan_labels import app_copy, layer_of, modules, ok

RELEASE = pathlib.Path(CADHOST).parent
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
PLAN = RELEASE.parent / "Samples" / "office" / "1F.dxf"
STAGED = PLAN.exists() and (RELEASE / "OstrelWeakCurrentPlane_x64.so").exists()

LAYER = "弱电-广播-测试"
# The axis bubble below axis 1 (a block reference, radius 400 about
# 0,-2400): the window, the end of the selection.
WINDOW = "w -600,-3000 600,-1800\n"
SCRIPT = f"""ManageDevice
[dialog 255]
tree 472 select 所有分类/广播系统
press 374
[dialog 278]
expect 541 = 广播系统
expect 464 = 弱电-广播-
set 434 = 测试分类
set 464 = {LAYER}
select 367 = 广播
press ok
[end]
press 372
[menu] 32785
{WINDOW}

[dialog 256]
set 434 = 轴号扬声器
set 435 = 安装轴号扬声器
set 440 = 个
set 460 = SP
select 582 = 吸顶式扬声器
press 376
[dialog 310]
set 620 = 2
press ok
[end]
press ok
[end]
[resume]
expect 247 1,1 = 轴号扬声器
grid 247 select 1,1
press 566
[menu] 32769
{WINDOW}
400.2,-2400
400.05,-2400
[resume]
press 372
[menu] 32786
[dialog 256]
set 434 = 测试机柜
set 435 = 安装测试机柜
set 440 = 台
set 460 = JG
press ok
[end]
press cancel
[end]
InsertDevice
[dialog 242]
tree 472 select 所有分类/广播系统/测试分类
click 1024
press ok
[end]
20000,5000

ManageCable
[dialog 303]
press 609
[dialog 254]
expect 444 = [数量]*[根数]
set 434 = E2E-RVV
set 435 = 护套软线
set 440 = m
press ok
[end]
press cancel
[end]
SubSystemCableRelation
[dialog 304]
select 604 = 电源
press 609
[dialog 307]
expect 247 29,2 = E2E-RVV
grid 247 check 29,1 on
press ok
[end]
press cancel
[end]
DBClean

C
DBClean
新设
O
DBClean


ExportDatabase
[file] 备份
ExportDatabase
[refused] [file] missing/备份
"""

# DBClean's cases: names and what they become.
DIRTY_CABLES = {"新设光缆": "光缆", "新设新设光缆": "光缆", "光缆": "光缆", "设备线": "设备线"}
DIRTY_DEVICES = [("新设摄像机", "安装摄像机", 501), ("枪机", "安装枪机", 502), ("球机", "球形摄像机", 503)]
CLEAN_DEVICES = [("摄像机", "新设摄像机"), ("枪机", "安装枪机"), ("球机", "新设球机")]


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class DeviceLibraryTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = app_copy()
        with sqlite3.connect(cls.app / "Database" / "WeakCurrent.db") as db:
            db.executemany("INSERT INTO Cable (Name, MaterialName, Spec, Unit, Formula, Remark, Enabled) "
                           "VALUES (?, '光缆', '4B1', 'm', '[数量]', '', 'Y')", [(name,) for name in DIRTY_CABLES])
            db.executemany("UPDATE Device SET Name = ?, MaterialName = ? WHERE DeviceID = ?", DIRTY_DEVICES)
        cls.result = run(SCRIPT, modules=modules(cls.app), drawing=str(PLAN), save="library.dxf",
                         workdir=cls.app / "Sys18")
        with sqlite3.connect(cls.app / "Database" / "WeakCurrent.db") as db:
            cls.catalog = db.execute("SELECT DeviceCatalogID, Number, LayerName, SubSystemID FROM DeviceCatalog "
                                     "WHERE Name = '测试分类'").fetchone()
            cls.devices = dict(db.execute("SELECT Name, DeviceID FROM Device WHERE DeviceCatalogID = ?",
                                          (cls.catalog[0],)).fetchall()) if cls.catalog else {}
            front = cls.devices.get("轴号扬声器", 0)
            cls.cables = db.execute("SELECT CableCount FROM DeviceCableRelation WHERE DeviceID = ?",
                                    (front,)).fetchall()
            cls.properties = db.execute("SELECT Name FROM DeviceProperty WHERE DeviceID = ?", (front,)).fetchall()
            cls.cable = db.execute("SELECT MaterialName, Unit, Formula, Enabled FROM Cable WHERE Name = 'E2E-RVV'"
                                   ).fetchall()
            cls.cleaned_cables = sorted(db.execute("SELECT Name FROM Cable WHERE MaterialName = '光缆'").fetchall())
            cls.cleaned_devices = db.execute("SELECT Name, MaterialName FROM Device WHERE DeviceID IN (501, 502, 503) "
                                             "ORDER BY DeviceID").fetchall()
            cls.cable_sub_systems = db.execute("SELECT r.SubSystemID FROM SubSystemCableRelation AS r JOIN Cable AS c "
                                               "ON r.CableID = c.CableID WHERE c.Name = 'E2E-RVV'").fetchall()

    def test_the_script_runs_through(self):
        ok(self, self.result)
        self.assertIn("拾取定义块的基点(必须在设备实体范围内)<0.0000, -2400.0000>:", self.result.out)

    def test_rows_of_the_category_and_its_devices(self):
        self.assertIsNotNone(self.catalog)
        _, number, layer, sub_system = self.catalog
        self.assertEqual((number[:3], len(number), layer, sub_system), ("004", 6, LAYER, 4))
        self.assertEqual(set(self.devices), {"轴号扬声器", "测试机柜"})
        self.assertEqual(self.cables, [(2,)])
        self.assertEqual(self.properties, [("功率",)])

    def test_the_symbol_file_lies_on_the_categorys_layer_at_its_base_point(self):
        symbol = self.app / "Block" / "Device" / ("%d.dxf" % self.devices["轴号扬声器"])
        doc = read_dxf(symbol)
        base = doc.header["$INSBASE"]
        # Redone with the base point picked 0.05 right of the bubble.
        self.assertAlmostEqual(base[0], 400.05, places=6)
        self.assertAlmostEqual(base[1], -2400, places=6)
        entities = list(doc.modelspace())
        self.assertTrue(entities)
        self.assertEqual({e.dxf.layer for e in entities}, {LAYER})
        self.assertEqual(doc.layers.get(LAYER).color, 7)
        self.assertFalse((self.app / "Block" / "Device" / ("%d.dxf" % self.devices["测试机柜"])).exists())
        picture = run(None, drawing=str(symbol), render="symbol.png", workdir=self.app / "Sys18" / "symbol")
        self.assertEqual(picture.code, 0, picture.err[-2000:])
        PICTURES.mkdir(parents=True, exist_ok=True)
        shutil.copy(picture.path("symbol.png"), PICTURES / "plan_library_symbol.png")

    def test_the_new_device_is_placed(self):
        doc = read_dxf(self.result.path("library.dxf"))
        placed = [e for e in doc.modelspace().query("OSTRELRDDEVICE") if layer_of(e) == LAYER]
        self.assertEqual(len(placed), 1)

    def test_the_cable_type_is_added_with_the_first_default_formula_and_given_to_a_sub_system(self):
        self.assertEqual(self.cable, [("护套软线", "m", "[数量]*[根数]", "Y")])
        self.assertEqual(self.cable_sub_systems, [(16,)])

    def test_db_clean_takes_the_verb_off_the_names(self):
        self.assertEqual(self.cleaned_cables, sorted((name,) for name in DIRTY_CABLES.values()))
        self.assertEqual(self.cleaned_devices, CLEAN_DEVICES)
        self.assertIn("无须调整,没有名称,只有工程名称.", self.result.out)

    def test_the_backup_archive_holds_the_databases_and_the_symbol_files(self):
        data = self.result.path("备份.bak").read_bytes()
        words = lambda at, n: struct.unpack_from("<%di" % n, data, at)
        magic, groups = words(0, 2)
        counts = words(8, groups)
        at = 8 + 4 * groups
        (total,) = words(at, 1)
        at += 4
        entries = []
        for _ in range(total):
            (length,) = words(at, 1)
            name = data[at + 4:at + 4 + length].decode("latin-1")
            (size,) = words(at + 4 + length, 1)
            entries.append((name, size))
            at += 8 + length
        devices = sorted(p.name for p in (self.app / "Block" / "Device").glob("*.dxf"))
        user_blocks = sorted(p.name for p in (self.app / "Block" / "UserBlock").glob("*.dxf"))
        self.assertEqual((magic, groups, counts), (3102, 3, (2, len(devices), len(user_blocks))))
        self.assertEqual([name for name, _ in entries], ["UserBlockLibrary.db", "WeakCurrent.db"] + devices + user_blocks)
        self.assertEqual(len(data), at + sum(size for _, size in entries))
        self.assertIn("数据库导出成功.", self.result.out)
        self.assertIn("数据库导出失败, 请检查当前用户是否有访问", self.result.out)
        self.assertFalse(self.result.path("missing").exists())


if __name__ == "__main__":
    unittest.main()
