"""The application common library's entity utility through cadhost: a
command asks for points in a turned user system with the library's prompts
and draws a rectangle, a donut, an elevation text, the "SpecialPoint" block
and a text in the application's style; the drawing is saved, read by ezdxf,
reopened by cadhost (the block and the style are made again without a second
copy), saved again and read again."""

import math
import os
import sys
import unittest

from e2e_support import read_dxf, run

MODULE = os.environ.get("APP_COMMON_PROBE", "")

ORIGIN = (100.0, 50.0)
ANGLE = math.radians(30)

DRAW = """; a user system at (100, 50) turned by 30 degrees
ACUCS
100,50
30
ACDRAW
0,0
20,10
40,0
30,20,12.5
0,30
@5,5
"""

CHECK = """ACCHECK
"""


def world(x, y):
    """A point of the user system in world coordinates."""
    c, s = math.cos(ANGLE), math.sin(ANGLE)
    return (ORIGIN[0] + c * x - s * y, ORIGIN[1] + s * x + c * y)


@unittest.skipUnless(MODULE, "the application common test module is not built")
class AppCommonTest(unittest.TestCase):
    def assertPoint(self, actual, expected):
        for a, e in zip(actual, expected):
            self.assertAlmostEqual(a, e, places=6)

    def check_drawing(self, doc):
        msp = doc.modelspace()
        polylines = msp.query("LWPOLYLINE")
        self.assertEqual(len(polylines), 2)

        # The rectangle spans the world extents of the two corners, lower
        # left first and counter-clockwise, 0.5 wide.
        rectangle = polylines[0]
        corners = [world(0, 0), world(20, 10)]
        x0, x1 = sorted(p[0] for p in corners)
        y0, y1 = sorted(p[1] for p in corners)
        self.assertTrue(rectangle.closed)
        points = list(rectangle.get_points("xyseb"))
        for actual, expected in zip(points, [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]):
            self.assertPoint(actual[:2], expected)
            self.assertEqual(actual[2:], (0.5, 0.5, 0.0))

        # The donut: two half circles of width 3 about the centre, radius 3.5.
        donut = polylines[1]
        cx, cy = world(40, 0)
        self.assertTrue(donut.closed)
        points = list(donut.get_points("xyseb"))
        self.assertEqual(len(points), 2)
        for actual, x in zip(points, (cx - 3.5, cx + 3.5)):
            self.assertPoint(actual[:2], (x, cy))
            self.assertEqual(actual[2:], (3.0, 3.0, 1.0))

        texts = msp.query("TEXT")
        self.assertEqual(len(texts), 2)
        elevation, caption = texts
        self.assertEqual(elevation.dxf.text, "12.500")
        self.assertEqual(elevation.dxf.halign, 1)
        self.assertEqual(elevation.dxf.valign, 2)
        lx, ly = world(30, 20)
        self.assertPoint(elevation.dxf.align_point, (lx, ly + 3, 12.5))

        mark = world(0, 30)
        inserts = msp.query("INSERT")
        self.assertEqual(len(inserts), 1)
        self.assertEqual(inserts[0].dxf.name, "SpecialPoint")
        self.assertPoint(inserts[0].dxf.insert, (*mark, 0))

        self.assertEqual(caption.dxf.text, "弱电设计")
        self.assertEqual(caption.dxf.style, "Tessivor_CN")
        self.assertAlmostEqual(caption.dxf.width, 0.7)
        self.assertAlmostEqual(caption.dxf.height, 3.5)
        self.assertPoint(caption.dxf.insert, (*world(5, 35), 0))

        style = doc.styles.get("Tessivor_CN")
        self.assertEqual(style.dxf.font, "txt.shx")
        self.assertEqual(style.dxf.bigfont, "gbcbig.shx")
        self.assertAlmostEqual(style.dxf.width, 0.7)

        d = 7.072135785007073
        block = list(doc.blocks.get("SpecialPoint"))
        self.assertEqual([e.dxftype() for e in block], ["LINE", "LINE", "CIRCLE"])
        self.assertEqual([e.dxf.color for e in block], [1, 1, 1])
        self.assertPoint(block[0].dxf.start, (d, d, 0))
        self.assertPoint(block[0].dxf.end, (-d, -d, 0))
        self.assertPoint(block[1].dxf.start, (-d, d, 0))
        self.assertPoint(block[1].dxf.end, (d, -d, 0))
        self.assertPoint(block[2].dxf.center, (0, 0, 0))
        self.assertEqual(block[2].dxf.radius, 10)

    def test_entities_survive_save_and_reopen(self):
        first = run(DRAW, modules=[MODULE], save="drawn.dxf")
        self.assertEqual(first.code, 0, first.err)
        self.assertIn("请输入第一点: 0,0", first.out)
        self.assertIn("请输入第二点: 20,10", first.out)
        self.assertIn("[appcommon] drawn", first.out)
        self.check_drawing(read_dxf(first.path("drawn.dxf")))

        second = run(CHECK, modules=[MODULE], drawing="drawn.dxf", save="checked.dxf", workdir=first.workdir)
        self.assertEqual(second.code, 0, second.err)
        self.assertIn("[appcommon] style ok, 2 polylines, 1 inserts", second.out)
        doc = read_dxf(second.path("checked.dxf"))
        self.check_drawing(doc)
        self.assertEqual([b.name for b in doc.blocks if b.name.lower() == "specialpoint"], ["SpecialPoint"])
        self.assertEqual([s.dxf.name for s in doc.styles if s.dxf.name.lower() == "tessivor_cn"], ["Tessivor_CN"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
