"""CalculateLinkCable on the sample plan with a FAS module box linked to
three controlled devices and two telephone modules by the floor-plan
commands: the device links dialog (259) run from a script fills cables from
the project database, takes a cable from the catalog picker, refuses an
unknown via point and deletes a link; the saved drawing, read with
ezdxf, holds every edit in the child devices' link lists. With the devices
piped to a tray, "计算长度" writes the report and the topology file, which
an independent reader checks and whose routes it searches again; "查看路径"
shows a route on its layer (a picture of the window for a person to look
at); a damaged topology file is refused and replaced by the next
computation."""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import UNDER_XVFB, png_colours  # noqa: E402
from test_device_entities import read_entities  # noqa: E402
from test_plan_devices import run  # noqa: E402
from test_plan_fas import LINK, NETWORK, PLACE, STAGED, copy_app  # noqa: E402
from topology_file import TopologyFileError, edge_between, problems, read_tpg, shortest_length  # noqa: E402

PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"

# Rows: 1 and 2 the telephone modules (HK, HK2), 3 to 5 the controlled
# devices (MK). The library relates cables to the controlled devices only.
EDIT = """CalculateLinkCable
[dialog 259]
expect caption = 所有设备连接关系
expect 247 0,4 = 线缆信息
expect 247 2,2 = HK2
expect 247 5,2 = MK
grid 247 select 1,1 5,5
press 399
[message] press ok
expect 247 1,4 =
expect 247 3,3 = 防火阀(70℃)((未编号{valve}-1))
expect 247 3,4 = ZR-KVVP,4x1.5,1
expect 247 4,4 = ZR-KVVP,4x1.5,2
grid 247 select 1,1
press 398
[dialog 262]
expect caption = 设置连接线缆
press 412
[dialog 267]
expect 247 1,1 = ZR-RVS
grid 247 select 1,1
press ok
[end]
grid 247 edit 1,2 = 2
press ok
[end]
expect 247 1,4 = ZR-RVS,2x1.5,2
grid 247 select 3,1
press 403
[dialog 264]
set 404 = N1
press ok
[message] press ok
press cancel
[end]
grid 247 select 2,1
press 414
[message] press yes
expect 247 2,2 = MK
render link_dialog.png
press cancel
[end]
"""


def link_lists(path):
    """Device name -> [(parent identity, loop, cables)] of every device entity."""
    found, _ = read_entities(path)
    lists = {}
    for entity in found.values():
        if entity["kind"] != "OSTRELRDDEVICE":
            continue
        for device in entity["devices"]:
            lists.setdefault(device["name"], []).extend((l[1], l[2], l[4]) for l in device["links"])
    return lists


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class DeviceLinksDialogTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        cls.plan = cls.app.parent / "fas.dxf"
        cls.placed = run(cls.app, PLACE + LINK, "--save", cls.plan)
        found, _ = read_entities(cls.plan)
        valve = next(h for h, f in found.items()
                     if f["kind"] == "OSTRELRDDEVICE" and f["devices"][0]["name"] == "防火阀(70℃)")
        cls.edited_plan = cls.app.parent / "edited.dxf"
        cls.edited = run(cls.app, f"open\n{cls.plan}\n" + EDIT.replace("{valve}", valve), "--save", cls.edited_plan)

    def test_the_plan_was_linked(self):
        code, out, err = self.placed
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)

    def test_the_dialog_ran_through_with_its_messages(self):
        code, out, err = self.edited
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        self.assertIn("第1, 2行的设备没有对应的线缆信息!", err)
        self.assertIn("N1不是有效的用户节点", err)
        self.assertIn("确认删除指定行的连接关系?", err)
        PICTURES.mkdir(parents=True, exist_ok=True)
        shutil.copy(self.app / "Sys18" / "link_dialog.png", PICTURES / "link_dialog.png")

    def test_the_edits_are_in_the_child_devices(self):
        before = link_lists(self.plan)
        after = link_lists(self.edited_plan)
        box = before["防火阀(70℃)"][0][0]
        self.assertEqual(after["防火阀(70℃)"], [(box, "MK", "ZR-KVVP,4x1.5,1")])
        self.assertEqual(after["防火卷帘控制器"], [(box, "MK", "ZR-KVVP,4x1.5,2")])
        self.assertEqual(after["排烟风机控制箱"], [(box, "MK", "ZR-KVVP,4x1.5,2")])
        self.assertEqual(sorted(after["消防电话模块"]), [(box, "HK", "ZR-RVS,2x1.5,2")],
                         "the HK2 link is deleted, the other telephone module keeps its own")
        self.assertEqual(sorted(before["消防电话模块"]), [(box, "HK", ""), (box, "HK2", "")])


CALCULATE = """CalculateLinkCable
[dialog 259]
press 396
grid 247 select 3,1
press 397
0,0
[resume]
render link_lengths.png
press cancel
[end]
"""

