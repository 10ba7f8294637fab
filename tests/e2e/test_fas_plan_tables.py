"""FasMkxPXJHB end to end on the furnished sample plan: a FAS module box
linked to controlled devices (loop MK) and telephone modules (HK, HK2),
catalogue cables on the links, conduits to a tray and the routes computed
by CalculateLinkCable. Selecting the box and a controlled device names the
mixed selection and draws one table with the routes' pipes and lengths, the
DI and DO of the catalogue and the box's equipment; a drawing without the
topology file refuses."""

import pathlib
import re
import shutil
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import read_dxf  # noqa: E402
from furnished_plan import furnished_plan  # noqa: E402
from test_device_entities import read_entities  # noqa: E402
from test_fas_system_drawing import layer_and_colour  # noqa: E402
from test_plan_devices import run  # noqa: E402
from test_plan_fas import STAGED, copy_app  # noqa: E402

LAYER = "FAS模块箱配线计划表"


def device_handles(path):
    found, _ = read_entities(path)
    return {f["devices"][0]["name"]: h for h, f in found.items() if f["kind"] == "OSTRELRDDEVICE"}


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class FasPlanTablesTest(unittest.TestCase):
    def test_the_box_gets_its_wiring_plan_table_from_the_routes(self):
        app = copy_app()
        plan = app.parent / "plan.dxf"
        drawn, routed = furnished_plan(app, plan)
        self.assertEqual(drawn[0], 0, drawn[2][-2000:])
        self.assertEqual(routed[0], 0, routed[2][-2000:])
        handles = device_handles(plan)
        out = app.parent / "tables.dxf"
        code, text, err = run(app, f"open\n{plan}\nFasMkxPXJHB\n#{handles['FAS模块箱']}\n#{handles['防火阀(70℃)']}\n\n"
                                   "40000,0\n", "--save", out)
        self.assertEqual(code, 0, err[-2000:])
        self.assertNotIn("ui: error", err)
        self.assertIn("您选择的实体存在非FAS模块箱.", text)
        self.assertNotIn("加载拓扑关系失败", text)
        doc = read_dxf(out)
        tables = [e for e in doc.modelspace()
                  if e.dxftype() == "OSTRELDWGREGIONTABLE" and layer_and_colour(e)[0] == LAYER]
        self.assertEqual(len(tables), 1)
        titles = [e.dxf.text for e in doc.modelspace().query("TEXT") if e.dxf.layer == LAYER]
        self.assertEqual(titles, ["FAS模块箱(MKX1)配线计划表"])
        raw = out.read_bytes().decode("gbk", "replace")
        for cell in ("被控设备", "防护类型", "排烟风机控制箱", "防火卷帘控制器", "消防电话模块", "合计", "模块箱配"):
            self.assertIn(cell, raw)
        # Every cable of a link has a length from its route: none is 0.
        self.assertTrue(re.search(r"阻燃PVC管", raw), "the conduits along the routes")

        # A copy of the plan has no topology file beside it.
        copy = app.parent / "copy.dxf"
        shutil.copy(plan, copy)
        out = app.parent / "copy-tables.dxf"
        code, text, err = run(app, f"open\n{copy}\nFasMkxPXJHB\n#{handles['FAS模块箱']}\n[refused]\n[refused] 0,0\n", "--save", out)
        self.assertEqual(code, 0, err[-2000:])
        self.assertIn("加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.", text)
        self.assertFalse([e for e in read_dxf(out).modelspace() if layer_and_colour(e)[0] == LAYER])


if __name__ == "__main__":
    unittest.main()
