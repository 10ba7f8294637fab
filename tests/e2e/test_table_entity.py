"""The table entity's sample (every kind of cell) drawn by a command of a test
module inside cadhost: rendered, saved and opened again, read field by field
from the drawing file with ezdxf's plain reader, exploded, and edited by its
grips and by ROTATE, SCALE and MIRROR from scripts. The pictures stay in the
build folder's pictures/ for a person to look at."""

import math
import os
import pathlib
import sys
import tempfile
import unittest

from ezdxf.lldxf.encoding import decode_dxf_unicode

from e2e_support import CADHOST, PICTURES, picture_drawing, png_colours, read_dxf, run

MODULE = os.environ.get("TABLE_PROBE", "")
LIBRARY = str(pathlib.Path(CADHOST).parent / "VrelCommonLib_x64.so")
WHITE = 0xFFFFFF


def field_tags(entity):
    """The entity's typed groups after its CadHostFields marker, a point as
    one (10, (x, y, z)) tag."""
    tags = []
    for tag in list(entity.xtags.get_subclass("CadHostFields"))[1:]:
        if tag.code in (20, 30, 21):
            continue
        value = tag.value
        if isinstance(value, str):
            value = decode_dxf_unicode(value)
        tags.append((tag.code, value))
    return tags


class Fields:
    """Reads a table's record in its filed order; every read checks the
    group code the item type has (docs/dxf.md)."""

    def __init__(self, tags):
        self.tags = tags
        self.at = 0

    def take(self, code):
        got, value = self.tags[self.at]
        if got != code:
            raise AssertionError(f"item {self.at}: group {got}, expected {code}")
        self.at += 1
        return value

    def table(self):
        t = {"version": self.take(71), "name": self.take(1), "rows": self.take(90), "columns": self.take(90)}
        t["cells"] = []
        for _ in range(self.take(90)):
            row = []
            for _ in range(self.take(90)):
                cell = {k: self.take(90) for k in ("row_span", "column_span", "merge", "hor", "ver")}
                cell["text"] = self.take(1)
                cell["data"] = self.take(1)
                cell["height"] = self.take(40)
                cell["width_factor"] = self.take(40)
                for k in ("top", "bottom", "left", "right", "up", "down", "orientation"):
                    cell[k] = self.take(90)
                row.append(cell)
            t["cells"].append(row)
        t["heights"] = [self.take(40) for _ in range(self.take(90))]
        t["widths"] = [self.take(40) for _ in range(self.take(90))]
        t["fixed_rows"] = [self.take(90) for _ in range(self.take(90))]
        t["fixed_columns"] = [self.take(90) for _ in range(self.take(90))]
        t["insert"] = self.take(10)
        t["anchor"] = self.take(90)
        t["scale"] = self.take(40)
        t["auto_rows"] = self.take(291)
        t["auto_columns"] = self.take(291)
        t["line_color"] = self.take(90)
        t["text_color"] = self.take(90)
        t["marker"] = self.take(1)
        t["suffix"] = self.take(1)
        t["default_height"] = self.take(40)
        t["default_width"] = self.take(40)
        t["border"] = self.take(40)
        t["style"] = self.take(340)
        t["rotation"] = self.take(40)
        t["title_rows"] = self.take(90)
        t["parts"] = self.take(90)
        if self.at != len(self.tags):
            raise AssertionError(f"{len(self.tags) - self.at} groups after the record")
        return t


def tables_of(path):
    return [Fields(field_tags(e)).table() for e in read_dxf(path).modelspace().query("OSTRELDWGTABLE")]


def sample(name, script="", drawing=None, render=True):
    """Runs the script (after drawing the sample when no drawing is given)
    and saves (and renders) into pictures/."""
    dxf = picture_drawing(name + ".dxf")
    png = PICTURES / (name + ".png")
    first = "" if drawing else "TESTDRAWTABLE\n"
    done = run(first + script, modules=[LIBRARY, MODULE], drawing=drawing, save=str(dxf),
               render=str(png) if render else None)
    if done.code != 0:
        raise AssertionError(done.err + done.out)
    return done, dxf, png


