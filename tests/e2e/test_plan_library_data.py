"""The library's data from scripts on fresh copies of the application folder:
ExportDatabase, then ImportDatabase of a text file, of the archive cut short
and of the archive itself after the files changed (every file back byte for
byte), and of an archive holding a project database older than the
pricing-norm categories (upgraded); DingEImport of workbooks written by
openpyxl (.xlsx) and xlwt (.xls), twice, and of a file that is no
workbook; symbols of library devices rescaled in both modes; a norm, a
material and an other item added with their catalogs' commands, the
command list, and a symbol asked for outside the world system."""

import os
import pathlib
import shutil
import sqlite3
import struct
import unittest

from e2e_support import run
from test_plan_labels import app_copy, modules, ok
from test_module_refusals import refused
from test_plan_library import STAGED

FOLDERS = ("Database", "Block/Device", "Block/UserBlock")


def snapshot(app):
    """Every file directly in the archive's folders, with its bytes."""
    return {f"{folder}/{p.name}": p.read_bytes()
            for folder in FOLDERS for p in sorted((app / folder).iterdir()) if p.is_file()}


def archive(groups):
    """An archive in the layout ExportDatabase writes: groups of (name, bytes)."""
    files = [f for group in groups for f in group]
    head = struct.pack("<ii", 3102, len(groups)) + b"".join(struct.pack("<i", len(g)) for g in groups)
    head += struct.pack("<i", len(files))
    for name, body in files:
        encoded = name.encode("gbk")
        head += struct.pack("<i", len(encoded)) + encoded + struct.pack("<i", len(body))
    return head + b"".join(body for _, body in files)


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class BackupRestoreTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = app_copy()
        work = cls.app / "Sys18"
        cls.exported_run = run("ExportDatabase\n[file] 备份\n", modules=modules(cls.app), workdir=work)
        cls.exported = snapshot(cls.app)
        backup = cls.exported_run.path("备份.bak").read_bytes()
        with sqlite3.connect(cls.app / "Database" / "WeakCurrent.db") as db:
            db.execute("DELETE FROM Cable")
        devices = sorted((cls.app / "Block" / "Device").glob("*.dxf"))
        devices[0].unlink()
        (cls.app / "Block" / "Device" / "99999.dxf").write_text("0\nEOF\n")
        (work / "text.bak").write_text("不是备份文件\n", encoding="gbk")
        (work / "cut.bak").write_bytes(backup[:len(backup) // 2])
        cls.changed = snapshot(cls.app)
        # Each refusal the script expects comes once its box is answered.
        refused = "ImportDatabase\n[file] {}\n[refused] [message 不是有效的数据资料备份文件] press ok\n"
        cls.refused = run(refused.format("text.bak") + refused.format("cut.bak"), modules=modules(cls.app),
                          workdir=work)
        cls.after_refused = snapshot(cls.app)
        cls.restored = run("ImportDatabase\n[file] 备份.bak\n", modules=modules(cls.app), workdir=work)
        cls.after_restore = snapshot(cls.app)

        # A project database from before the pricing-norm categories.
        old = work / "old.db"
        shutil.copy(cls.app / "Database" / "WeakCurrent.db", old)
        with sqlite3.connect(old) as db:
            db.executescript("DROP TABLE DingECatalog; DROP INDEX idxDingECatalog; "
                            "ALTER TABLE DingE DROP COLUMN DingECatalogID;")
        (work / "old.bak").write_bytes(archive([
            [("UserBlockLibrary.db", (cls.app / "Database" / "UserBlockLibrary.db").read_bytes()),
             ("WeakCurrent.db", old.read_bytes())], [], []]))
        cls.upgraded = run("ImportDatabase\n[file] old.bak\n[message] press ok\n", modules=modules(cls.app),
                           workdir=work)
        with sqlite3.connect(cls.app / "Database" / "WeakCurrent.db") as db:
            cls.categories = db.execute("SELECT DingECatalogID, Number, Name FROM DingECatalog").fetchall()
            cls.norm_categories = db.execute("SELECT DISTINCT DingECatalogID FROM DingE").fetchall()
        cls.emptied = sorted(p.name for p in (cls.app / "Block" / "Device").iterdir())

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.app.parent, ignore_errors=True)

    def test_the_runs_go_through(self):
        for result in (self.exported_run, self.refused, self.restored, self.upgraded):
            ok(self, result)

    def test_what_is_no_archive_changes_nothing(self):
        self.assertEqual(self.after_refused, self.changed)
        self.assertEqual(self.refused.out.count("选择的bak文件不是本软件的数据库备份文件."), 2)
        self.assertEqual(self.refused.err.count("不是有效的数据资料备份文件!"), 2)
        self.assertEqual(self.refused.err.count("cadhost: refused as expected: ImportDatabase: the database was not "
                                                "imported: "), 2)
        self.assertNotIn("成功导入数据库.", self.refused.out)

    def test_the_archive_gives_back_every_file_byte_for_byte(self):
        self.assertNotEqual(self.changed, self.exported)
        self.assertEqual(self.after_restore, self.exported)
        self.assertIn("成功导入数据库.", self.restored.out)
        self.assertNotIn("已经将数据库文件升级到最新版本.", self.restored.err)
        self.assertFalse(list(self.app.glob("**/*.restoring")))

    def test_an_older_project_database_is_upgraded(self):
        self.assertIn("已经将数据库文件升级到最新版本.", self.upgraded.err)
        self.assertIn("成功导入数据库.", self.upgraded.out)
        self.assertEqual(self.categories, [(1, "001", "初始分类")])
        self.assertEqual(self.norm_categories, [(1,)])
        # The archive held no symbols: the folders' files went.
        self.assertEqual(self.emptied, [])


NORMS = [("03-0001", "敷设光缆", "m", "12.346"), ("03-0002", "安装摄像机", "台", "12.344"),
         ("03-0003", "安装探测器", "个", "面议"), (None, None, None, None)] + \
        [("03-%04d" % n, "调试 %d" % n, "系统", str(n)) for n in range(5, 11)]
EXPECTED_XLSX = [("03-0001", "敷设光缆", "m", 12.35), ("03-0002", "安装摄像机", "台", 12.34),
                 ("03-0003", "安装探测器", "个", 0.0), ("", "", "", 0.0)] + \
                [("03-%04d" % n, "调试 %d" % n, "系统", float(n)) for n in range(5, 11)]
XLS_NORMS = [("X-1", "布放网线", "m", "7.125"), ("X-2", "安装面板", "个", "7")]


def write_xlsx(path):
    import openpyxl
    book = openpyxl.Workbook()
    first = book.active
    first.append(["编号", "名称", "单位", "规格", "数量", "备注", "单价"])
    for number, name, unit, price in NORMS:
        first.append([number, name, unit, "不读", None, None, price])
    book.create_sheet("空1")
    book.create_sheet("空2")
    fourth = book.create_sheet("第四页")
    fourth.append(["编号"])
    fourth.append(["IGNORED", "不导入", "m", None, None, None, "1"])
    book.save(path)


def write_xls(path):
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("定额")
    for column, title in enumerate(["编号", "名称", "单位", "", "", "", "单价"]):
        sheet.write(0, column, title)
    for row, (number, name, unit, price) in enumerate(XLS_NORMS, start=1):
        for column, value in ((0, number), (1, name), (2, unit), (6, price)):
            sheet.write(row, column, value)
    book.save(str(path))


def norms(app):
    with sqlite3.connect(app / "Database" / "WeakCurrent.db") as db:
        return db.execute("SELECT Number, Name, Unit, Price, ifnull(Spec, ''), ifnull(Remark, ''), "
                          "DingECatalogID FROM DingE ORDER BY DingEID").fetchall()


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class DingEImportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = app_copy()
        work = cls.app / "Sys18"
        write_xlsx(work / "norms.xlsx")
        write_xls(work / "norms.xls")
        (work / "broken.xls").write_text("no workbook\n")
        twice = "DingEImport\n[message] press ok\n[file] norms.xlsx\n" * 2
        cls.xlsx = run(twice, modules=modules(cls.app), workdir=work)
        cls.from_xlsx = norms(cls.app)
        cls.xls = run("DingEImport\n[message] press ok\n[file] norms.xls\n"
                      "DingEImport\n[message] press ok\n[file] broken.xls\n[refused] [message] press ok\n"
                      "DingEImport\n[message] press ok\n[file] *cancel*\n", modules=modules(cls.app), workdir=work)
        cls.from_xls = norms(cls.app)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.app.parent, ignore_errors=True)

    def test_the_runs_go_through(self):
        ok(self, self.xlsx)
        ok(self, self.xls)
        self.assertIn("使用前请先关闭access数据库表与数据源excel表，然后再继续", self.xlsx.err)

    def test_an_xlsx_list_imported_twice_gives_its_rows_once(self):
        self.assertEqual([row[:4] for row in self.from_xlsx], EXPECTED_XLSX)
        self.assertEqual({row[4:] for row in self.from_xlsx}, {("", "", None)})

    def test_an_xls_list_of_one_sheet_replaces_them_and_no_workbook_changes_nothing(self):
        self.assertEqual([row[:4] for row in self.from_xls], [("X-1", "布放网线", "m", 7.13),
                                                              ("X-2", "安装面板", "个", 7.0)])



