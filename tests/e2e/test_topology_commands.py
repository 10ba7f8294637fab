"""The topology commands on the sample plan whose FAS module box is linked to
its devices, piped to a tray, with the link routes computed and stored by
CalculateLinkCable, and one loose pipe: with a project set by the test
module, 2dTopologyMap draws the plan diagram and writes the project's
topology file, LabelCables labels the tray with the routes over it,
CheckIntPoint lists the loose pipe's two ends, DefineUserNode places a user
node and 3dTopologyMap draws the numbered graph in the drawing; the capacity
window of the test module locates devices. Without a project 2dTopologyMap
writes nothing and says so; 3dTopologyMap draws into a new drawing in
metres; CheckCapacity does nothing; the two small link dialogs answer
through the test module. The
drawings are saved, read with ezdxf's plain reader, reopened and rendered."""

import os
import pathlib
import shutil
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import png_colours, read_dxf  # noqa: E402
from test_plan_devices import run  # noqa: E402
from test_plan_fas import LINK, NETWORK, PLACE, STAGED, copy_app  # noqa: E402
from topology_file import problems, read_tpg  # noqa: E402

PROBE = os.environ.get("TOPOLOGY_COMMANDS_PROBE", "")
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
LOOSE_PIPE = "FreePipe\n[dialog 258]\nselect 446 = 阻燃PVC管\n[end]\n40000,0\n41000,0\n\n"
COMPUTE = "CalculateLinkCable\n[dialog 259]\npress 396\npress cancel\n[end]\n"
DIAGRAM_CORNER = (0.0, -30000.0)


def standard(msp, kind, layer=None):
    """The entities of a standard kind (custom entities have no layer for ezdxf)."""
    return [e for e in msp.query(kind) if layer is None or e.dxf.layer == layer]


def ok(test, result):
    code, out, err = result
    test.assertEqual(code, 0, err[-3000:])
    test.assertNotIn("ui: error", err)


