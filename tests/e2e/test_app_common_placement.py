"""The application common library's placement services through cadhost:
labels along segments drawn in four directions and beside a box, rendered
to a picture in which the labels' text must stand where they belong; and a
drawing file inserted at a point and scale whose block reference is then
brought to a height, surviving a save, ezdxf's reader and a reopening."""

import os
import pathlib
import re
import sys
import tempfile
import unittest

from e2e_support import PICTURES, picture_drawing, png_pixels, read_dxf, run

MODULE = os.environ.get("APP_COMMON_PROBE", "")

# The frame of ACLABELS spans (0, 0) to (400, 300); the picture fits it with
# a margin of 5 % on every side into 1024 by 768 pixels.
FRAME = (400.0, 300.0)
PICTURE = (1024, 768)
MARGIN = 0.05


def to_pixel(x, y):
    scale = PICTURE[0] / (FRAME[0] * (1 + 2 * MARGIN))
    return (x + FRAME[0] * MARGIN) * scale, (FRAME[1] * (1 + MARGIN) - y) * scale


def is_red(colour):
    """A pixel of colour index 1 whatever anti-aliasing did to it."""
    r, g, b = colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF
    return r == 0xFF and g == b and g < 0xA0


def red_pixels(rows, box, grow):
    """Red pixels inside the world box grown by some pixels."""
    (x0, y0), (x1, y1) = to_pixel(box[0], box[3]), to_pixel(box[2], box[1])
    left, top = max(int(x0) - grow, 0), max(int(y0) - grow, 0)
    right, bottom = min(int(x1) + 1 + grow, PICTURE[0]), min(int(y1) + 1 + grow, PICTURE[1])
    return sum(1 for y in range(top, bottom) for x in range(left, right) if is_red(rows[y][x]))


def label_boxes(out):
    boxes = {}
    for name, *numbers in re.findall(r"\[appcommon\] label (\w+) ([-\d.]+),([-\d.]+) ([-\d.]+),([-\d.]+)", out):
        boxes[name] = tuple(float(n) for n in numbers)
    return boxes


INSERT_SCRIPT = """ACINSERT
{path}
100,50
2
ACTOHEIGHT
10
ACBLOCKS
"""


def write_source_drawing(path):
    """A drawing of a line, a circle, a text and a reference of a symbol 5
    high at scale 2, its insertion base at (10, 0)."""
    import ezdxf

    doc = ezdxf.new("R2000")
    doc.header["$INSBASE"] = (10, 0, 0)
    symbol = doc.blocks.new("SYM")
    symbol.add_line((0, 0), (0, 5))
    symbol.add_line((0, 0), (4, 0))
    msp = doc.modelspace()
    msp.add_line((10, 0), (20, 0))
    msp.add_circle((10, 10), 5)
    msp.add_text("PANEL-1", dxfattribs={"insert": (12, 2), "height": 2.5})
    msp.add_blockref("SYM", (30, 0), dxfattribs={"xscale": 2, "yscale": 2, "zscale": 2})
    doc.saveas(path)


