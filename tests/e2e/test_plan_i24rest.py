"""The group label dialog on the sample plan in cadhost: the row of hyphens
that stands for the label line is red while a lead line is asked for and
white otherwise; both pictures of the dialog are left in the build folder's
pictures/ for a person to look at."""

import pathlib
import shutil
import sys
import tempfile
import unittest

from e2e_support import png_colours
from test_plan_annot import PICTURES, SAMPLE, run_plan, scratch_app


def reddish(colours):
    """Pixels of a red hue, however light the anti-aliasing made them."""
    return sum(n for c, n in colours.items() if (c >> 16) - max((c >> 8) & 0xFF, c & 0xFF) > 60)


class GroupLabelSeparatorTest(unittest.TestCase):
    def test_separator_follows_the_lead_line_box(self):
        app = scratch_app()
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-separator-"))
        shutil.copy(SAMPLE, work / "1F.dxf")
        PICTURES.mkdir(parents=True, exist_ok=True)
        ticked, cleared = PICTURES / "group_label_lead_line.png", PICTURES / "group_label_no_lead_line.png"
        script = (f"CreateWcDimension\n[dialog 203]\ncheck 217 on\nrender {ticked}\ncheck 217 off\n"
                  f"render {cleared}\nclick cancel\n[end]\n")
        done = run_plan(script, app, work / "1F.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertGreater(reddish(png_colours(ticked)), 50)
        self.assertEqual(reddish(png_colours(cleared)), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
