"""MergeTable, SplitTable, UnitTransform and MultiDwgMergeTable on the
sample plan furnished by the demo script, with the legend column switched
on: ListWcQuantities draws the quantity tables of the west and the east half
of the floor (W and E), the plan is saved (a.dxf), MergeTable joins W and E
in mode 0 below them with connection lines that do not plot, SplitTable cuts
the merged table into tables of four rows, UnitTransform turns m (the metre
as the catalogue writes it, which every length row of a table takes) into km on
W and E only, and the drawing is saved (b.dxf) and rendered. A second run
reopens b.dxf, then opens a.dxf, erases E there without saving, and in a new
drawing merges the quantity tables of a.dxf (read from its open document),
b.dxf (read from the file) and a damaged file (named and skipped). A test
module lists every table with its cells after each step."""

import os
import pathlib
import re
import subprocess
import sys
import unittest

from e2e_support import SOURCE_DIR, png_colours, read_dxf

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from test_plan_fas import copy_app  # noqa: E402

PROBE = os.environ.get("MERGE_TABLES_PROBE", "")

TAKE_OFF = """ListWcQuantities
[dialog CMaterialTakeOffDlg]
press ok
[end]
{corner1}
{corner2}
{at}
"""

FIRST_RUN = """{demo}
*cancel*
{west}{east}SAVEAS
{a}
MERGETABLESLIST
MergeTable
[dialog 257]
check 317 on
press ok
[end]
all

45000,-10000
MERGETABLESLIST
SplitTable
45000,-10050
4
100000,16000
UnitTransform
[dialog 256]
press 194
grid 247 edit 1,0 = m
grid 247 edit 1,1 = km
grid 247 edit 1,2 = 0.001
press ok
[end]
45000,15950
70000,15950

MERGETABLESLIST
SAVEAS
{b}
ZOOM
E
"""

SECOND_RUN = """OPEN
{b}
MERGETABLESLIST
CLOSE
OPEN
{a}
ERASE
70000,15950

NEW
.
MultiDwgMergeTable
[dialog 257]
check 317 on
press ok
[end]
[dialog 205]
press 240
press 237
[file] {a}|{b}|{bad}
press ok
[refused] [end]
0,0
MERGETABLESLIST
SAVEAS
{multi}
"""


def listings(text):
    """Each listing of the probe: the tables in model-space order, each a
    dict with its fields and its cells as a list of rows."""
    found = []
    for block in text.split("[merge] listed")[:-1]:
        tables = {}
        order = []
        for m in re.finditer(r"\[merge\] table (\w+) name=(.*?) layer=(.*?) at=([-\d.]+),([-\d.]+) "
                             r"width=([\d.]+) height=([\d.]+) rows=(\d+) cols=(\d+)", block):
            handle = m.group(1)
            rows, cols = int(m.group(8)), int(m.group(9))
            tables[handle] = {"handle": handle, "name": m.group(2), "layer": m.group(3),
                              "x": float(m.group(4)), "y": float(m.group(5)), "width": float(m.group(6)),
                              "height": float(m.group(7)), "cells": [[""] * cols for _ in range(rows)]}
            order.append(handle)
        for m in re.finditer(r"\[merge\] cell (\w+) (\d+),(\d+)=(.*)", block):
            tables[m.group(1)]["cells"][int(m.group(2))][int(m.group(3))] = m.group(4).rstrip("\r")
        found.append([tables[h] for h in order])
    return found


def body(table):
    """Name, spec, unit and quantity of every body row (legend layout)."""
    return [(row[2], row[3], row[4], float(row[5])) for row in table["cells"][1:]]


def on_rectangle(table, x, y, tolerance=1e-3):
    left, top = table["x"], table["y"]
    right, bottom = left + table["width"], top - table["height"]
    inside = left - tolerance <= x <= right + tolerance and bottom - tolerance <= y <= top + tolerance
    edge = min(abs(x - left), abs(x - right), abs(y - top), abs(y - bottom)) <= tolerance
    return inside and edge