@unittest.skipUnless(MODULE, "the table test module is not built")
class TableEntityTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.done, cls.dxf, cls.png = sample("table-sample")
        (cls.table,) = tables_of(cls.dxf)
        cls.width = sum(cls.table["widths"])
        cls.height = sum(cls.table["heights"])

    def test_sample_renders_its_cells_and_files_every_field_in_order(self):
        self.assertIn("sample drawn", self.done.out)
        t = self.table
        self.assertEqual((t["version"], t["rows"], t["columns"]), (5, 5, 6))
        self.assertEqual([c["merge"] for c in t["cells"][0]], [1, 2, 2, 2, 2, 2])
        self.assertEqual(t["cells"][1][0]["text"], "^H{PatternName=ANSI31;Scale=1;Angle=0;ColorIndex=1}")
        self.assertEqual((t["cells"][1][4]["row_span"], t["cells"][1][4]["column_span"]), (3, 2))
        self.assertEqual([t["cells"][2][c]["hor"] for c in range(3)], [0, 1, 2])
        self.assertEqual({c["height"] for row in t["cells"] for c in row}, {10.0})
        self.assertEqual(t["text_color"], 1)
        self.assertTrue(t["auto_rows"] and t["auto_columns"])
        # Sized to the texts: no row is 50 high any more, no column 30 wide.
        self.assertNotIn(50.0, t["heights"])
        self.assertNotIn(30.0, t["widths"])

        colours = png_colours(self.png)
        red = sum(n for c, n in colours.items() if c >> 16 == 0xFF and (c >> 8) & 0xFF < 0x80)
        inked = sum(colours.values()) - colours[WHITE]
        self.assertGreater(red, 2000, "the red hatches and texts")
        self.assertGreater(inked - red, 1000, "the lines")

        # Opened again, the drawing holds and shows the same table.
        done, dxf, png = sample("table-sample-reopened", drawing=str(self.dxf))
        self.assertEqual(tables_of(dxf), [t])
        self.assertEqual(png_colours(png), colours)

    def test_explode_gives_lines_hatches_and_each_cell_text_once(self):
        _, dxf, _ = sample("table-sample-exploded", "EXPLODE\nall\n\n")
        space = read_dxf(dxf).modelspace()
        self.assertEqual(len(space.query("OSTRELDWGTABLE")), 0)
        self.assertEqual(len(space.query("HATCH")), 4)
        self.assertGreater(len(space.query("LWPOLYLINE")), 10)
        texts = [e.dxf.text for e in space.query("TEXT")]
        # "AAA{2^3}" shows in the rows 2 to 4 except where the merged block
        # of many lines covers them: 14 cells, each its three pieces.
        for piece in ("AAA", "2", "3"):
            self.assertEqual(texts.count(piece), 14, piece)
        for line in ("第一行说明", "第六行说明"):
            self.assertEqual(texts.count(line), 1, line)
        self.assertEqual(sum("弱电系统主要设备材料表" in text for text in texts), 1)
        self.assertEqual({e.dxf.color for e in space.query("TEXT")}, {1})

    def test_grips_and_transforms_from_scripts_give_the_sizes(self):
        handle = read_dxf(self.dxf).modelspace().query("OSTRELDWGTABLE")[0].dxf.handle
        t, w = self.table, self.width
        corner = 1 + len(t["widths"])
        runs = {
            "grip-corner": f"grip #{handle} {corner} {w!r},0\n",
            "grip-column": f"grip #{handle} 2 5,7\n",
            "grip-move": f"GRIP\n#{handle}\n0\n10,20\n",
            "scale": "SCALE\nall\n\n0,0\n2\n",
            "rotate": "ROTATE\nall\n\n0,0\n90\n",
            "mirror": "MIRROR\nall\n\n0,0\n0,10\nYes\n",
            "mirror-copy": "MIRROR\nall\n\n0,0\n0,10\n\n",
        }
        after = {}
        for name, script in runs.items():
            _, dxf, _ = sample("table-" + name, script, drawing=str(self.dxf), render=name == "rotate")
            after[name] = tables_of(dxf)
        wf = lambda table: table["cells"][2][0]["width_factor"]
        th = lambda table: table["cells"][2][0]["height"]

        (g,) = after["grip-corner"]
        self.assertEqual(g["widths"], [2 * x for x in t["widths"]])
        self.assertAlmostEqual(wf(g), 2 * wf(t))
        self.assertEqual((g["heights"], th(g)), (t["heights"], th(t)))
        (g,) = after["grip-column"]
        self.assertEqual(g["widths"], [x + 5 * (i == 1) for i, x in enumerate(t["widths"])])
        (g,) = after["grip-move"]
        self.assertEqual(tuple(g["insert"])[:2], (t["insert"][0] + 10, t["insert"][1] + 20))

        (s,) = after["scale"]
        self.assertEqual(s["widths"], [2 * x for x in t["widths"]])
        self.assertEqual(s["heights"], [2 * x for x in t["heights"]])
        self.assertEqual((th(s), wf(s)), (2 * th(t), wf(t)))
        (r,) = after["rotate"]
        self.assertAlmostEqual(r["rotation"], math.pi / 2)
        self.assertEqual((r["widths"], r["heights"]), (t["widths"], t["heights"]))
        (m,) = after["mirror"]
        self.assertAlmostEqual(m["rotation"], math.pi)
        self.assertAlmostEqual(m["insert"][0], -t["insert"][0])
        self.assertEqual(sorted(x["rotation"] for x in after["mirror-copy"]), [0.0, math.pi])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
