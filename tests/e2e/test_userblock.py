"""The user block library on the sample plan, from a script on a fresh copy
of the application folder whose library holds one more catalogue, 批量, of
20 blocks. ManageUserBlock (its alias TKGL): catalogues refused, added,
renamed and deleted; the axis bubble below axis 1 defined as a user block
with the default base point, renamed and rewritten with a picked base
point; a second block whose file cannot be written (its name is taken by a
folder) goes again; two blocks deleted with their files. InsertUserBlock
(CRTK) in a new drawing: the 批量 pages, the new block placed three times with R, D and X
(rotation and scale carried on), then a shipped block exploded. ARX unloads
and loads the module; COMMANDS lists it. The rows, the block file (ezdxf's
plain reader), the references and their XData are checked; pictures of a
page of previews and of the inserted blocks are kept."""

import math
import os
import pathlib
import re
import shutil
import sqlite3
import unittest

from e2e_support import CADHOST, copy_app, read_dxf, run

RELEASE = pathlib.Path(CADHOST).parent
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
PLAN = RELEASE.parent / "Samples" / "office" / "1F.dxf"
MODULE = "OstrelUserBlockLibrary_x64"
STAGED = PLAN.exists() and (RELEASE / (MODULE + ".so")).exists()

# The axis bubble below axis 1 (radius 400 about 0,-2400) and the end of the
# selection.
BUBBLE = "w -600,-3000 600,-1800\n\n"
# Blocks 101..120 of 批量; the first new block is 121, the one whose file
# cannot be written 122.
BATCH = range(101, 121)
FIRST_NEW, UNWRITABLE = 121, 122

SCRIPT = f"""TKGL
[dialog 2251]
press 208
[refused] [message] press ok
tree 472 select 所有分类
press 375
[refused] [message] press ok
press 374
[dialog 209]
expect 541 = 所有分类
set 434 = 通用符号
press ok
[end]
[refused] [message] press ok
press 374
[dialog 209]
set 434 = 安防
press ok
[end]
press 374
[dialog 209]
expect 541 = 安防
set 434 = 门禁
press ok
[end]
press 208
[dialog 209]
expect caption = 编辑图库分类
expect 541 = 安防
set 434 = 门禁系统
press ok
[end]
press 372
{BUBBLE}
[dialog 203]
set 434 = 轴号
press ok
[end]
[resume]
expect 247 1,1 = 轴号
press 372
{BUBBLE}
[dialog 203]
set 434 = 轴号
press ok
[end]
[refused] [message] press ok
[resume]
press 372
{BUBBLE}
[dialog 203]
set 434 = 坏块
press ok
[end]
[refused] [message] press ok
[resume]
grid 247 select 1,1
press 429
[dialog 203]
expect caption = 编辑图块
expect 434 = 轴号
press ok
[end]
[refused] [message] press ok
press 429
[dialog 203]
set 434 = 轴号圆
press ok
[end]
expect 247 1,1 = 轴号圆
grid 247 select 1,1
press 206
[menu] 32769
{BUBBLE}400,-2400
[resume]
press 375
[refused] [message] press ok
tree 472 select 所有分类/安防
press 375
[refused] [message] press ok
tree 472 select 所有分类/索引与剖切
grid 247 select 1,1 2,1
press 373
[message] press yes
press 375
[message] press yes
press cancel
[end]
NEW

CRTK
[dialog 212]
tree 472 select 所有分类/批量
render userblock_page.png
press 216
click 1027
expect 219 = 批量20
press 215
expect 219 =
tree 472 select 所有分类/安防/门禁系统
click 1024
expect 219 = 轴号圆
set 213 = 2
press ok
[end]
key R
-20000,-20000
key d
-15000,-20000
key X
-10000,-20000

CRTK
[dialog 212]
expect 219 = 轴号圆
tree 472 select 所有分类/通用符号/方位与标高
click 1024
check 200 on
press ok
[end]
-5000,-20000

ARX
U
{MODULE}
[refused] CRTK
ARX
L
{{module}}
COMMANDS
TKGL
[dialog 2251]
tree 472 select 所有分类/安防/门禁系统
expect 247 1,1 = 轴号圆
press cancel
[end]
SAVEAS
inserted.dxf
"""


def rows(app, sql):
    with sqlite3.connect(app / "Database" / "UserBlockLibrary.db") as db:
        return db.execute(sql).fetchall()