@unittest.skipUnless(PROBE, "the merge tables probe is not built")
class MergeTablesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        release = cls.app / "Sys18"
        config = cls.app / "AppConfig.ini"
        config.write_text(config.read_text(encoding="utf-8").replace("GcslTableLegendColumn=0",
                                                                     "GcslTableLegendColumn=1"), encoding="utf-8")
        with open(release / "acad.rx", "a", encoding="utf-8") as rx:
            rx.write(PROBE + "\n")
        demo = (SOURCE_DIR / "samples" / "demo.scr").read_text(encoding="utf-8").split("; The whole floor")[0]
        cls.out = cls.app.parent
        cls.a, cls.b = cls.out / "a.dxf", cls.out / "b.dxf"
        cls.bad, cls.multi = cls.out / "bad.dxf", cls.out / "multi.dxf"
        cls.bad.write_text("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n", encoding="utf-8")
        first = FIRST_RUN.format(
            demo=demo, a=cls.a, b=cls.b,
            west=TAKE_OFF.format(corner1="-1000,-1000", corner2="20000,17000", at="45000,16000"),
            east=TAKE_OFF.format(corner1="20000,-1000", corner2="42000,17000", at="70000,16000"))
        cls.first = cls.run_script("first", first, "--render", str(cls.out / "merge.png"))
        cls.second = cls.run_script("second", SECOND_RUN.format(a=cls.a, b=cls.b, bad=cls.bad, multi=cls.multi))
        cls.lists = listings(cls.first.stdout.decode("utf-8"))
        cls.again = listings(cls.second.stdout.decode("utf-8"))

    @classmethod
    def run_script(cls, name, script, *args):
        (cls.out / f"{name}.scr").write_text(script, encoding="utf-8")
        return subprocess.run([str(cls.app / "Sys18" / "cadhost"), "--script", str(cls.out / f"{name}.scr"), *args],
                              cwd=cls.app / "Sys18", capture_output=True, timeout=600)

    def check_runs(self):
        for completed in (self.first, self.second):
            err = completed.stderr.decode("utf-8", "replace")
            self.assertEqual(completed.returncode, 0, err)
            self.assertNotIn("ui: error", err)
        self.assertEqual(len(self.lists), 3)
        self.assertEqual(len(self.again), 2)

    def test_merge_puts_the_rows_of_both_tables_under_the_first_ones_name_and_layer(self):
        self.check_runs()
        west, east = self.lists[0]
        self.assertEqual((west["name"], east["name"]), ("工程数量表", "工程数量表"))
        self.assertTrue(body(west) and body(east))
        tables = self.lists[1]
        self.assertEqual([t["handle"] for t in tables[:2]], [west["handle"], east["handle"]])
        merged = tables[2]
        self.assertEqual((merged["name"], merged["layer"]), ("工程数量表", west["layer"]))
        self.assertEqual(merged["cells"][0], west["cells"][0])
        # Mode 0: every row as it stood, the tables in selection order.
        self.assertEqual([r[:3] for r in body(merged)], [r[:3] for r in body(west) + body(east)])
        for got, want in zip(body(merged), body(west) + body(east)):
            self.assertEqual(got[3], float("%.2f" % want[3]))
        self.assertIn("注意:合并表格遵守第一表格的列, 并考虑了标准楼层数", self.first.stdout.decode("utf-8"))

    def test_the_saved_drawing_keeps_the_source_handles_and_lines_that_do_not_plot(self):
        self.check_runs()
        west, east, merged = self.lists[1]
        doc = read_dxf(self.b)
        entity = doc.entitydb[merged["handle"]]
        self.assertEqual([value for code, value in entity.get_xdata("SubTableHandls")[1:]],
                         [west["handle"], east["handle"]])
        self.assertEqual(entity.get_xdata("MergeTableSortModeApp")[-1][1], 0)
        layer = doc.layers.get("表格连接线")
        self.assertEqual((layer.dxf.plot, layer.color), (0, 7))
        lines = doc.modelspace().query('LINE[layer=="表格连接线"]')
        self.assertEqual(len(lines), 2)
        for line, source in zip(lines, (west, east)):
            self.assertTrue(on_rectangle(merged, line.dxf.start.x, line.dxf.start.y), line.dxf.start)
            self.assertTrue(on_rectangle(source, line.dxf.end.x, line.dxf.end.y), line.dxf.end)

    def test_split_gives_tables_of_four_rows_numbered_and_stacked(self):
        self.check_runs()
        merged = self.lists[1][2]
        parts = self.lists[2][3:]
        rows = len(merged["cells"]) - 1
        self.assertEqual([len(p["cells"]) - 1 for p in parts],
                         [4] * (rows // 4) + ([rows % 4] if rows % 4 else []))
        # Each part numbers its rows from 1; the rest of every row is the merged table's.
        self.assertEqual([r[1:] for p in parts for r in p["cells"][1:]], [r[1:] for r in merged["cells"][1:]])
        self.assertTrue(all([r[0] for r in p["cells"][1:]] == [str(i) for i in range(1, len(p["cells"]))]
                            for p in parts))
        self.assertTrue(all(p["name"] == "工程数量表" and p["layer"] == merged["layer"] for p in parts))
        self.assertEqual(parts[0]["y"], 16000)
        gaps = {round(a["y"] - a["height"] - b["y"], 3) for a, b in zip(parts, parts[1:])}
        self.assertEqual(len(gaps), 1, gaps)
        self.assertGreater(gaps.pop(), 0)
        texts = [t.dxf.text for t in read_dxf(self.b).modelspace().query("TEXT")]
        for i in range(len(parts)):
            self.assertEqual(texts.count(f"工程数量表-{i + 1}"), 1, i)

    def test_units_convert_on_the_selected_tables_only(self):
        self.check_runs()
        before, after = self.lists[1], self.lists[2]
        converted = 0
        for old, new in zip(before[:2], after[:2]):
            for (name, spec, unit, quantity), row in zip(body(old), body(new)):
                # The model keeps its text even where it reads like a unit.
                self.assertEqual(row[:2], (name, spec))
                self.assertNotEqual(unit, "米", "one form of the metre, the catalogue's")
                if unit == "m":
                    converted += 1
                    self.assertEqual(row[2], "km")
                    self.assertAlmostEqual(row[3], quantity * 0.001, delta=0.0005)
                else:
                    self.assertEqual(row[2:], (unit, quantity))
        self.assertGreater(converted, 0)
        self.assertEqual(after[2]["cells"], before[2]["cells"])

    def test_the_reopened_drawing_lists_the_same_tables(self):
        self.check_runs()
        self.assertEqual(self.again[0], self.lists[2])

    def test_multi_drawing_merge_reads_the_open_document_and_skips_a_bad_file(self):
        self.check_runs()
        text = self.second.stdout.decode("utf-8")
        self.assertIn(f'无法读取图形文件"{self.bad}"', text)
        # The file left out counts as refused; the script expects it.
        self.assertIn("cadhost: refused as expected: MultiDwgMergeTable: the tables of a drawing were not merged: "
                      f"{self.bad}", self.second.stderr.decode("utf-8"))
        west = self.lists[0][0]
        # a.dxf as its open document holds it (E erased), then b.dxf's
        # quantity tables as saved.
        expected = body(west) + [r for t in self.lists[2] if t["name"] == "工程数量表" for r in body(t)]
        (merged,) = self.again[1]
        self.assertEqual((merged["name"], merged["layer"]), ("工程数量表", "材料表"))
        self.assertEqual([r[:3] for r in body(merged)], [r[:3] for r in expected])
        for got, want in zip(body(merged), expected):
            self.assertEqual(got[3], float("%.2f" % want[3]))
        doc = read_dxf(self.multi)
        self.assertEqual(doc.layers.get("材料表").color, 7)
        self.assertEqual(len(doc.modelspace().query("OSTRELDWGTABLE")), 1)

    def test_the_picture_shows_the_tables(self):
        self.check_runs()
        picture = self.out / "merge.png"
        self.assertGreater(picture.stat().st_size, 5000)
        self.assertGreater(len(png_colours(picture)), 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