# Devices of a category of their own: a front-end device whose symbol is a
# 300 x 120 rectangle with its base point at 10,20, a cabinet device, and a
# front-end device whose symbol is an empty drawing.
SIZED = [(90001, "尺寸1矩形", "Y"), (90002, "尺寸2机柜", "N"), (90003, "尺寸3空白", "Y")]
RESIZE = """ManageDevice
[dialog 255]
tree 472 select 所有分类/广播系统/尺寸测试
grid 247 select 1,1 3,1
press 566
[menu] 32770
[dialog 287]
{answers}
press ok
[end]
press cancel
[end]
"""
BY_TWO = "check 567 on\nset 565 = 0\npress ok\n[message] press ok\nset 565 = 2"
TO_ONE = "expect 565 = 2\ncheck 568 on\nset 565 = 0.005"


def write_symbols(folder):
    import ezdxf
    rectangle = ezdxf.new()
    rectangle.header["$INSBASE"] = (10, 20, 0)
    rectangle.modelspace().add_lwpolyline([(10, 20), (310, 20), (310, 140), (10, 140)], close=True)
    rectangle.saveas(folder / "90001.dxf")
    ezdxf.new().saveas(folder / "90003.dxf")


def corners(path):
    import ezdxf
    (outline,) = list(ezdxf.readfile(path).modelspace())
    return [tuple(round(c, 6) for c in point[:2]) for point in outline.get_points()]


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class SymbolSizeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = app_copy()
        work = cls.app / "Sys18"
        with sqlite3.connect(cls.app / "Database" / "WeakCurrent.db") as db:
            catalog = db.execute("INSERT INTO DeviceCatalog (Number, Name, LayerName, SubSystemID) "
                                 "VALUES ('004999', '尺寸测试', '弱电-广播-尺寸', 4)").lastrowid
            db.executemany("INSERT INTO Device (DeviceID, Name, DeviceCatalogID, DeviceTypeID, IsTerminalDevice, "
                           "Enabled, Unit, Formula, MaterialName) VALUES (?, ?, ?, 1, ?, 'Y', '个', '[数量]', '')",
                           [(i, name, catalog, front) for i, name, front in SIZED])
        devices = cls.app / "Block" / "Device"
        write_symbols(devices)
        cls.doubled = run(RESIZE.format(answers=BY_TWO), modules=modules(cls.app), workdir=work)
        cls.after_doubling = corners(devices / "90001.dxf")
        cls.empty_before = (devices / "90003.dxf").read_bytes()
        cls.to_one = run(RESIZE.format(answers=TO_ONE), modules=modules(cls.app), workdir=work)
        cls.after_unit = corners(devices / "90001.dxf")
        cls.empty_after = (devices / "90003.dxf").read_bytes()
        cls.cabinet_symbol = (devices / "90002.dxf").exists()
        cls.settings = (cls.app / "OstrelWeakCurrent.ini").read_bytes().decode("gbk", "replace")
        # A symbol file that cannot be read: passed over, the others done.
        (devices / "90003.dxf").write_bytes(b"no drawing")
        cls.damaged = run(RESIZE.format(answers="check 567 on\nset 565 = 2"), modules=modules(cls.app), workdir=work)
        cls.after_damaged = corners(devices / "90001.dxf")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.app.parent, ignore_errors=True)

    def test_the_runs_go_through(self):
        ok(self, self.doubled)
        ok(self, self.to_one)

    def test_a_factor_scales_about_the_base_point_and_zero_is_refused(self):
        self.assertEqual(self.after_doubling, [(10, 20), (610, 20), (610, 260), (10, 260)])
        self.assertIn("ui: message box", self.doubled.err)

    def test_to_unit_size_makes_the_larger_side_one_and_skips_an_empty_symbol(self):
        self.assertEqual(self.after_unit, [(10, 20), (11, 20), (11, 20.4), (10, 20.4)])
        self.assertEqual(self.empty_after, self.empty_before)
        self.assertFalse(self.cabinet_symbol)

    def test_a_symbol_file_that_cannot_be_read_is_passed_over_and_fails_the_run(self):
        refused(self, self.damaged, "ManageDevice: the symbols of the devices 90003 were not resized")
        self.assertEqual(self.after_damaged, [(10, 20), (12, 20), (12, 20.8), (10, 20.8)])

    def test_the_mode_and_the_factor_to_two_decimals_are_remembered(self):
        self.assertIn("[ModifyBlockSizeDlg]", self.settings)
        self.assertIn("blockSizeMode=1", self.settings)
        self.assertIn("scale=0.01", self.settings)