# It ends inside the dialog's block, leaving the prompt waiting: the last
# line answers for the block it leaves unended.
VIEW_ROUTE = "CalculateLinkCable\n[dialog 259]\ngrid 247 select 3,1\n[refused] press 397\n"
XVFB = shutil.which("Xvfb")


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class LinkLengthsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        cls.folder = cls.app.parent / "plans"
        cls.folder.mkdir()
        cls.plan = cls.folder / "一层.dxf"
        cls.tpg_path = cls.folder / "一层.tpg"
        cls.report_path = cls.app / "Output" / "计算连接线缆长度.txt"
        cls.drawn = run(cls.app, PLACE + LINK + NETWORK, "--save", cls.plan)
        # Saved: the routes fit the drawing as saved (a session that gives its changes up takes them back).
        cls.computed = run(cls.app, f"open\n{cls.plan}\n" + CALCULATE + "QSAVE\n")
        cls.report = cls.report_path.read_bytes()
        cls.tpg = read_tpg(cls.tpg_path)

    def test_the_plan_and_the_computation_ran_through(self):
        for code, out, err in (self.drawn, self.computed):
            self.assertEqual(code, 0, err)
            self.assertNotIn("ui: error", err)
        self.assertIn("单击右键结束查看.", self.computed[1])
        # Without a viewer the run says what the file it would open is.
        self.assertIn(f"\nThe report is at {self.report_path}\n", self.computed[1])
        PICTURES.mkdir(parents=True, exist_ok=True)
        shutil.copy(self.app / "Sys18" / "link_lengths.png", PICTURES / "link_lengths.png")

    def test_the_report_has_a_length_per_link_and_the_note(self):
        self.assertTrue(self.report.endswith(b"\r\n"))
        lines = self.report.decode("gbk").split("\r\n")[:-1]
        self.assertEqual(lines[-1], "在关闭对话框之后，请注意保存图形以确保材料统计正确计算垂直保护管长度.")
        measured = [re.fullmatch(r'"MKX1"到"\(未编号(\w+)-1\)":连接线缆长度:(\d+\.\d\d)', line) for line in lines[:-1]]
        self.assertEqual(len(measured), 5)
        self.assertTrue(all(measured), lines)
        # Each length is the stored route's, under the key box handle - child handle.
        box = next(key.split("-")[0] for key in self.tpg["routes"])
        for match in measured:
            route = self.tpg["routes"][box + "-" + match.group(1)]
            self.assertEqual("%.2f" % route["length"], match.group(2))

    def test_the_topology_file_is_whole_and_its_routes_are_shortest(self):
        self.assertEqual(problems(self.tpg), [])
        self.assertEqual(self.tpg["files"], [str(self.plan)])
        self.assertEqual(len(self.tpg["routes"]), 5)
        for key, route in self.tpg["routes"].items():
            path = route["path"]
            steps = [edge_between(self.tpg, a, b) for a, b in zip(path, path[1:])]
            self.assertTrue(all(steps), key)
            self.assertAlmostEqual(sum(e["length"] for e in steps), route["length"], delta=1e-9)
            self.assertAlmostEqual(shortest_length(self.tpg, path[0], path[-1]), route["length"], delta=1e-9)
            for node, point in zip(path, route["points"]):
                self.assertEqual(self.tpg["nodes"][node]["point"], point)
            self.assertTrue(all(key in e["keys"] for e in steps), key)

    @unittest.skipUnless(XVFB, "Xvfb is missing: no window for the picture of the route")
    def test_viewing_a_route_shows_it_on_its_layer(self):
        (self.app / "Sys18" / "view.scr").write_text(f"open\n{self.plan}\n" + VIEW_ROUTE, encoding="utf-8")
        PICTURES.mkdir(parents=True, exist_ok=True)
        shown = subprocess.run(UNDER_XVFB + [str(self.app / "Sys18" / "cadhost"),
                                "--gui", "--script", "view.scr", "--screenshot", str(PICTURES / "link_route.png")],
                               cwd=self.app / "Sys18", capture_output=True, timeout=300)
        err = shown.stderr.decode("utf-8", "replace")
        self.assertEqual(shown.returncode, 0, err)
        # The script leaves the prompt waiting: the route shows, wide and green (colour 3).
        self.assertIn("单击右键结束查看.", shown.stdout.decode("utf-8", "replace"))
        self.assertGreater(png_colours(PICTURES / "link_route.png").get(0x00FF00, 0), 1000)

    def test_a_damaged_file_is_refused_and_replaced_by_the_next_computation(self):
        data = self.tpg_path.read_bytes()
        self.tpg_path.write_bytes(data[:len(data) // 2])
        with self.assertRaises(TopologyFileError):
            read_tpg(self.tpg_path)
        code, out, err = run(self.app, f"open\n{self.plan}\nCalculateLinkCable\n[message] press ok\n[dialog 259]\n"
                                       "press 396\npress cancel\n[end]\nQSAVE\n")
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        self.assertIn("不是有效的拓扑关系文件!", err)
        again = read_tpg(self.tpg_path)
        self.assertEqual(problems(again), [])
        self.assertEqual(sorted(again["routes"]), sorted(self.tpg["routes"]))


if __name__ == "__main__":
    unittest.main()
