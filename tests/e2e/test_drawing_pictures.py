"""A chart, a table title and a table entity drawn by the shared library inside cadhost and
rendered by it: the pictures (and drawings) are left in the build folder's
pictures/ for a person to look at."""

import os
import pathlib
import sys
import unittest

from ezdxf.lldxf.encoding import decode_dxf_unicode

from e2e_support import CADHOST, PICTURES, picture_drawing, png_colours, read_dxf, run

MODULE = os.environ.get("DRAWING_PICTURES_PROBE", "")
# The table entity's class comes with the shared library, loaded first.
LIBRARY = str(pathlib.Path(CADHOST).parent / "VrelCommonLib_x64.so")

WHITE = 0xFFFFFF


def share(colours, hue):
    """Pixels of a hue whatever the anti-aliasing did to them: red is
    (255, g, g) with the added part < 128; yellow, drawn darker on paper
    (0x9A9A00), is (r, r, b) with b well below r."""
    red = lambda c: c >> 16 == 0xFF and (c >> 8) & 0xFF == c & 0xFF and c & 0xFF < 0x80
    yellow = lambda c: c >> 16 == (c >> 8) & 0xFF and (c & 0xFF) + 0x40 < c >> 16
    test = red if hue == "red" else yellow
    return sum(n for c, n in colours.items() if test(c))


@unittest.skipUnless(MODULE, "the drawing-pictures test module is not built")
class DrawingPicturesTest(unittest.TestCase):
    def picture(self, command, name):
        done = run(command + "\n", modules=[LIBRARY, MODULE], save=str(picture_drawing(name + ".dxf")),
                   render=str(PICTURES / (name + ".png")))
        self.assertEqual(done.code, 0, done.err)
        self.assertIn("drawn", done.out)
        colours = png_colours(PICTURES / (name + ".png"))
        inked = sum(colours.values()) - colours[WHITE]
        self.assertGreater(inked, 2000)
        return colours, read_dxf(PICTURES / (name + ".dxf"))

    def test_chart(self):
        colours, doc = self.picture("CHARTPICTURE", "chart")
        self.assertGreater(share(colours, "red"), 100)  # the first curve
        self.assertGreater(share(colours, "yellow"), 100)  # the second
        texts = {t.dxf.text for t in doc.modelspace().query("TEXT")}
        self.assertTrue({"配电室日负荷曲线", "工作日", "休息日", "高峰"} <= texts, texts)

    def test_table_title(self):
        _, doc = self.picture("TITLEPICTURE", "title")
        texts = doc.modelspace().query("TEXT MTEXT")
        self.assertTrue(any("监控设备分配表" in (t.dxf.text if t.dxftype() == "TEXT" else t.text) for t in texts))

    def test_table_with_turned_texts(self):
        colours, doc = self.picture("TABLEPICTURE", "table")
        tables = doc.modelspace().query("OSTRELDWGTABLE")
        self.assertEqual(len(tables), 1)
        # ezdxf keeps the entity as it stands, its fields as tags.
        fields = {decode_dxf_unicode(str(tag.value)) for tag in tables[0].xtags.get_subclass("CadHostFields")}
        self.assertTrue({"逆时针", "顺时针", "竖排文字", "插入列", "合计"} <= fields)
        # Opened again, the drawing shows the same table.
        again = PICTURES / "table-reopened.png"
        done = run("", modules=[LIBRARY, MODULE], drawing=str(PICTURES / "table.dxf"), render=str(again))
        self.assertEqual(done.code, 0, done.err)
        self.assertEqual(png_colours(again), colours)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