@unittest.skipUnless(STAGED, "the user block library is not staged in the release folder")
class UserBlockLibraryTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app("cadhost-userblock-")
        blocks = cls.app / "Block" / "UserBlock"
        with sqlite3.connect(cls.app / "Database" / "UserBlockLibrary.db") as db:
            db.execute("INSERT INTO UserBlockCatalog (Name, Number) VALUES ('批量', '003')")
            catalog = db.execute("SELECT UserBlockCatalogID FROM UserBlockCatalog WHERE Number = '003'").fetchone()[0]
            db.executemany("INSERT INTO UserBlock (UserBlockID, Name, UserBlockCatalogID) VALUES (?, ?, ?)",
                           [(i, "批量%d" % (i - 100), catalog) for i in BATCH])
        for i in BATCH:
            shutil.copy(blocks / ("%d.dxf" % (1 + i % 4)), blocks / ("%d.dxf" % i))
        (blocks / ("%d.dxf" % UNWRITABLE)).mkdir()
        module = cls.app / "Sys18" / (MODULE + ".so")
        cls.result = run(SCRIPT.replace("{module}", str(module)),
                         modules=[str(cls.app / "Sys18" / "VrelCommonLib_x64.so"), str(module)],
                         drawing=str(PLAN), render="userblock.png", workdir=cls.app / "Sys18")
        inserted = cls.result.path("inserted.dxf")
        cls.doc = read_dxf(inserted) if inserted.exists() else None

    def test_the_script_runs_through(self):
        self.assertEqual(self.result.code, 0, self.result.err[-3000:])
        self.assertNotIn("ui: error", self.result.err)
        self.assertIn("拾取定义块的基点<0.0000, -2400.0000>:", self.result.out)

    def test_refusals_are_told(self):
        for message in ("选择要编辑的分类!", "删除分类失败，该分类包含子结点，不能删除！",
                        "数据库中已经存在同名、同级的分类，请修改要添加的分类的名称！", "数据库中已经存在同名的用户图块.",
                        "Wblock失败，没有成功创建用户图块对应的图块文件.",
                        "删除分类失败，该分类包含用户图块，不能删除！"):
            self.assertIn(message, self.result.err + self.result.out, message)
        # Each counts as refused (the script marks them): what was asked was not done.
        refused = re.findall(r"^cadhost: refused as expected: ManageUserBlock: (.*)$", self.result.err, re.M)
        self.assertEqual(len(refused), 8, self.result.err[-3000:])
        self.assertIn("Wblock失败，没有成功创建用户图块对应的图块文件.", refused)

    def test_catalogues_and_blocks_in_the_database(self):
        catalogs = dict(rows(self.app, "SELECT Number, Name FROM UserBlockCatalog"))
        self.assertEqual(catalogs, {"001": "通用符号", "001001": "方位与标高", "003": "批量", "004": "安防",
                                    "004001": "门禁系统"})
        self.assertEqual(rows(self.app, "SELECT UserBlockID, Name FROM UserBlock WHERE UserBlockID > 120"),
                         [(FIRST_NEW, "轴号圆")])
        self.assertEqual(rows(self.app, "SELECT Count(*) FROM UserBlock WHERE UserBlockID IN (3, 4)"), [(0,)])

    def test_block_files_follow_the_rows(self):
        blocks = self.app / "Block" / "UserBlock"
        self.assertFalse((blocks / "3.dxf").exists())
        self.assertFalse((blocks / "4.dxf").exists())
        self.assertTrue((blocks / ("%d.dxf" % UNWRITABLE)).is_dir())
        doc = read_dxf(blocks / ("%d.dxf" % FIRST_NEW))
        # Rewritten with the base point picked right of the bubble.
        self.assertEqual(tuple(doc.header["$INSBASE"])[:2], (400, -2400))
        circles = list(doc.modelspace().query("CIRCLE"))
        self.assertTrue(circles)
        self.assertAlmostEqual(circles[0].dxf.radius, 400)

    def test_placed_references_carry_rotation_scale_and_xdata(self):
        self.assertIsNotNone(self.doc)
        name = "轴号圆_%d" % FIRST_NEW
        refs = [e for e in self.doc.modelspace().query("INSERT") if e.dxf.name == name]
        self.assertEqual(len(refs), 3)
        placed = sorted((tuple(e.dxf.insert)[:2], e.dxf.rotation, e.dxf.xscale) for e in refs)
        expected = [((-20000, -20000), 90, 2.0), ((-15000, -20000), 90, 2.4), ((-10000, -20000), 90, 2.0)]
        for (point, rotation, scale), (want_point, want_rotation, want_scale) in zip(placed, expected):
            self.assertEqual(point, want_point)
            self.assertAlmostEqual(rotation, want_rotation)
            self.assertAlmostEqual(scale, want_scale)
        catalog = rows(self.app, "SELECT UserBlockCatalogID FROM UserBlockCatalog WHERE Number = '004001'")[0][0]
        for ref in refs:
            self.assertEqual([tuple(t) for t in ref.get_xdata("User_Block")], [(1070, 1), (1071, catalog),
                                                                                (1000, "轴号圆")])

    def test_the_exploded_block_leaves_no_reference(self):
        self.assertIsNotNone(self.doc)
        self.assertFalse([e for e in self.doc.modelspace().query("INSERT") if e.dxf.name.startswith("指北针")])
        texts = [e for e in self.doc.modelspace().query("TEXT") if e.dxf.text == "北"]
        self.assertEqual(len(texts), 1)
        self.assertFalse(texts[0].has_xdata("User_Block"))

    def test_unloading_and_loading_again(self):
        out = self.result.out
        self.assertIn(MODULE + " unloaded.", out)
        self.assertIn('Unknown command "CRTK"', out)
        listed = re.findall(r"^OSTRELUBL  (\S+)  (\S*)$", out, re.M)
        self.assertEqual(listed, [("ManageUserBlock", "TKGL"), ("InsertUserBlock", "CRTK")])

    def test_pictures(self):
        PICTURES.mkdir(parents=True, exist_ok=True)
        for made, kept in (("userblock_page.png", "userblock_page.png"), ("userblock.png", "userblock_inserted.png")):
            picture = self.result.path(made)
            self.assertTrue(picture.exists(), made)
            shutil.copy(picture, PICTURES / kept)


if __name__ == "__main__":
    unittest.main()
