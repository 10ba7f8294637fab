"""The topology of the sample plan (its own scale, sizes in mm) built from
trays drawn by DrawBridge: an L-shaped chain with elbows, a chain running
into standing trays (tee) and one crossing them (cross), three tiers each.
The graph is built as the system drawings build it and saved beside the
drawing; routes between drawn points run through the fittings' centres,
each tier on its own; an unsaved drawing builds nothing."""

import os
import pathlib
import shutil
import struct
import tempfile
import unittest

from e2e_support import run
from test_plan_tray import PLAN, Y, app_copy, draw, modules, ok, set_ini

PROBE = os.environ.get("TOPOLOGY_BUILD_PROBE", "")


def route(a, b):
    return "TOPOLOGYROUTE\n%g,%g,%g\n%g,%g,%g\n" % (*a, *b)


def routes_of(out):
    return [line.split("] ", 1)[1].strip() for line in out.splitlines() if line.startswith("[topology] route")
            or line.startswith("[topology] no route")]


@unittest.skipUnless(PROBE, "the topology build probe module is not built")
class PlanTopologyTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.app = app_copy()
        set_ini(cls.app, "BridgeDlg", {
            "BridgeCount": 3, "AutoAddLink": 1, "HorAlignment": 1, "VerAlignment": 0,
            "BridgeInfo1": "槽式桥架200*100,200*100,2.0,无,0.4",
            "BridgeInfo2": "槽式桥架300*100,300*100,3.0,有,0.4",
            "BridgeInfo3": "槽式桥架200*100,200*100,4.0,无,0.4"})
        # A copy of the plan: the topology file lands beside the drawing.
        cls.folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-topology-"))
        cls.drawing = cls.folder / "一层.dxf"
        shutil.copy(PLAN, cls.drawing)
        script = (
            draw([(1000, Y), (5000, Y), (5000, 11000)])
            + draw([(20000, 6000), (20000, 11000)])
            + draw([(16000, Y), (20000, Y)])
            + draw([(26000, 6000), (26000, 11000)])
            + draw([(24000, Y), (28000, Y), (28000, 11000)])
            + "TOPOLOGYBUILD\n"
            + route((1000, Y, 2000), (5000, 11000, 2000))
            + route((1000, Y, 4000), (5000, 11000, 4000))
            + route((16000, Y, 3000), (20000, 6000, 3000))
            + route((24000, Y, 2000), (26000, 11000, 2000))
            + route((24000, Y, 2000), (28000, 11000, 2000))
            + route((1000, Y, 2000), (1000, Y, 3000))
            + route((1000, Y, 2000), (16000, Y, 2000))
        )
        cls.result = run(script, modules=modules(cls.app, PROBE), drawing=str(cls.drawing), save="out.dxf",
                         workdir=cls.app / "Sys18")

    def test_the_graph_is_built_and_saved_beside_the_drawing(self):
        ok(self, self.result)
        counts = [line for line in self.result.out.splitlines() if line.startswith("[topology] nodes")]
        self.assertEqual(len(counts), 1, self.result.out[-3000:])
        words = counts[0].split()
        numbers = dict(zip(words[1::2], (int(w) for w in words[2::2])))
        # Tray runs (kind 0) and fitting arms (kind 7) only: nothing else was drawn.
        self.assertEqual(set(numbers) - {"nodes", "edges", "entities"}, {"kind0", "kind7"})
        self.assertEqual(numbers["kind0"] + numbers["kind7"], numbers["edges"])
        saved = self.folder / "一层.tpg"
        self.assertTrue(saved.exists(), sorted(os.listdir(self.folder)))
        data = saved.read_bytes()
        self.assertEqual(data[:4], b"tpg\0")
        magic_version, nodes = struct.unpack_from("<i", data, 4)[0], struct.unpack_from("<i", data, 8)[0]
        self.assertEqual(magic_version, 1)
        self.assertEqual(nodes, numbers["nodes"])

    def test_routes_run_through_the_fittings_each_tier_on_its_own(self):
        found = routes_of(self.result.out)
        self.assertEqual(len(found), 7, self.result.out[-3000:])
        expected = [6.6, 6.6, 6.4, 4.6, 6.6]
        for text, metres in zip(found, expected):
            self.assertTrue(text.startswith("route "), text)
            self.assertAlmostEqual(float(text.split()[1]), metres, places=6)
        self.assertTrue(found[5].startswith("no route"), "tiers are not joined: " + found[5])
        self.assertTrue(found[6].startswith("no route"), "separate chains are not joined: " + found[6])


@unittest.skipUnless(PROBE, "the topology build probe module is not built")
class UnsavedDrawingTest(unittest.TestCase):

    def test_a_new_drawing_builds_nothing(self):
        app = app_copy()
        result = run("line\n0,0\n1000,0\n\nTOPOLOGYBUILD\n[message] press ok\n",
                     modules=modules(app, PROBE), workdir=app / "Sys18")
        ok(self, result)
        self.assertIn("[topology] not built", result.out)
        self.assertIn("创建拓扑关系之前必须将当前图形保存到磁盘文件中.", result.out + result.err)


if __name__ == "__main__":
    unittest.main()
