"""The office of the designer's guide (docs/guide.md) after its steps 1 to 9,
and what a designer's habits do to its device links. The cabinet erased, or
a device taken out of it (EditRdRoom), then a look at the relation panel
(刷新, which cleans up the links whose parent is gone) and U: the drawing is
again the one step 9 saved, every link and its cables included; once the
erase can no longer be undone, the look cleans its links up. A camera
copied (COPY, MIRROR keeping the source) starts without links: the
original keeps its own, and the route report measures its cable once."""

import difflib
import re
import shutil
import subprocess
import unittest

from e2e_support import copy_app, renumbered
from test_guide import CABINET, LINKED, REPORT, ROUTED, STAGED, run_guide

OFFICE = "一层.dxf"
ROUTES = "一层.tpg"
AT_CABINET = "%d,%d" % CABINET
# Camera SX03, picked below its centre as the guide picks it.
SX03 = (LINKED["SX03"][1][0], LINKED["SX03"][1][1] - 110)
PANEL_REFRESH = "[dialog 289]\npress 606\n[end]\n"
CLEANED = re.compile(r"系统自动清理了(\d+)条无效连接信息")
# One device of a LIST: its holder's handle and, further on, its links.
LISTED = re.compile(r"设备所在实体句柄:(?P<holder>\w+)\n(?:.*\n)*?deviceLinks个数:(?P<count>\d+)(?P<links>(?:\n\(\d+\).*)*)")


def at(point):
    return "%d,%d" % point


@unittest.skipUnless(STAGED, "the application folder is not staged")
class GuideLinksTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app("cadhost-guide-links-")
        cls.release = cls.app / "Sys18"
        runs = run_guide(cls.app, cls.app.parent / "steps", until="DWGCOMPARE")
        cls.failed = [f"block at line {run.line}:\n{run.err[-3000:]}" for run in runs if run.returncode != 0]
        cls.office = {name: (cls.release / name).read_bytes() for name in (OFFICE, ROUTES)}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.app.parent, ignore_errors=True)

    def run_on_office(self, script):
        """Runs the script on the office as step 9 left it; its output."""
        self.assertEqual(self.failed, [])
        for name, content in self.office.items():
            (self.release / name).write_bytes(content)
        # The drawings saved before, with the files beside them.
        for left in (self.app / "Output").glob("habit-*"):
            left.unlink()
        (self.release / "habit.scr").write_text(f"OPEN\n{OFFICE}\n{script}", encoding="utf-8")
        completed = subprocess.run([str(self.release / "cadhost"), "--script", "habit.scr"], cwd=self.release,
                                   capture_output=True, timeout=600)
        out, err = (stream.decode("utf-8", "replace") for stream in (completed.stdout, completed.stderr))
        self.assertEqual(completed.returncode, 0, err)
        self.assertEqual([line for line in err.splitlines() if line.startswith("ui: error")], [], err)
        return out

    def test_undo_after_the_panel_cleaned_up_gives_back_the_drawing_with_every_link(self):
        changes = {
            "the cabinet erased": f"ERASE\n{AT_CABINET}\n\n",
            "the video recorder taken out of the cabinet": f"EditRdRoom\n{AT_CABINET}\n[dialog 302]\n"
                                                           "grid 600 select 1,1\nclick 552\n[message] press yes\n"
                                                           "click ok\n[end]\n",
        }
        for what, change in changes.items():
            with self.subTest(what):
                out = self.run_on_office(f"{change}{PANEL_REFRESH}U\nSAVEAS\n../Output/habit-undone.dxf\n")
                self.assertRegex(out, CLEANED, "the panel looked at the drawing")
                undone, office = (renumbered(path) for path in (self.app / "Output" / "habit-undone.dxf",
                                                                self.release / OFFICE))
                differences = list(difflib.unified_diff(office, undone, "step 9", "undone", lineterm="", n=2))
                self.assertFalse(differences, "\n".join(differences[:60]))

    def test_once_the_erase_can_no_longer_be_undone_the_panel_cleans_its_links_up(self):
        # Opened again, the drawing has no history that could bring the cabinet back.
        out = self.run_on_office(f"ERASE\n{AT_CABINET}\n\nSAVEAS\n../Output/habit-erased.dxf\nCLOSE\n"
                                 f"OPEN\n../Output/habit-erased.dxf\n{PANEL_REFRESH}LIST\n{at(SX03)}\n\n")
        self.assertEqual([int(count) for count in CLEANED.findall(out)][-1], len(LINKED))
        listed = LISTED.findall(out)
        self.assertEqual([count for _, count, _ in listed], ["0"], out[-3000:])

    def test_a_copied_camera_starts_without_links(self):
        x, y = SX03
        copies = {
            "COPY": (f"COPY\n{at(SX03)}\n\n0,0\n0,-6000\n\n", (x, y - 6000)),
            "MIRROR keeping the source": (f"MIRROR\n{at(SX03)}\n\n0,5000\n1,5000\n\n", (x, 10000 - y)),
        }
        for what, (copy, copied_at) in copies.items():
            with self.subTest(what):
                (self.release / REPORT).unlink(missing_ok=True)
                out = self.run_on_office(f"{copy}LIST\n{at(SX03)}\n{at(copied_at)}\n\n"
                                         "CalculateLinkCable\n[dialog 259]\npress 396\npress cancel\n[end]\n")
                listed = {holder: (int(count), links) for holder, count, links in LISTED.findall(out)}
                self.assertEqual(len(listed), 2, out[-3000:])
                self.assertEqual(sorted(count for count, _ in listed.values()), [0, 1], "the copy has no link")
                original = next(holder for holder, (count, _) in listed.items() if count == 1)
                self.assertIn(f"childDeviceIdentity:{original}-1,", listed[original][1], "the original keeps its link")
                report = (self.release / REPORT).read_bytes().decode("gbk").splitlines()
                routed = [line for line in report if (m := ROUTED.match(line)) and "SX03" in m["child"]]
                self.assertEqual(len(routed), 1, "\n".join(report))


if __name__ == "__main__":
    unittest.main()
