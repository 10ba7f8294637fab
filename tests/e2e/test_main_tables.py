"""ListWcQuantities on the sample plan furnished by the demo script (devices
of five sub-systems, trays in two tiers with their elbows and tees, a
conduit run with its label and a lead symbol), with the legend column
switched on: the take-off dialog, a window round the floor and the
insertion point answered from the script. The drawing saved after the
take-off, read with ezdxf, holds the region table, its title entities
under the handles of its TitleHandles record, the group of the title and
the take-off record; the workbook the shared library's export writes
(through a test module) holds the table's cells. The table is then
exploded: each cell text comes out once and each legend cell as its
device's block, which the picture shows."""

import os
import pathlib
import re
import subprocess
import sys
import unittest

from e2e_support import SOURCE_DIR, copy_app, png_colours, read_dxf

TABLES_PROBE = os.environ.get("TABLES_PROBE", "")

TAKE_OFF = """ListWcQuantities
[dialog CMaterialTakeOffDlg]
expect 247 2,0 = 图例
expect 247 6,0 = 数量
grid 247 check 2,1 on
check 447 on
select 448 = 防护管线实体
press ok
[end]
-1000,-1000
42000,17000
45000,16000
TABLESEXCEL
SAVEAS
{table}
EXPLODE
w 44000,0 1000000,16001

"""


class MainTablesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app("cadhost-tables-")
        release = cls.app / "Sys18"
        config = cls.app / "AppConfig.ini"
        config.write_text(config.read_text(encoding="utf-8").replace("GcslTableLegendColumn=0",
                                                                     "GcslTableLegendColumn=1"), encoding="utf-8")
        with open(release / "acad.rx", "a", encoding="utf-8") as rx:
            rx.write(TABLES_PROBE + "\n")
        # The demo up to its closing listings.
        demo = (SOURCE_DIR / "samples" / "demo.scr").read_text(encoding="utf-8").split("; The whole floor")[0]
        cls.out = cls.app.parent
        (cls.out / "tables.scr").write_text(demo + TAKE_OFF.format(table=cls.out / "tables.dxf"), encoding="utf-8")
        cls.completed = subprocess.run(
            [str(release / "cadhost"), "--script", str(cls.out / "tables.scr"), "--save", str(cls.out / "exploded.dxf"),
             "--render", str(cls.out / "tables.png")],
            cwd=release, capture_output=True, timeout=600)
        cls.text = cls.completed.stdout.decode("utf-8")
        cls.err = cls.completed.stderr.decode("utf-8", "replace")

    def cells(self):
        found = {}
        for m in re.finditer(r"\[tables\] cell (\d+),(\d+)=(.*)", self.text):
            found[(int(m.group(1)), int(m.group(2)))] = m.group(3).rstrip("\r")
        return found

    def test_the_quantities_of_the_floor_make_a_region_table(self):
        self.assertEqual(self.completed.returncode, 0, self.err)
        self.assertNotIn("ui: error", self.err)
        cells = self.cells()
        rows = max(r for r, _ in cells) + 1
        self.assertEqual([cells[(0, c)] for c in range(7)],
                         ["序号", "图例", "工程名称", "规格及型号", "单位", "数量", "备注"])
        names = {cells[(r, 2)]: cells[(r, 5)] for r in range(1, rows)}
        # Fittings by the piece, the conduit run, and devices by kind.
        self.assertEqual(names.get("安装金属线槽转弯通"), "2")
        self.assertEqual(names.get("安装金属线槽三通转接头"), "2")
        self.assertIn("点型光电感烟火灾探测器", "".join(names))
        self.assertTrue(any("管" in name for name in names), names)
        self.assertEqual([cells[(r, 0)] for r in range(1, rows)], [str(r) for r in range(1, rows)])

    def test_the_drawing_keeps_the_table_its_title_group_and_records(self):
        self.assertEqual(self.completed.returncode, 0, self.err)
        doc = read_dxf(self.out / "tables.dxf")
        msp = doc.modelspace()
        tables = msp.query("OSTRELDWGREGIONTABLE")
        self.assertEqual(len(tables), 1)
        table = tables[0]
        # ezdxf keeps a class it does not know as its tags.
        layers = [tag.value for sub in table.xtags.subclasses for tag in sub if tag.code == 8]
        self.assertEqual(layers[:1], ["表格"])
        titles = table.get_xdata("TitleHandles")
        self.assertEqual(titles[0], (1071, 3))
        handles = [value for code, value in titles[1:]]
        kinds = sorted(doc.entitydb[h].dxftype() for h in handles)
        self.assertEqual(kinds, ["LWPOLYLINE", "LWPOLYLINE", "TEXT"])
        self.assertIn("工程数量表", [doc.entitydb[h].dxf.text for h in handles if doc.entitydb[h].dxftype() == "TEXT"])
        self.assertEqual(table.get_xdata("VrelMaterialTableXDataApp"),
                         [(1070, 1), (1070, 1), (1070, 1), (1071, 1), (1070, 0)])
        groups = [g for _, g in doc.groups if sorted(e.dxf.handle for e in g) == sorted(handles)]
        self.assertEqual(len(groups), 1)
        # The window drawn for the count is gone again.
        self.assertFalse([p for p in msp.query("LWPOLYLINE") if len(p) == 4 and p.closed and
                          sorted(p.get_points("xy")) == sorted([(-1000, -1000), (42000, -1000), (42000, 17000),
                                                                (-1000, 17000)])])

    def test_the_workbook_holds_the_tables_cells(self):
        self.assertEqual(self.completed.returncode, 0, self.err)
        import openpyxl

        book = self.app / "Output" / "Book1.xlsx"
        self.assertTrue(book.exists(), list((self.app / "Output").glob("*")))
        sheet = openpyxl.load_workbook(book).active
        for (r, c), text in self.cells().items():
            value = sheet.cell(row=r + 1, column=c + 1).value
            self.assertEqual("" if value is None else str(value), text, (r, c))

    def test_explode_gives_each_cell_text_once_and_the_legend_blocks(self):
        self.assertEqual(self.completed.returncode, 0, self.err)
        space = read_dxf(self.out / "exploded.dxf").modelspace()
        self.assertEqual(len(space.query("OSTRELDWGREGIONTABLE")), 0)
        in_table = [e for e in space.query("TEXT INSERT") if e.dxf.insert.x > 44000 and 0 < e.dxf.insert.y < 16001]
        texts = [e.dxf.text for e in in_table if e.dxftype() == "TEXT"]
        cells = self.cells()
        legends = [text for text in cells.values() if text.startswith("^B{")]
        for text in set(cells.values()) - set(legends) - {""}:
            self.assertEqual(texts.count(text), list(cells.values()).count(text), text)
        self.assertTrue(legends, "devices take their blocks as legends")
        blocks = sorted(e.dxf.name for e in in_table if e.dxftype() == "INSERT")
        self.assertEqual(blocks, sorted(re.match(r"\^B\{BlockName=([^;}]*)", text).group(1) for text in legends))

    def test_the_picture_shows_the_table(self):
        self.assertEqual(self.completed.returncode, 0, self.err)
        picture = self.out / "tables.png"
        self.assertGreater(picture.stat().st_size, 5000)
        self.assertGreater(len(png_colours(picture)), 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