CATALOGS = """COMMANDS
ManageDingE
[dialog 321]
tree 207 select 所有分类/设备安装/火灾报警设备安装
press 372
[dialog 322]
set 393 = E2E-1
set 434 = 端到端定额
set 643 = 9.5
press ok
[end]
press cancel
[end]
ManageSBCL
[dialog 316]
tree 472 select 所有分类/线缆/光缆
press 372
[dialog 317]
set 434 = 端到端材料
set 394 = E2E
set 440 = m
press ok
[end]
press cancel
[end]
ManageOtherRdItem
[dialog 2254]
tree 207 select 所有分类/系统调试/联动调试
press 372
[dialog 2256]
set 435 = 端到端调试
set 394 = E2E
set 440 = 系统
press ok
[end]
press cancel
[end]
ACUCS
100,50
30
ManageDevice
[dialog 255]
tree 472 select 所有分类/广播系统
press 372
[menu] 32785
[refused] [message] press ok
[resume]
press cancel
[end]
"""
COMMANDS = {"ManageDevice", "ManageDingE", "ManageSBCL", "DingEImport", "ManageCable", "SubSystemCableRelation",
            "ManageOtherRdItem", "DBClean", "ExportDatabase", "ImportDatabase"}


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class CatalogCommandsTest(unittest.TestCase):
    """The catalogs without a script of their own elsewhere, the command
    list, and a symbol asked for outside the world coordinate system."""

    @classmethod
    def setUpClass(cls):
        cls.app = app_copy()
        cls.result = run(CATALOGS, modules=modules(cls.app) + [os.environ["APP_COMMON_PROBE"]],
                         workdir=cls.app / "Sys18")
        with sqlite3.connect(cls.app / "Database" / "WeakCurrent.db") as db:
            cls.norm = db.execute("SELECT c.Name, d.Price FROM DingE AS d JOIN DingECatalog AS c "
                                  "ON d.DingECatalogID = c.DingECatalogID WHERE d.Number = 'E2E-1'").fetchall()
            cls.material = db.execute("SELECT Spec, Unit FROM SBCL WHERE Name = '端到端材料'").fetchall()
            cls.item = db.execute("SELECT c.Name FROM OtherRDItem AS i JOIN OtherRDItemCatalog AS c "
                                  "ON i.OtherRDItemCatalogID = c.OtherRDItemCatalogID "
                                  "WHERE i.MaterialName = '端到端调试'").fetchall()
            cls.devices = db.execute("SELECT count(*) FROM Device").fetchone()[0]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.app.parent, ignore_errors=True)

    def test_the_ten_commands_are_listed_in_the_floor_plan_group(self):
        ok(self, self.result)
        listed = {line.split()[1] for line in self.result.out.splitlines() if line.startswith("OSTRELPLANE ")}
        self.assertLessEqual(COMMANDS, listed)

    def test_the_catalogs_take_their_new_rows(self):
        self.assertEqual(self.norm, [("火灾报警设备安装", 9.5)])
        self.assertEqual(self.material, [("E2E", "m")])
        self.assertEqual(self.item, [("联动调试",)])

    def test_a_symbol_is_defined_in_the_world_system_only(self):
        self.assertIn("必须在世界坐标系(WCS)中执行该功能，使用UCS命令切换到世界坐标系!", self.result.err)
        self.assertNotIn("选择用于定义设备的实体", self.result.out)


if __name__ == "__main__":
    unittest.main()
