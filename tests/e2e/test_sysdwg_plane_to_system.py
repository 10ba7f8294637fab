"""PlaneToSystem (local name aaa) in cadhost. The sample script
(samples/sysdwg/plane-to-system.scr) places enquiry terminals on the sample
plan, pipes them to a tray along the corridor and draws the tree of the west
terminal below the plan, rendered alone to PNG and PDF: the saved drawing
holds on the layer "系统图" a copy of each terminal's symbol marked with its
parent's copy, a cable per reached terminal and its length text in metres.
Picking nothing at the first prompt draws nothing."""

import re
import unittest

from e2e_support import group, layer_entities, png_colours, read_dxf, xdata
from sysdwg_samples import run_sample
from test_plan_devices import STAGED, copy_app, run

LAYER = "系统图"
PARENT_APP = "System_Parent_Device_App"


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class PlaneToSystemSampleTest(unittest.TestCase):
    def test_the_sample_draws_the_tree_of_the_picked_terminal(self):
        app, done, again, path, picture, pdf = run_sample("plane-to-system", LAYER, shown=True)
        for code, text, err in (done, again):
            self.assertEqual(code, 0, err)
            self.assertNotIn("ui: error", err)
        read_dxf(path)
        self.assertGreater(len(png_colours(picture)), 1)
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF"))
        codes = re.findall(r"^(00\d+):", done[1], re.M)
        self.assertEqual(codes, ["001", "001001", "001002", "001003", "001004"], "the walk lists what it reached")

        drawn = layer_entities(path, LAYER)
        self.assertNotIn("OSTRELRDDEVICE", drawn, "copies are symbols, never device entities")
        copies = drawn["INSERT"]
        self.assertEqual(len(copies), 5)
        root, children = copies[0], copies[1:]
        self.assertEqual(xdata(root, PARENT_APP), [""])
        for child in children:
            self.assertEqual(xdata(child, PARENT_APP), [group(root, "5")])
            self.assertGreater(float(group(child, "10")), float(group(root, "10")), "one column to the right")
        rows = [float(group(child, "20")) for child in children]
        self.assertEqual(rows, sorted(rows, reverse=True), "the leaves stand one step apart downwards")
        self.assertEqual(len(set(round(b - a, 6) for a, b in zip(rows, rows[1:]))), 1)
        self.assertEqual(float(group(children[0], "20")), float(group(root, "20")), "level with the first child")

        self.assertEqual(len(drawn["OSTRELCABLE"]), 4)
        lengths = [group(e, "1") for e in drawn["TEXT"]]
        self.assertEqual(len(lengths), 4)
        for text in lengths:
            metres = float(re.fullmatch(r"(\d+(?:\.\d+)?)m", text).group(1))
            self.assertTrue(3 < metres < 40, text)

    def test_nothing_picked_draws_nothing(self):
        app = copy_app()
        saved = app.parent / "nothing.dxf"
        code, text, err = run(app, "open\n../Samples/office/1F.dxf\naaa\n\n", "--save", saved)
        self.assertEqual(code, 0, err)
        self.assertIn("选择起始设备:", text)
        self.assertNotIn("拾取系统图插入点:", text)
        self.assertEqual(layer_entities(saved, LAYER), {})


if __name__ == "__main__":
    unittest.main()