@unittest.skipUnless(STAGED and PROBE, "the floor-plan module or the topology commands probe is not built")
class TopologyCommandsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        with open(cls.app / "Sys18" / "acad.rx", "a", encoding="utf-8") as modules:
            modules.write(PROBE + "\n")
        cls.folder = cls.app.parent / "plans"
        cls.folder.mkdir()
        cls.project = cls.app.parent / "车站工程"
        cls.project.mkdir()
        cls.plan = cls.folder / "一层.dxf"
        cls.result_path = cls.folder / "结果.dxf"
        cls.graph_path = cls.folder / "拓扑图.dxf"
        cls.drawn = run(cls.app, PLACE + LINK + NETWORK + LOOSE_PIPE, "--save", cls.plan)
        cls.computed = run(cls.app, f"open\n{cls.plan}\n" + COMPUTE + "QSAVE\n")
        doc = read_dxf(cls.plan)
        pipes = [e.dxf.handle for e in doc.modelspace() if e.dxftype() == "OSTRELCABLEPATH"]
        cls.loose = (str(len(pipes)), pipes[-1])
        sequence, handle = cls.loose
        cls.commands = run(cls.app, f"""open
{cls.plan}
TOPOSETPROJECT
{cls.project}
车站
2dtmap
{DIAGRAM_CORNER[0]:g},{DIAGRAM_CORNER[1]:g}
LabelCables
33000,10500
33000,13000
34000,14000
CheckIntPoint
[dialog 201]
expect 222 = 共有2条记录.
expect 218 1,1 = {sequence}
expect 218 1,2 = {handle}
expect 218 2,1 = {sequence}
expect 218 2,2 = {handle}
render open_pipe_ends.png
[end]
DefineUserNode
[dialog 263]
set 402 = U1
press ok
[end]
33000,10500
tmap
Y
TOPOCAPACITY
[dialog 282]
expect caption = 容量匹配检查
expect 247 0,2 = 可用端口数
grid 247 select 2,1 3,3
press 535
render capacity.png
[end]
TOPOHIGHLIGHT
[dialog 282]
press cancel
[end]
""", "--save", cls.result_path, "--render", "topology_in_plan.png")
        cls.elsewhere = run(cls.app, f"""open
{cls.result_path}
TOPOSETPROJECT

2dtmap
*cancel*
CheckIntPoint
[dialog 201]
expect 222 = 共有2条记录.
[end]
TOPOREPLACE
[dialog 239]
expect 178 = 信号源
select 178 = 3分支器
press ok
[end]
TOPOREPLACE
[dialog 239]
press ok
[end]
CheckCapacity
TOPOLINKCABLE
[dialog 260]
expect 399 = RVV,2*1.5,1
set 399 = SYV,75-5,2;RVV,2*1.0,1
press ok
[end]
tmap
N
""", "--save", cls.graph_path, "--render", "topology_graph.png")
        PICTURES.mkdir(parents=True, exist_ok=True)
        for picture in ("open_pipe_ends.png", "capacity.png", "topology_in_plan.png", "topology_graph.png"):
            if (cls.app / "Sys18" / picture).exists():
                shutil.copy(cls.app / "Sys18" / picture, PICTURES / picture)

    def test_every_run_goes_through(self):
        for result in (self.drawn, self.computed, self.commands, self.elsewhere):
            ok(self, result)
        self.assertTrue((self.folder / "一层.tpg").exists(), "the routes were stored beside the plan")

    def test_the_plan_diagram_sits_at_its_corner_and_the_project_file_holds_the_graph(self):
        def ends(path):
            return [(tuple(line.dxf.start), tuple(line.dxf.end))
                    for line in standard(read_dxf(path).modelspace(), "LINE", "0")]

        before = set(ends(self.plan))
        diagram = [line for line in ends(self.result_path) if line not in before]
        self.assertTrue(diagram)
        points = [p for line in diagram for p in line]
        self.assertEqual((min(p[0] for p in points), min(p[1] for p in points)), DIAGRAM_CORNER)
        self.assertTrue(all(p[2] == 0 for p in points))
        tpg = read_tpg(self.project / "拓扑关系.tpg")
        self.assertEqual(problems(tpg), [])
        self.assertGreater(len(tpg["nodes"]), len(diagram) // 2)

    def test_the_tray_is_labelled_with_the_routes_over_it(self):
        out = self.commands[1]
        self.assertIn("该条边上通过的电缆数量为: 1", out)
        routes = read_tpg(self.folder / "一层.tpg")["routes"]
        key = out.split("该条边上通过的电缆数量为: 1", 1)[1].split()[0]
        self.assertIn(key, routes)
        msp = read_dxf(self.result_path).modelspace()
        self.assertEqual([t.dxf.text for t in standard(msp, "TEXT", "标注")], ["1"])
        self.assertEqual(len(standard(msp, "LINE", "标注")), 1)

    def test_the_user_node_stands_where_it_was_picked(self):
        doc = read_dxf(self.result_path)
        [node] = [e for e in standard(doc.modelspace(), "INSERT", "用户节点") if e.dxf.name == "VrelUserNode"]
        self.assertEqual(tuple(node.dxf.insert), (33000, 10500, 0))
        # The sample plan's information scale is 1: the block keeps its size.
        self.assertEqual(node.dxf.xscale, 1)
        self.assertEqual([(a.dxf.tag, a.dxf.text) for a in node.attribs], [("NODE_NUMBER", "U1")])
        self.assertEqual(doc.layers.get("用户节点").color, 7)

    def test_the_graph_in_the_drawing_has_a_number_per_node_and_a_length_per_edge(self):
        out = self.commands[1]
        counts = out.split("成功生成拓扑关系.\n节点数: ", 1)[1].split("\n")
        nodes, edges = int(counts[0]), int(counts[1].split("边的数量: ")[1])
        doc = read_dxf(self.result_path)
        msp = doc.modelspace()
        lines = standard(msp, "LINE", "拓扑关系")
        texts = [t.dxf.text for t in standard(msp, "TEXT", "拓扑关系")]
        self.assertEqual(len(lines), edges)
        self.assertEqual(texts[:nodes], [str(n) for n in range(nodes)])
        self.assertEqual(len(texts), nodes + edges)
        self.assertEqual({line.dxf.color for line in lines}, {1, 4}, "trays red, pipes and links cyan")
        self.assertEqual(doc.layers.get("拓扑关系").color, 1)
        self.assertGreater(png_colours(self.app / "Sys18" / "topology_in_plan.png").get(0xFF0000, 0), 0)

    def test_the_capacity_window_highlights_the_last_located_device(self):
        out = self.commands[1]
        devices = [e.dxf.handle for e in read_dxf(self.plan).modelspace() if e.dxftype() == "OSTRELRDDEVICE"]
        self.assertIn(f"[topocmd] capacity {len(devices)}", out)
        self.assertIn(f"[topocmd] highlighted {devices[2]}", out)

    def test_without_a_project_nothing_is_written(self):
        code, out, err = self.elsewhere
        self.assertIn("尚未加载任何工程!", out)
        self.assertFalse((self.app / "Sys18" / "拓扑关系.tpg").exists())
        self.assertFalse(pathlib.Path("/拓扑关系.tpg").exists())

    def test_the_capacity_check_runs_and_does_nothing(self):
        out = self.elsewhere[1]
        self.assertIn("Command: CheckCapacity\nCommand: TOPOLINKCABLE", out)

    def test_the_link_dialogs_answer_through_the_test_module(self):
        out = self.elsewhere[1]
        self.assertIn("[topocmd] replace 3分支器", out)
        self.assertIn("[topocmd] replace CATV_OpticReceiver_1", out)
        self.assertIn("[topocmd] cable SYV,75-5,2;RVV,2*1.0,1", out)

    def test_the_graph_in_a_new_drawing_is_in_metres(self):
        msp = read_dxf(self.graph_path).modelspace()
        self.assertFalse(standard(msp, "LWPOLYLINE"), "a new drawing: none of the plan")
        texts = [t.dxf.text for t in standard(msp, "TEXT", "拓扑关系")]
        self.assertIn("2.00", texts, "a 2000 mm tray piece at 1:1 is 2 m")
        heights = {round(t.dxf.height, 6) for t in standard(msp, "TEXT", "拓扑关系")}
        self.assertEqual(heights, {0.15})
        lines = standard(msp, "LINE", "拓扑关系")
        self.assertLess(max(abs(line.dxf.end.x) for line in lines), 100, "metres, not millimetres")
        self.assertGreater(png_colours(self.app / "Sys18" / "topology_graph.png").get(0xFF0000, 0), 0)


if __name__ == "__main__":
    unittest.main()
