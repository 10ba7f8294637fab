"""The drawing-scale record of the shared library through cadhost: a drawing
without a scale sends the setting command (exactly once), the record is
saved with the drawing and read back after reopening it."""

import os
import sys
import unittest

from e2e_support import read_dxf, run

MODULE = os.environ.get("DRAWING_SCALE_PROBE", "")

FIRST = """; a new drawing has no scale: the check sends the setting command
DWGSCALECHECK
100
50
DWGSCALESHOW
"""

SECOND = """DWGSCALESHOW
DWGSCALECHECK
DWGSCALESET
200
50
DWGSCALESHOW
"""


@unittest.skipUnless(MODULE, "the drawing-scale test module is not built")
class DrawingScaleTest(unittest.TestCase):
    def test_scale_survives_save_and_reopen(self):
        first = run(FIRST, modules=[MODULE], save="scaled.dxf")
        self.assertEqual(first.code, 0, first.err)
        self.assertIn("[scale] the drawing has no scale", first.out)
        # One blank ends the sent command; a second would answer its first
        # prompt with Enter and then repeat the command.
        self.assertEqual(first.out.count("信息比例:"), 1, first.out)
        self.assertEqual(first.out.count("[scale] set"), 1, first.out)
        self.assertIn("[scale] info 100 label 50", first.out)

        # The record in the file, as another reader sees it.
        doc = read_dxf(first.path("scaled.dxf"))
        record = doc.rootdict["DWG_SCALE"]["DwgScale"]
        self.assertEqual(record.dxftype(), "XRECORD")
        self.assertEqual([(tag.code, tag.value) for tag in record.tags], [(90, 100), (90, 50)])

        second = run(SECOND, modules=[MODULE], drawing="scaled.dxf", save="rescaled.dxf", workdir=first.workdir)
        self.assertEqual(second.code, 0, second.err)
        self.assertIn("[scale] info 100 label 50", second.out)
        self.assertIn("[scale] drawn at 1:100", second.out)
        self.assertIn("[scale] info 200 label 50", second.out)
        rescaled = read_dxf(second.path("rescaled.dxf"))
        dictionary = rescaled.rootdict["DWG_SCALE"]
        self.assertEqual(list(dictionary.keys()), ["DwgScale"])  # replaced, not added
        self.assertEqual([t.value for t in dictionary["DwgScale"].tags], [200, 50])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
