"""The application common library's resizable dialog through cadhost: the
test module's table dialog opens at its minimum tracking size, the script
drags it smaller (it stops at 1012 x 644) and larger, the grid stretches
and OK and Cancel follow the bottom-right corner; the dialog's picture
shows the size grip; the placement it keeps in the application profile
brings the next run back to where the first one closed."""

import os
import re
import shutil
import sys
import tempfile
import unittest
from unittest import mock

from e2e_support import SOURCE_DIR, png_pixels, run

MODULE = os.environ.get("APP_COMMON_PROBE", "")

SCRIPT = """ACRESIZE
[dialog 200]
resize 100,100
resize 1292,869
render dialog.png
press ok
[end]
"""

SHADOW, HIGHLIGHT, FACE = 0xA0A0A0, 0xFFFFFF, 0xF0F0F0


def numbers(text):
    return [int(n) for n in re.findall(r"-?\d+", text)]


def state(out, word):
    """Window, client size, grid, OK and Cancel of an "[appcommon] opened"
    or "closed" line."""
    line = re.search(r"\[appcommon\] " + word + r".*: window (.*)", out).group(1)
    values = numbers(line)
    return {"window": values[0:4], "client": values[4:6], "grid": values[6:10], "ok": values[10:14],
            "cancel": values[14:18]}


@unittest.skipUnless(MODULE, "the application common test module is not built")
class ResizableDialogTest(unittest.TestCase):
    def setUp(self):
        # The module's dialog from its resource file, a registry of this test's own.
        self.folder = tempfile.mkdtemp(prefix="resizable-e2e-")
        resources = os.path.join(self.folder, "resources", "AppCommonProbe")
        os.makedirs(resources)
        shutil.copy(SOURCE_DIR / "tests/modules/appcommon/AppCommonProbe.rc.json", resources)
        environment = {"CADHOST_RESOURCES": os.path.dirname(resources),
                       "CADHOST_REGISTRY": os.path.join(self.folder, "registry")}
        patcher = mock.patch.dict(os.environ, environment)
        patcher.start()
        self.addCleanup(patcher.stop)
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def test_dialog_follows_its_size_and_keeps_its_placement(self):
        first = run(SCRIPT, modules=[MODULE])
        self.assertEqual(first.code, 0, first.err)
        self.assertIn("dialog 200 rendered to dialog.png", first.err)
        opened, closed = state(first.out, "opened"), state(first.out, "closed with 1")

        # Opened at 1012 x 644 where it was; closed 1300 x 900 there.
        left, top = opened["window"][:2]
        self.assertEqual(opened["window"], [left, top, left + 1012, top + 644])
        self.assertEqual(closed["window"], [left, top, left + 1300, top + 900])
        self.assertEqual(closed["client"], [1292, 869])
        dw = closed["client"][0] - opened["client"][0]
        dh = closed["client"][1] - opened["client"][1]
        g = opened["grid"]
        self.assertEqual(closed["grid"], [g[0], g[1], g[2] + dw, g[3] + dh])
        for button in ("ok", "cancel"):
            b = opened[button]
            self.assertEqual(closed[button], [b[0] + dw, b[1] + dh, b[2] + dw, b[3] + dh])

        self.assertIn("[appcommon] placement %d,%d,%d,%d,1,0" % (left, top, left + 1300, top + 900), first.out)

        # The picture is the window; the grip lies in the client area's
        # bottom-right corner (the frame: 4 on each side, 23 of caption).
        rows = png_pixels(first.path("dialog.png"))
        self.assertEqual((len(rows[0]), len(rows)), (1300, 900))
        right, bottom = 4 + 1292, 4 + 23 + 869
        grip = [rows[y][x] for y in range(bottom - 17, bottom) for x in range(right - 17, right)]
        self.assertGreater(grip.count(SHADOW), 20)
        self.assertGreater(grip.count(HIGHLIGHT), 10)
        beside = [rows[y][x] for y in range(bottom - 17, bottom) for x in range(right - 300, right - 283)]
        self.assertEqual(beside.count(SHADOW), 0)

        # The next run opens where the first one closed.
        second = run("ACRESIZE\n[dialog 200]\npress cancel\n[end]\n", modules=[MODULE])
        self.assertEqual(second.code, 0, second.err)
        self.assertEqual(state(second.out, "opened")["window"], closed["window"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
