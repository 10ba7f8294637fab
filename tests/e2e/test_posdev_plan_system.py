"""PosDevBetweenPlaneSystemGraph on the sample plan: two cameras (the first
holding two device records), a cabinet holding two devices, and system-drawing
objects drawn for them by the test module (a block reference recording three
plan devices, a device rectangle and a polyline box recording one each, a box
recording none). After save and reopen the command lists, from a drawn object,
its plan devices, and from a plan device the drawn objects, choosing among
several records in the entry picker (dialog 339) or, for a cabinet, in the
main module's cabinet device dialog (302)."""

import os
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from furnished_plan import MOUNT, handles  # noqa: E402
from test_plan_devices import STAGED, run  # noqa: E402
from test_plan_fas import copy_app  # noqa: E402

PROBE = os.environ.get("SYSDWG_SOURCES_PROBE", "")

PLACE = """open
../Samples/office/1F.dxf
InsertDevice
[dialog 242]
tree 472 select 所有分类/视频监控系统/前端设备
click 1025
press ok
[end]
5000,8400
21600,8400

DefineJiGui
600
800
2000
弱电机柜
12000,4000
"""

APPEND = """AppendDeviceToRdDeviceEnt
#{device}
[dialog 242]
tree 472 select 所有分类/视频监控系统/前端设备
click 1025
press ok
[end]
"""


def box(kind, x, picks):
    """SRCBOX of the test module: the kind, its place, (handle, sequence) pairs."""
    return f"SRCBOX\n{kind}\n{x},-20000\n" + "".join(f"#{h}\n{n}\n" for h, n in picks) + "\n"


def posdev(handle, answers):
    return f"PosDevBetweenPlaneSystemGraph\n#{handle}\n{answers}"


def result_rows(rows):
    """The result window's checks: the header and the rows, by column from
    the first after the window's own. The window stays open; the next list
    refreshes it and brings it forward."""
    checks = "".join(f"expect 218 {r},{c} = {text}\n" for r, row in enumerate(rows)
                     for c, text in enumerate(row, start=1))
    return f"[dialog 201]\n{checks}[end]\n"


def ok(test, result):
    code, out, err = result
    test.assertEqual(code, 0, err[-3000:])
    test.assertNotIn("ui: error", err)
    test.assertNotIn("Unknown command", out)


@unittest.skipUnless(STAGED and PROBE, "the floor-plan module or the system-drawing probe is not built")
class PosDevBetweenPlaneSystemGraphTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        with open(cls.app / "Sys18" / "acad.rx", "a", encoding="utf-8") as modules:
            modules.write(PROBE + "\n")
        folder = cls.app.parent
        plan, drawn = folder / "plan.dxf", folder / "drawn.dxf"
        cls.placed = run(cls.app, PLACE, "--save", plan)
        cls.first, cls.second = handles(plan, "OSTRELRDDEVICE")[:2]
        cls.cabinet = handles(plan, "OSTRELRDJIGUI")[0]
        mount = MOUNT.format(cabinet=cls.cabinet)
        cls.drawn = run(cls.app, f"open\n{plan}\n" + APPEND.format(device=cls.first) + mount + mount
                        + box("B", 0, [(cls.first, 2), (cls.second, 1), (cls.first, 1)])
                        + box("R", 3000, [(cls.first, 2)])
                        + box("P", 6000, [(cls.cabinet, 2)])
                        + box("P", 9000, []), "--save", drawn)
        cls.block, cls.rect, cls.polyline, cls.bare = [
            line.split()[1] for line in cls.drawn[1].splitlines() if line.startswith("[srcbox]")]
        first, second = cls.first, cls.second
        cls.listed = run(cls.app, f"open\n{drawn}\n"
                         + posdev(cls.block, result_rows([
                             ["平面设备标识串", "设备名称", "设备编号"],
                             [f"{first}-2", "网络半球摄像机", f"(未编号{first}-2)"],
                             [f"{second}-1", "网络半球摄像机", f"(未编号{second}-1)"],
                             [f"{first}-1", "网络半球摄像机", f"(未编号{first}-1)"]]))
                         + posdev(first, "[dialog 339]\ngrid 247 select 2,1\npress ok\n[end]\n"
                                  + result_rows([["系统图对象句柄"], [cls.block], [cls.rect]]))
                         + posdev(second, result_rows([["系统图对象句柄"], [cls.block]]))
                         + posdev(cls.cabinet, "[dialog 302]\nexpect caption = 选用机柜设备\n"
                                  "expect 400 2,0 = 2\ngrid 400 select 2,1\nclick ok\n[end]\n"
                                  + result_rows([["系统图对象句柄"], [cls.polyline]]))
                         + posdev(cls.cabinet, "[dialog 302]\nclick cancel\n[end]\n")
                         # A drawn block that records no plan device is refused.
                         + f"PosDevBetweenPlaneSystemGraph\n[refused] #{cls.bare}\n")

    def test_every_run_goes_through(self):
        for result in (self.placed, self.drawn, self.listed):
            ok(self, result)

    def test_the_identities_survive_save_and_reopen_and_lead_both_ways(self):
        # The result windows' checks above ran on the reopened drawing.
        out = self.listed[1]
        self.assertEqual(out.count("所选图块未记录平面图设备实体标识, 无法定位."), 1)
        self.assertNotIn("未找到对应的系统图对象.", out)


if __name__ == "__main__":
    unittest.main()
