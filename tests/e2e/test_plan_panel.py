"""The side panel on the sample plan in cadhost: devices placed on a copy of
Samples/office/1F.dxf, then the panel's tree drives the relations (linking
by picking and by a window, loops added, renamed and deleted, children
sorted, a link deleted with the Delete key, a device located); the drawing
is saved, reopened, and the tree rebuilt from it shows the same branches."""

import re
import sqlite3
import unittest

from test_plan_devices import LIST_ALL, STAGED, copy_app, listed_devices, run

SCRIPT_PLACE = """open
../Samples/office/1F.dxf
InsertDevice
[dialog 242]
tree 472 select 所有分类/火灾自动报警系统/火灾探测器/手动报警装置
click 1024
press ok
[end]
3000,3000

InsertDevice
[dialog 242]
tree 472 select 所有分类/火灾自动报警系统/火灾探测器/感烟探测器
click 1024
press ok
[end]
5000,3000
7000,3000
9000,3000

InsertDevice
[dialog 242]
tree 472 select 所有分类/视频监控系统/前端设备
click 1024
press ok
[end]
11000,3000

"""


def device_names(app, listing):
    """Place (x, y) -> (handle, tree label) of every listed device; the
    name comes from the library row of the listed material name."""
    db = sqlite3.connect(app / "Database" / "WeakCurrent.db")
    labels = {}
    for handle, place, _, _, block in listed_devices(listing):
        material = re.search(r"工程名称:(.*)", block).group(1).strip()
        name = db.execute("SELECT Name FROM Device WHERE MaterialName = ?", (material,)).fetchone()[0]
        labels[(round(place[0]), round(place[1]))] = (handle, f"{name}-(未编号{handle}-1)")
    return labels


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class SidePanelTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        out = cls.app.parent
        placed = out / "placed.dxf"
        code, _, err = run(cls.app, SCRIPT_PLACE, "--save", placed)
        assert code == 0, err
        _, listing, _ = run(cls.app, f"open\n{placed}\n" + LIST_ALL)
        cls.devices = device_names(cls.app, listing)
        button, cls.button = cls.devices[(3000, 3000)]
        cls.detectors = [cls.devices[(x, 3000)] for x in (5000, 7000, 9000)]
        camera_handle, _ = cls.devices[(11000, 3000)]
        top = "FAS/" + cls.button
        cls.top = top
        d1, d2, d3 = (label for _, label in cls.detectors)
        cls.script = f"""open
{placed}
[panel 系统关系] show
[dialog 290]
tree 578 select 地铁AFC
tree 578 rclick FAS -> 连接子设备
P
#{button}
#{button}

[resume]
tree 578 rclick {top} -> 添加回路
[dialog 295]
set 434 = 回路1
press ok
[end]
tree 578 rclick {top}/回路1 -> 添加设备
S
w 4000,2000 12000,4000

[resume]
tree 578 rclick {top} -> 添加回路
[dialog 295]
set 434 = 回路2
press ok
[end]
tree 578 rclick {top}/回路2 -> 修改回路
[dialog 295]
set 434 = 回路3
press ok
[end]
tree 578 rclick {top}/回路3 -> 删除回路
[message] press yes
tree 578 rclick {top}/回路1 -> 子设备按编号排序
tree 578 select {top}/回路1/{d3}
key 578 Delete
[message] press yes
tree 578 rclick {top}/回路1/{d1} -> 定位到
[end]
"""
        cls.saved = out / "panel.dxf"
        cls.code, cls.out, cls.err = run(cls.app, cls.script, "--save", cls.saved)
        cls.camera = camera_handle
        check = f"""open
{cls.saved}
[panel 系统关系] close
ShowLeftControlBar
ShowLeftControlBar
[dialog 290]
tree 578 select {top}/回路1/{d1}
tree 578 select {top}/回路1/{d2}
[refused] tree 578 select {top}/回路1/{d3}
[refused] tree 578 select {top}/回路3
[end]
"""
        cls.reopened_code, cls.reopened_out, cls.reopened_err = run(cls.app, check)
        # The saved drawing named on the command line, opened before the
        # module starts: its tree shows the top at once, then follows a
        # detector erased by a command and brought back by undo, with no
        # refresh pressed.
        d1_handle = cls.detectors[0][0]
        on_command_line = f"""[panel 系统关系] show
[dialog 290]
tree 578 select {top}/回路1/{d1}
[end]
ERASE
#{d1_handle}

[dialog 290]
[refused] tree 578 select {top}/回路1/{d1}
[end]
U
[dialog 290]
tree 578 select {top}/回路1/{d1}
[end]
"""
        cls.named_code, _, cls.named_err = run(cls.app, on_command_line, cls.saved)

    def test_the_panel_script_runs_through(self):
        self.assertEqual(self.code, 0, self.err)
        self.assertNotIn("ui: error", self.err)
        # The same button twice: the second pick is refused.
        self.assertIn(f"选择的设备({self.devices[(3000, 3000)][0]}-1)和父设备已经存在连接关系.", self.out)
        # The window over the detectors also takes the camera, of another sub-system.
        self.assertIn(f"设备\"(未编号{self.camera}-1)\"与父设备子系统不同, 不会被添加连接关系.", self.out)
        self.assertIn("message box: 确认要删除选择的组(回路)?", self.err)
        self.assertIn("message box: 确认需要删除所选连接关系?", self.err)

    def test_the_reopened_drawing_shows_the_same_branches(self):
        """In a panel made again after the user closed it."""
        self.assertEqual(self.reopened_code, 0, self.reopened_err)
        self.assertNotIn("ui: error", self.reopened_err)
        errors = [line for line in self.reopened_err.splitlines() if "ui: refused as expected" in line]
        # Two detectors stay on the loop; the third lost its link, the third
        # loop was deleted.
        self.assertEqual(len(errors), 2, self.reopened_err)
        self.assertIn(f"no tree item {self.top}/回路1/{self.detectors[2][1]}", errors[0])
        self.assertIn(f"no tree item {self.top}/回路3", errors[1])

    def test_a_drawing_named_on_the_command_line_shows_its_tree_and_follows_erase_and_undo(self):
        self.assertEqual(self.named_code, 0, self.named_err)
        self.assertNotIn("ui: error", self.named_err)
        errors = [line for line in self.named_err.splitlines() if "ui: refused as expected" in line]
        # Only while the detector is erased is its row missing.
        self.assertEqual(len(errors), 1, self.named_err)
        self.assertIn(f"no tree item {self.top}/回路1/{self.detectors[0][1]}", errors[0])

    def test_the_mode_chosen_last_is_kept(self):
        ini = (self.app / "OstrelWeakCurrent.ini").read_bytes().decode("gbk")
        self.assertRegex(ini, r"\[CSystemRelationPage\]\r\nnRet=1")


if __name__ == "__main__":
    unittest.main()