@unittest.skipUnless(MODULE, "the application common test module is not built")
class PlacementTest(unittest.TestCase):
    def assertPoint(self, actual, expected, places=6):
        for a, e in zip(actual, expected):
            self.assertAlmostEqual(a, e, places=places)

    def test_labels_stand_where_they_belong_in_the_picture(self):
        done = run("ACLABELS\n", modules=[MODULE], save=str(picture_drawing("labels.dxf")),
                   render=str(PICTURES / "labels.png"), extra_args=["--render-size", "%d,%d" % PICTURE])
        self.assertEqual(done.code, 0, done.err)
        self.assertIn("[appcommon] labels drawn", done.out)
        boxes = label_boxes(done.out)
        self.assertEqual(set(boxes), {"RIGHT", "LEFT", "UP", "DOWN", "ABOVE", "BELOW", "WEST", "EAST"})

        doc = read_dxf(PICTURES / "labels.dxf")
        texts = {t.dxf.text: t for t in doc.modelspace().query("TEXT")}
        rotations = {name: round(texts[name].dxf.rotation) % 360 for name in ("RIGHT", "LEFT", "UP", "DOWN")}
        self.assertEqual(rotations, {"RIGHT": 0, "LEFT": 0, "UP": 90, "DOWN": 270})
        self.assertTrue(all(t.dxf.color == 1 and t.dxf.height == 6 for t in texts.values()))

        def centre(box):
            return (box[0] + box[2]) / 2, (box[1] + box[3]) / 2

        # Along the segments: centred on their middles, the base line 2 to
        # the left of the reading direction; a segment drawn right to left
        # is labelled like one drawn left to right.
        self.assertAlmostEqual(centre(boxes["RIGHT"])[0], 100, delta=1.0)
        self.assertAlmostEqual(centre(boxes["LEFT"])[0], 100, delta=1.0)
        self.assertAlmostEqual(boxes["RIGHT"][1], 252, delta=0.5)
        self.assertAlmostEqual(boxes["LEFT"][1], 202, delta=0.5)
        self.assertAlmostEqual(centre(boxes["UP"])[1], 100, delta=1.0)
        self.assertAlmostEqual(boxes["UP"][2], 238, delta=0.5)
        self.assertAlmostEqual(centre(boxes["DOWN"])[1], 100, delta=1.0)
        self.assertAlmostEqual(boxes["DOWN"][0], 322, delta=0.5)
        # Beside the box (60, 50)-(160, 130) at a gap of 3, centred on its sides.
        self.assertAlmostEqual(centre(boxes["ABOVE"])[0], 110, delta=1.0)
        self.assertAlmostEqual(boxes["ABOVE"][1], 133, delta=0.5)
        self.assertAlmostEqual(centre(boxes["BELOW"])[0], 110, delta=1.0)
        self.assertAlmostEqual(boxes["BELOW"][3], 47, delta=0.5)
        self.assertAlmostEqual(centre(boxes["WEST"])[1], 90, delta=0.5)
        self.assertLess(boxes["WEST"][2], 57.01)
        self.assertGreater(boxes["WEST"][2], 55)
        self.assertAlmostEqual(boxes["EAST"][0], 163, delta=0.5)
        self.assertAlmostEqual(centre(boxes["EAST"])[1], 90, delta=0.5)

        # The picture: text pixels in every label's place, none elsewhere.
        rows = png_pixels(PICTURES / "labels.png")
        self.assertEqual((len(rows[0]), len(rows)), PICTURE)
        for name, box in boxes.items():
            self.assertGreater(red_pixels(rows, box, 1), 40, name)
        everywhere = sum(1 for row in rows for colour in row if is_red(colour))
        inside = sum(red_pixels(rows, box, 3) for box in boxes.values())
        self.assertEqual(everywhere, inside)

    def test_an_inserted_drawing_and_a_block_brought_to_a_height_survive_save_and_reopen(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-placement-"))
        write_source_drawing(work / "source.dxf")
        inserted = run(INSERT_SCRIPT.format(path=work / "source.dwg"), modules=[MODULE], save="inserted.dxf",
                       workdir=work)
        self.assertEqual(inserted.code, 0, inserted.err)
        self.assertIn("[appcommon] inserted 4", inserted.out)
        self.assertIn("[appcommon] block height 10.0000 factors 2.0000,2.0000,2.0000", inserted.out)
        self.check_drawing(read_dxf(inserted.path("inserted.dxf")))

        reopened = run("ACBLOCKS\n", modules=[MODULE], drawing="inserted.dxf", save="reopened.dxf",
                       workdir=work)
        self.assertEqual(reopened.code, 0, reopened.err)
        self.assertIn("[appcommon] block height 10.0000 factors 2.0000,2.0000,2.0000", reopened.out)
        self.check_drawing(read_dxf(reopened.path("reopened.dxf")))

        missing = run(INSERT_SCRIPT.format(path=work / "missing.dwg"), modules=[MODULE], workdir=work)
        self.assertIn("[appcommon] insert failed", missing.out)

    def check_drawing(self, doc):
        # Scaled by 2 about (10, 0), that point carried to (100, 50).
        msp = doc.modelspace()
        line, = msp.query("LINE")
        self.assertPoint(line.dxf.start, (110, 50, 0))
        self.assertPoint(line.dxf.end, (130, 50, 0))
        circle, = msp.query("CIRCLE")
        self.assertPoint(circle.dxf.center, (110, 70, 0))
        self.assertAlmostEqual(circle.dxf.radius, 10)
        text, = msp.query("TEXT")
        self.assertEqual(text.dxf.text, "PANEL-1")
        self.assertPoint(text.dxf.insert, (114, 54, 0))
        self.assertAlmostEqual(text.dxf.height, 5)
        # The reference arrived at scale 4, 20 high, and was brought to 10.
        reference, = msp.query("INSERT")
        self.assertEqual(reference.dxf.name, "SYM")
        self.assertPoint(reference.dxf.insert, (150, 50, 0))
        self.assertPoint((reference.dxf.xscale, reference.dxf.yscale, reference.dxf.zscale), (2, 2, 2))
        self.assertEqual(len(list(doc.blocks.get("SYM"))), 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
