"""SubwayAFCWLSystemDrawing in cadhost: without a topology file the command
prints its message and draws nothing (every drawing has a scale once the
main module is loaded; the unit tests cover a drawing without one); the
sample script (samples/sysdwg/afc-network.scr) furnishes the sample plan with
AFC terminals, a cabinet of switches and a module, rooms, links, pipes and
cable lengths, draws the network below the plan and renders it alone. The
saved drawing, read with ezdxf, holds the boxes of the switches and the
module, the symbols of the terminals, their lines and cable labels on the
layer "AFC网络系统图"; every box and symbol keeps its plan device and its
quantity after the drawing is opened and saved again."""

import shutil
import unittest

import ezdxf

from e2e_support import SOURCE_DIR, entity_groups, group, png_colours, read_dxf, xdata
from e2e_support import layer_entities as support_layer_entities
from sysdwg_samples import PICTURES
from test_plan_devices import STAGED, copy_app, run

LAYER = "AFC网络系统图"
SCRIPT = SOURCE_DIR / "samples" / "sysdwg" / "afc-network.scr"
TOPOLOGY_MESSAGE = "加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度."


def layer_entities(path):
    return support_layer_entities(path, LAYER)


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class AfcNetworkDrawingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        # The device pickers stamp the library's last-use times: the runs
        # write to a copy, never to the staged database.
        staged = (cls.app / "Database").resolve()
        if (cls.app / "Database").is_symlink():
            (cls.app / "Database").unlink()
            shutil.copytree(staged, cls.app / "Database")
        (cls.app / "Output").mkdir(exist_ok=True)
        cls.out = cls.app.parent
        cls.drawn = cls.out / "afc.dxf"
        cls.picture = cls.out / "afc.png"
        cls.code, cls.text, cls.err = run(cls.app, SCRIPT.read_text(encoding="utf-8"), "--save", cls.drawn,
                                          "--render", cls.picture, "--render-layer", LAYER)
        cls.reopened = cls.out / "reopened.dxf"
        cls.pdf = cls.out / "afc.pdf"
        cls.reopen = run(cls.app, f"open\n{cls.drawn}\n", "--save", cls.reopened, "--render", cls.pdf,
                         "--render-layer", LAYER)

    def test_the_sample_draws_the_network_below_the_plan(self):
        self.assertEqual(self.code, 0, self.err)
        PICTURES.mkdir(parents=True, exist_ok=True)
        shutil.copy(self.picture, PICTURES / "sysdwg-afc-network.png")  # docs/pictures.txt
        self.assertNotIn("ui: error", self.err)
        self.assertNotIn("没有发现顶级交换机设备", self.text)
        self.assertNotIn("没有发现紧急按钮控制模块设备", self.text)
        drawn = layer_entities(self.drawn)
        self.assertEqual(len(drawn.get("OSTRELDEVICERECT", [])), 4, "the root, the two ring switches and the module")
        self.assertEqual(len(drawn.get("INSERT", [])), 9, "every terminal once")
        numbers = sorted(group(e, "1") for e in drawn.get("TEXT", []))
        self.assertEqual(numbers, ["AG-01", "AG-02", "AG-03", "AG-11", "AG-12", "BOM-01", "CX-01", "TVM-01",
                                   "TVM-02"])
        # A label per link: two ring switches, six terminals of the
        # switches, three of the module.
        self.assertEqual(len(drawn.get("OSTRELWCDIMENSION", [])), 11)
        for label in drawn["OSTRELWCDIMENSION"]:
            self.assertIn("线缆", [value for _, value in label], "each link has its cable")
        self.assertGreater(len(drawn.get("LINE", [])), 11)
        for entity in drawn["LINE"]:
            self.assertLess(max(float(group(entity, "20")), float(group(entity, "21"))), -6000, "below the plan")
        self.assertTrue(self.picture.exists())
        self.assertGreater(len(png_colours(self.picture)), 1)

    def test_boxes_and_symbols_keep_their_plan_device_and_quantity_after_reopening(self):
        self.assertEqual(self.reopen[0], 0, self.reopen[2])
        read_dxf(self.reopened)
        self.assertTrue(self.pdf.read_bytes().startswith(b"%PDF"))
        for path in (self.drawn, self.reopened):
            drawn = layer_entities(path)
            plan_handles = {group(groups, "5") for name, groups in entity_groups(path)
                            if name in ("OSTRELRDDEVICE", "OSTRELRDJIGUI")}
            for entity in drawn["OSTRELDEVICERECT"] + drawn["INSERT"]:
                identity = xdata(entity, "SrcIdentity_App")
                self.assertIsNotNone(identity, f"{path.name} {group(entity, '5')}")
                self.assertEqual(identity[:2], ["1", "1"])
                self.assertIn(identity[2].split("-")[0], plan_handles)
                quantity = xdata(entity, "Gcsl_App")
                self.assertIsNotNone(quantity, f"{path.name} {group(entity, '5')}")
                self.assertIn("设备", quantity)
                self.assertIn("地铁AFC", quantity)


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class AfcNetworkRefusalsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        cls.out = cls.app.parent

    def assert_nothing_drawn(self, saved):
        self.assertEqual(layer_entities(saved), {})
        self.assertNotIn(LAYER, [layer.dxf.name for layer in ezdxf.readfile(str(saved)).layers])

    def test_without_a_topology_file(self):
        plan = self.out / "untopped.dxf"
        shutil.copy(self.app / "Samples" / "office" / "1F.dxf", plan)
        saved = self.out / "untopped-after.dxf"
        code, text, err = run(self.app, f"open\n{plan}\n[refused] SubwayAFCWLSystemDrawing\n[refused] 0,0\n", "--save", saved)
        self.assertEqual(code, 0, err)
        self.assertIn(TOPOLOGY_MESSAGE, text)
        self.assertNotIn("指定系统图的插入点", text)
        self.assert_nothing_drawn(saved)


if __name__ == "__main__":
    unittest.main()
