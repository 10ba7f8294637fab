"""ListWcQuantities on the sample plan furnished by the demo script (devices
of five sub-systems, trays in two tiers with their elbows and tees, a
conduit run with its label and a lead symbol), an empty equipment cabinet
and a FAS module box whose controlled devices are linked, piped to a tray
and given their cables, their routes computed by CalculateLinkCable into
the topology file beside the saved plan; with the legend column switched
on: the take-off dialog, a window round the floor and the insertion point
answered from the script. The drawing saved after the
take-off, read with ezdxf, holds the region table, its title entities
under the handles of its TitleHandles record, the group of the title and
the take-off record; the workbook the shared library's export writes
(through a test module) holds the table's cells. The table is then
exploded: each cell text comes out once and each legend cell as its
device's block, which the picture shows. The cable row's quantity is the
catalog formula over the routes the topology file stores."""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import unittest

from e2e_support import SOURCE_DIR, png_colours, read_dxf

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from test_device_entities import read_entities  # noqa: E402
from test_plan_fas import FURNISH, LINK, NETWORK, copy_app  # noqa: E402
from topology_file import read_tpg  # noqa: E402

TABLES_PROBE = os.environ.get("TABLES_PROBE", "")

# A cabinet in the south-east corner. Rows 3 to 5 of the links dialog are
# the controlled devices, the only ones the library relates cables to; their
# routes go into the topology file beside the drawing, which is why the plan
# is saved first.
CABINET_AND_ROUTES = """DefineJiGui
600
800
2000
弱电机柜
40000,2000
SAVEAS
{plan}
CalculateLinkCable
[dialog 259]
expect 247 3,2 = MK
grid 247 select 3,1 5,5
press 399
expect 247 5,4 = ZR-KVVP,4x1.5,2
press 396
press cancel
[end]
"""

# The catalog formula of that cable: [数量]*[根数]*1.05.
CABLE = ("阻燃型屏蔽控制电缆", "4x1.5", "m", 1.05)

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
        cls.app = copy_app()
        release = cls.app / "Sys18"
        config = cls.app / "AppConfig.ini"
        config.write_text(config.read_text(encoding="utf-8").replace("GcslTableLegendColumn=0",
                                                                     "GcslTableLegendColumn=1"), encoding="utf-8")
        with open(release / "acad.rx", "a", encoding="utf-8") as rx:
            rx.write(TABLES_PROBE + "\n")
        # The demo up to its closing listings.
        demo = (SOURCE_DIR / "samples" / "demo.scr").read_text(encoding="utf-8").split("; The whole floor")[0]
        cls.out = cls.app.parent
        cls.plan = cls.out / "plans" / "一层.dxf"
        cls.plan.parent.mkdir()
        script = (demo + FURNISH + LINK + NETWORK + CABINET_AND_ROUTES.format(plan=cls.plan) +
                  TAKE_OFF.format(table=cls.out / "tables.dxf"))
        (cls.out / "tables.scr").write_text(script, encoding="utf-8")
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
        self.assertEqual(names.get("弱电机柜"), "1")
        self.assertIn("点型光电感烟火灾探测器", "".join(names))
        self.assertTrue(any("管" in name for name in names), names)
        self.assertEqual([cells[(r, 0)] for r in range(1, rows)], [str(r) for r in range(1, rows)])

    def test_the_cable_row_carries_the_routed_lengths(self):
        self.assertEqual(self.completed.returncode, 0, self.err)
        self.assertNotIn("加载拓扑关系失败", self.text)
        # The run saved the drawing with its routes as exploded.dxf; 一层.dxf, as it was saved, has none.
        routes = read_tpg(self.out / "exploded.tpg")["routes"]
        self.assertFalse(self.plan.with_suffix(".tpg").exists())
        box = next(key.split("-")[0] for key in routes)
        name, spec, unit, factor = CABLE
        # Every link given the cable, by the child's handle, with its count.
        found, _ = read_entities(self.out / "tables.dxf")
        counts = {handle: int(link[4].split(",")[2]) for handle, entity in found.items()
                  if entity["kind"] == "OSTRELRDDEVICE" for device in entity["devices"]
                  for link in device["links"] if link[4].startswith("ZR-KVVP," + spec + ",")}
        self.assertEqual(sorted(counts.values()), [1, 2, 2])
        expected = factor * sum(routes[box + "-" + handle]["length"] * count for handle, count in counts.items())
        cells = self.cells()
        rows = [r for r in range(1, max(r for r, _ in cells) + 1) if cells[(r, 2)] == name]
        self.assertEqual(len(rows), 1, cells)
        self.assertEqual((cells[(rows[0], 3)], cells[(rows[0], 4)]), (spec, unit))
        self.assertAlmostEqual(float(cells[(rows[0], 5)]), expected, delta=0.005)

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

    def test_a_table_cancelled_at_its_insertion_point_leaves_the_drawing_unchanged(self):
        """The window of the count is made (and erased) before the insertion
        point is asked for: cancelled there, ListWcQuantities and
        DeviceLegendTable give it back, DBMOD stays 0 and QUIT asks nothing."""
        self.assertEqual(self.completed.returncode, 0, self.err)
        commands = {
            "ListWcQuantities": "ListWcQuantities\n[dialog CMaterialTakeOffDlg]\npress ok\n[end]\n",
            "DeviceLegendTable": "DeviceLegendTable\n",
        }
        release = self.app / "Sys18"
        for name, command in commands.items():
            with self.subTest(name):
                plan = self.out / f"cancelled-{name}.dxf"
                shutil.copy(self.plan, plan)
                script = self.out / f"cancelled-{name}.scr"
                script.write_text(f"{command}-1000,-1000\n42000,17000\n*cancel*\nSETVAR\nDBMOD\nQUIT\n",
                                  encoding="utf-8")
                before = plan.read_bytes()
                done = subprocess.run([str(release / "cadhost"), "--script", str(script), str(plan)], cwd=release,
                                      capture_output=True, timeout=600)
                out, err = done.stdout.decode("utf-8"), done.stderr.decode("utf-8", "replace")
                self.assertEqual(done.returncode, 0, err)
                self.assertIn("指定图例表的插入点:", out)
                self.assertIn("DBMOD = 0", out)
                self.assertNotIn("是否将改动保存到", out + err)
                self.assertEqual(plan.read_bytes(), before)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
