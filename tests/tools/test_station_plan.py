"""The station plan's generator (bench/station/make_station.py): the scripts
it writes at scales 1 and 4 hold the plan's counts as its rule gives them
(rows of 50 detectors, ten tray runs a row and the spine from row to row,
five controllers in cabinets, loops of three rows dealt to the controllers),
and the windows and picks of each step take what the step means them to."""

import collections
import importlib.util
import pathlib
import re
import tempfile
import unittest

SOURCE = pathlib.Path(__file__).resolve().parents[2]
SPEC = importlib.util.spec_from_file_location("make_station", SOURCE / "bench" / "station" / "make_station.py")
station = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(station)

NUMBER = r"(-?[\d.]+(?:e[+-]?\d+)?)"
POINT = NUMBER + "," + NUMBER
RECT = POINT + " " + POINT


def rects(pattern, text):
    """The rectangles (x1, y1, x2, y2) of a window kind after each match."""
    return [tuple(map(float, m.groups())) for m in re.finditer(pattern + RECT, text)]


def inside(point, rect):
    x1, y1, x2, y2 = rect
    return min(x1, x2) <= point[0] <= max(x1, x2) and min(y1, y2) <= point[1] <= max(y1, y2)


def crosses(run, rect):
    """Whether an axis-parallel run passes through the rectangle."""
    (ax, ay), (bx, by) = run
    x1, y1, x2, y2 = rect
    return (max(min(ax, bx), min(x1, x2)) <= min(max(ax, bx), max(x1, x2))
            and max(min(ay, by), min(y1, y2)) <= min(max(ay, by), max(y1, y2)))


class StationPlanTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.plans = {}
        for scale in (1, 4):
            folder = pathlib.Path(tempfile.mkdtemp(prefix="station-plan-"))
            names = station.write_scripts(scale, folder)
            cls.plans[scale] = {name: (folder / (name + ".scr")).read_text(encoding="utf-8") for name in names}

    @staticmethod
    def row_detectors(row):
        """The points of a row's detectors: 50 over 300 m, half a pitch from each end."""
        return [(6000 * i + 3000, 8000 * row) for i in range(50)]

    def detectors_inside(self, rows, rect):
        """The detectors of the plan inside the rectangle (only the rows at
        its heights can have any)."""
        low, high = sorted((rect[1], rect[3]))
        return [p for row in range(max(0, int(low // 8000)), min(rows, int(high // 8000) + 1))
                for p in self.row_detectors(row) if inside(p, rect)]

    def test_counts_at_both_scales(self):
        # rows, tray runs (ten a row, the spine between neighbouring rows), loops of at most three rows
        for scale, rows, runs, loops in ((1, 100, 1099, 34), (4, 400, 4399, 134)):
            with self.subTest(scale=scale):
                plan = self.plans[scale]
                self.assertEqual(plan["plan"].count("DrawBridge\n"), runs)
                self.assertEqual(plan["plan"].count("DefineJiGui\n"), 5)
                self.assertEqual(plan["plan"].count("FreePipe\n"), 5)
                self.assertEqual(plan["InsertByLine"].count("InsertByLine\n"), rows)
                self.assertEqual(sum(map(int, re.findall(r"set 430 = (\d+)", plan["InsertByLine"]))), 50 * rows)
                self.assertEqual(plan["JoinDeviceToBridgeAndCurve"].count("JoinDeviceToBridgeAndCurve\n"), rows)
                self.assertEqual(re.findall(r"set 460 = (R\d+-)", plan["NumberDevice"]),
                                 ["R%d-" % (row + 1) for row in range(rows)])
                self.assertEqual(re.findall(r"set 393 = (\S+)", plan["EditRdRoom"]),
                                 ["AL1", "AL2", "AL3", "AL4", "AL5"])
                self.assertEqual(plan["RelationPanel"].count("-> 添加回路"), loops)
                self.assertEqual(plan["RelationPanel"].count("-> 添加设备"), loops)
                self.assertIn("grid 247 select 1,1 %d,5" % (50 * rows), plan["CalculateLinkCable"])

    def test_each_row_joins_its_own_tray_runs_and_not_the_spine(self):
        rows = 100
        runs = [tuple(map(float, m.groups())) for m in re.finditer("DrawBridge\n(?:.*\n)*?" + POINT + "\n" + POINT,
                                                                    self.plans[1]["plan"])]
        runs = [((x1, y1), (x2, y2)) for x1, y1, x2, y2 in runs]
        spine = [run for run in runs if run[0][0] == run[1][0]]
        self.assertEqual(len(spine), rows - 1)
        script = self.plans[1]["JoinDeviceToBridgeAndCurve"]
        windows, crossings = rects(r"\nw ", "\n" + script), rects(r"\nc ", script)
        for row in range(rows):
            row_runs = sorted(run for run in runs if run[0][1] == run[1][1] == 8000 * row + 1500)
            self.assertEqual(len(row_runs), 10)
            # The runs tile the row's tray from the spine to its end.
            self.assertEqual(row_runs[0][0][0], station.SPINE_X)
            self.assertTrue(all(a[1] == b[0] for a, b in zip(row_runs, row_runs[1:])))
            self.assertEqual(row_runs[-1][1][0], 300000)
            self.assertTrue(all(crosses(run, crossings[row]) for run in row_runs), row)
            self.assertFalse(any(crosses(run, crossings[row]) for run in spine), row)
            self.assertEqual(self.detectors_inside(rows, windows[row]), self.row_detectors(row))

    def test_loops_take_every_detector_once_and_at_most_150(self):
        for scale in (1, 4):
            rows = 100 * scale
            script = self.plans[scale]["RelationPanel"]
            loops = re.findall(r"rclick FAS/火灾报警控制器\(柜式\)-(AL\d)/(回路\d+) -> 添加设备\nS\nw " + RECT, script)
            self.assertEqual(len(set((c, l) for c, l, *_ in loops)), len(loops), "a loop name once per controller")
            counts = collections.Counter(controller for controller, *_ in loops)
            # The loops dealt in turn: the controllers' shares differ by one at most.
            self.assertLessEqual(max(counts.values()) - min(counts.values()), 1)
            self.assertEqual(len(counts), 5)
            taken = collections.Counter()
            for _, _, *window in loops:
                inside_window = self.detectors_inside(rows, tuple(map(float, window)))
                self.assertLessEqual(len(inside_window), 150)
                taken.update(inside_window)
            self.assertEqual(len(taken), 50 * rows)
            self.assertEqual(set(taken.values()), {1})

    def test_controllers_are_picked_on_their_cabinets_away_from_the_pipes(self):
        plan = self.plans[1]["plan"]
        # A cabinet 600 wide and 800 deep centred on its point; its pipe from
        # that point to the spine.
        cabinets = [tuple(map(float, c)) for c in re.findall(r"600\n800\n2000\n弱电机柜\n" + POINT, plan)]
        pipes = [tuple(map(float, p)) for p in re.findall(r"阻燃PVC管\n\[end\]\n" + RECT.replace(" ", "\n"), plan)]
        self.assertEqual(len(cabinets), 5)
        self.assertEqual([p[:2] for p in pipes], cabinets)
        for script, pattern in ((self.plans[1]["EditRdRoom"], r"EditRdRoom\n" + POINT),
                                (self.plans[1]["RelationPanel"], POINT + r"\n\[dialog 302\]")):
            picks = [tuple(map(float, p)) for p in re.findall(pattern, script)]
            self.assertEqual(len(picks), 5)
            for (x, y), (cx, cy) in zip(picks, cabinets):
                dx, dy = abs(x - cx), abs(y - cy)
                self.assertTrue((dx == 300 and dy <= 400) or (dy == 400 and dx <= 300), (x, y))
                self.assertFalse(any(inside((x, y), pipe) for pipe in pipes), (x, y))
                self.assertEqual(sum(abs(x - ox) <= 300 and abs(y - oy) <= 400 for ox, oy in cabinets), 1)


if __name__ == "__main__":
    unittest.main()
