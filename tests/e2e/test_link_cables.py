"""CalculateLinkCable on the sample plan with a FAS module box linked to
three controlled devices and two telephone modules by the floor-plan
commands: the device links dialog (259) run from a script fills cables from
the project database, takes a cable from the catalog picker, refuses an
unknown via point and deletes a link; the saved drawing, read with
ezdxf, holds every edit in the child devices' link lists."""

import os
import pathlib
import shutil
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from test_device_entities import read_entities  # noqa: E402
from test_plan_devices import run  # noqa: E402
from test_plan_fas import LINK, PLACE, STAGED, copy_app  # noqa: E402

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


if __name__ == "__main__":
    unittest.main()
