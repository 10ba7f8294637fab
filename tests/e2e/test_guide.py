"""The designer's guide (docs/guide.md) run step by step, as written, so that
neither its scripts nor its pictures drift from what the system does, and
so that what it hands over holds what it says.

A step is an indented block of the page with a comment line right above it:

    <!-- guide-step picture=guide-devices.png drawing=../Samples/office/1F.dxf save=一层.dxf -->

Each step runs `cadhost` from the release folder of one copy of the
application folder, which every step of the page shares (the drawings one
step saves are the ones a later step opens), opens the drawing named
(relative to the release folder) as a person would with `open`, and saves to `save` when given. Options: `layer` (the
picture shows that layer only), `expect`
(a text the run prints) and `file` (a file the run leaves, relative to the
release folder), each given as often as needed; `picture` (left out for a
step whose result is not in the drawing); `window` (the picture is then the
desktop window's at the step's end, cut to the box LEFT,TOP,RIGHT,BOTTOM in
its pixels, for a result shown in a panel rather than in the drawing; where
Xvfb is missing the step runs without the window and its picture is
skipped); `sample` (a script of
samples/ run instead of the block, which must then be a piece of it, line for
line; the application folder ships it as Samples/). The run must end
normally with no `ui: error`.

The picture is compared with docs/images/ (its size the same, at most 1 % of
its pixels different); run the test with `--update` (or WCS_UPDATE_GUIDE=1)
to write the pictures there instead.

Beyond the pictures: the cables of the office project, with their lengths,
reach the route report, the quantity table's spreadsheet and the BIM
database; the A1 frame plots upright on a landscape A1 page; and each sample
step, run again in an application folder of its own where nothing ran
before, gives the same drawing and files as after the office steps."""

import os
import pathlib
import re
import shlex
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

from e2e_support import SOURCE_DIR, UNDER_XVFB, copy_app, png_pixels

GUIDE = SOURCE_DIR / "docs" / "guide.md"
IMAGES = SOURCE_DIR / "docs" / "images"
# Where the drawn pictures stay for tools/doc-pictures.py (docs/pictures.txt).
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
MARK = re.compile(r"^<!-- guide-step(?P<options>.*?)-->\s*$")
UPDATE = os.environ.get("WCS_UPDATE_GUIDE") == "1"
APP = pathlib.Path(os.environ.get("WCS_APP_DIR", "app"))
STAGED = (APP / "Sys18" / "OstrelWeakCurrent_x64.so").exists()
PICTURE_SIZE = "1600,900"
REPORT = "../Output/计算连接线缆长度.txt"
ROUTED = re.compile(r'^"(?P<start>[^"]*)"到"(?P<child>[^"]*)":连接线缆长度:(?P<length>[\d.]+)$')
# The office's cabinet and the devices linked below its equipment (step 4),
# by their numbers, with their places on the plan (millimetres), and the
# cable each link gets from the library (step 6): catalogue name and spec.
CABINET = (16800, 11200)
LINKED = {"SX01": ("NVR01", (5000, 8400), "UTP-6"), "SX02": ("NVR01", (21600, 8400), "UTP-6"),
          "SX03": ("NVR01", (38000, 8400), "UTP-6"), "YX01": ("GBK01", (23400, 4800), "NH-RVS"),
          "YX02": ("GBK01", (27000, 4800), "NH-RVS"), "TO01": ("DPD01", (16000, 900), "UTP-6"),
          "TO02": ("DPD01", (20000, 900), "UTP-6")}
CABLE_SPECS = {"UTP-6": "4x2x0.57", "NH-RVS": "2x2.5"}
METRES = {"m", "M", "米"}


def steps():
    """(line, options as (key, value) pairs, script) of every step, in page order."""
    lines = GUIDE.read_text(encoding="utf-8").splitlines()
    found = []
    for number, line in enumerate(lines):
        mark = MARK.match(line)
        if not mark:
            continue
        start = number + 1
        while start < len(lines) and not lines[start].strip():
            start += 1
        end = start
        while end < len(lines) and (lines[end].startswith("    ") or not lines[end].strip()):
            end += 1
        script = "\n".join(text[4:] for text in lines[start:end]).strip("\n") + "\n"
        found.append((number + 1, [tuple(item.split("=", 1)) for item in shlex.split(mark["options"])], script))
    return found


def bim_database(app):
    """The BIM tables in a SQLite file of the copy, named in its settings as a
    deployer names the project's server."""
    path = app.parent / "bim.db"
    tables = (app / "resources" / "OstrelWeakCurrent_x64" / "BimTables.sql").read_text(encoding="utf-8")
    with sqlite3.connect(path) as db:
        db.executescript(tables.replace("nvarchar(max)", "nvarchar"))
    settings = f"[BIMDatabase]\r\nConnectionString=Provider=Microsoft.Jet.OLEDB.4.0;Data Source={path}\r\n"
    (app / "OstrelWeakCurrent.ini").write_bytes(settings.encode("gbk"))
    return path


def differing_share(made, kept):
    """The share of pixels that differ between two pictures of one size, or
    None when the sizes differ."""
    a, b = png_pixels(made), png_pixels(kept)
    if len(a) != len(b) or len(a[0]) != len(b[0]):
        return None
    differing = sum(p != q for row_a, row_b in zip(a, b) for p, q in zip(row_a, row_b))
    return differing / (len(a) * len(a[0]))


def cut_png(path, box):
    """Rewrites the PNG at path as its part inside box (left, top, right,
    bottom in pixels), 8-bit RGB."""
    left, top, right, bottom = box
    rows = [row[left:right] for row in png_pixels(path)[top:bottom]]
    raw = b"".join(b"\0" + b"".join(pixel.to_bytes(3, "big") for pixel in row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", right - left, bottom - top, 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                     + chunk(b"IEND", b""))


def catalogue_quantity(formula, length, count=1):
    """A catalogue formula of [数量] (the run's length) and [根数] (the number
    of cables), the way the catalogue writes them: products and sums."""
    expression = formula.replace("[数量]", repr(length)).replace("[根数]", repr(count))
    assert re.fullmatch(r"[\d.+*() -]+", expression), formula
    return eval(expression)  # noqa: S307 - digits and operators only, checked above


def pdf_pages(path):
    """(width, height) in points of each page's media box, and the page
    rotations given."""
    data = pathlib.Path(path).read_bytes()
    boxes = [(float(w), float(h)) for w, h in
             re.findall(rb"/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\]", data)]
    rotations = [int(r) for r in re.findall(rb"/Rotate\s+(-?\d+)", data)]
    return boxes, rotations


class Run:
    """What one step's run left: its output, the picture and the files the
    step names, kept aside before a later step replaces them."""

    def __init__(self, line, named, options, completed, kept):
        self.line, self.named, self.options = line, named, options
        self.returncode = completed.returncode
        self.out = completed.stdout.decode("utf-8", "replace")
        self.err = completed.stderr.decode("utf-8", "replace")
        self.kept = kept


def run_step(release, named, options, script, keep, staged=False):
    """Runs one step in the application folder of release; the picture and the
    step's files are copied to keep (a folder). A sample runs as samples/
    holds it, or with staged as the application folder ships it."""
    scr = "step.scr"
    if "sample" in named and staged:
        scr = f"../Samples/{named['sample']}"
    elif "sample" in named:
        script = (SOURCE_DIR / "samples" / named["sample"]).read_text(encoding="utf-8")
    if "drawing" in named:
        script = f"open\n{named['drawing']}\n" + script
    if scr == "step.scr":
        (release / scr).write_text(script, encoding="utf-8")
    made = release.parent.parent / "picture.png"
    # What a step must leave is made by that step, not found from an earlier one.
    for left in [made] + [release / value for key, value in options if key == "file"]:
        left.unlink(missing_ok=True)
    command = [str(release / "cadhost"), "--script", scr]
    if "save" in named:
        command += ["--save", named["save"]]
    in_window = "window" in named and UNDER_XVFB
    if in_window:
        command = [*UNDER_XVFB, *command, "--gui", "--screenshot", str(made)]
    elif "picture" in named and "window" not in named:
        command += ["--render", str(made), "--render-size", PICTURE_SIZE]
        if "layer" in named:
            command += ["--render-layer", named["layer"]]
    completed = subprocess.run(command, cwd=release, capture_output=True, timeout=600)
    if in_window and made.is_file():
        cut_png(made, [int(side) for side in named["window"].split(",")])
    keep.mkdir(parents=True, exist_ok=True)
    kept = {}
    for name, path in [("picture", made)] + [(value, release / value) for key, value in options if key == "file"]:
        if path.is_file():
            kept[name] = keep / f"{len(kept)}{path.suffix}"
            shutil.copy(path, kept[name])
    return completed, kept


@unittest.skipUnless(STAGED, "the application folder is not staged")
class GuideTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-guide-runs-"))
        cls.app = copy_app("cadhost-guide-")
        release = cls.app / "Sys18"
        (cls.app / "Output").mkdir(exist_ok=True)
        cls.bim = bim_database(cls.app)
        cls.runs = []
        for line, options, script in steps():
            named = dict(options)
            completed, kept = run_step(release, named, options, script, cls.scratch / str(line))
            cls.runs.append(Run(line, named, options, completed, kept))
            cls.runs[-1].script = script

    def office_run(self, command):
        """The run of the office step (one of steps 1 to 10) that runs the command."""
        found = [run for run in self.runs if "sample" not in run.named and
                 re.search(rf"^{command}$", run.script, re.MULTILINE)]
        self.assertEqual(len(found), 1, command)
        return found[0]

    def check_run(self, run):
        self.assertEqual(run.returncode, 0, run.err)
        self.assertEqual([line for line in run.err.splitlines() if line.startswith("ui: error")], [], run.err)

    def test_every_step_runs_and_makes_its_picture(self):
        self.assertGreater(len(self.runs), 10, "the guide's steps")
        for run in self.runs:
            with self.subTest(f"guide.md:{run.line}"):
                if "sample" in run.named:
                    sample = (SOURCE_DIR / "samples" / run.named["sample"]).read_text(encoding="utf-8")
                    self.assertIn(run.script, sample, "the block is a piece of the sample")
                self.check_run(run)
                for key, value in run.options:
                    if key == "expect":
                        self.assertIn(value, run.out + run.err)
                    elif key == "file":
                        self.assertIn(value, run.kept, f"{value} is missing:\n{run.out}")
                if "picture" in run.named:
                    if "window" in run.named and not UNDER_XVFB:
                        self.skipTest(f"{run.named['picture']}: Xvfb is missing (apt-get install xvfb)")
                    self.check_picture(run.kept.get("picture"), run.named["picture"])

    def check_picture(self, made, name):
        self.assertTrue(made and made.is_file(), f"{name} was not made")
        PICTURES.mkdir(parents=True, exist_ok=True)
        shutil.copy(made, PICTURES / name)
        kept = IMAGES / name
        if UPDATE:
            shutil.copy(made, kept)
            return
        self.assertTrue(kept.is_file(), f"{kept} is missing: run the test with --update")
        share = differing_share(made, kept)
        self.assertIsNotNone(share, f"{name} changed its size: look at it, then run the test with --update")
        self.assertLessEqual(share, 0.01, f"{name} differs in {share:.1%} of its pixels: look at it, then run "
                                          "the test with --update")

    def routed_lengths(self):
        """The office's route report: link (start, child) -> length in metres."""
        run = self.office_run("CalculateLinkCable")
        self.check_run(run)
        report = run.kept[REPORT].read_bytes().decode("gbk").splitlines()
        self.assertEqual([line for line in report if "失败" in line], [], "every link has its route")
        lengths = {}
        for line in report:
            routed = ROUTED.match(line)
            if routed:
                lengths[(routed["start"], routed["child"])] = float(routed["length"])
        return lengths

    def test_each_linked_device_gets_its_cable_along_a_route_no_shorter_than_the_straight_line(self):
        lengths = self.routed_lengths()
        self.assertEqual(sorted(lengths), sorted((parent, child) for child, (parent, _, _) in LINKED.items()))
        for (parent, child), length in lengths.items():
            x, y = LINKED[child][1]
            straight = ((x - CABINET[0]) ** 2 + (y - CABINET[1]) ** 2) ** 0.5 / 1000
            self.assertGreaterEqual(length + 0.01, straight, child)
            self.assertLess(length, straight + 20, f"{child}: a detour no plan needs")

    def catalogue(self):
        with sqlite3.connect(f"file:{self.app / 'Database' / 'WeakCurrent.db'}?mode=ro", uri=True) as db:
            return {(name, spec): (material, unit, formula) for name, spec, material, unit, formula in
                    db.execute("SELECT Name, Spec, MaterialName, Unit, Formula FROM Cable")}

    def test_the_spreadsheet_counts_each_cable_by_its_routes_in_the_catalogues_unit(self):
        lengths = self.routed_lengths()
        run = self.office_run("ExportTable")
        self.check_run(run)
        self.assertNotIn("加载拓扑关系失败", run.out)
        rows = [line.split(",") for line in
                run.kept["../Output/工程数量表.csv"].read_bytes().decode("gbk").splitlines() if line]
        quantities = {(name, spec): (unit, float(quantity)) for name, spec, unit, quantity, *_ in rows}
        catalogue = self.catalogue()
        expected = {}
        for (parent, child), length in lengths.items():
            cable = LINKED[child][2]
            material, unit, formula = catalogue[(cable, CABLE_SPECS[cable])]
            total = expected.setdefault((material, CABLE_SPECS[cable]), [unit, 0.0])
            total[1] += catalogue_quantity(formula, length)
        self.assertEqual(len(expected), 2)
        for key, (unit, quantity) in expected.items():
            with self.subTest(key[0]):
                self.assertIn(key, quantities, rows)
                self.assertEqual(quantities[key][0], unit)
                self.assertAlmostEqual(quantities[key][1], quantity, delta=0.05)
        # One form of the metre in the whole table, the catalogue's.
        self.assertEqual({unit for unit, _ in quantities.values() if unit in METRES}, {"m"}, rows)
        self.assertNotIn(0.0, [quantity for unit, quantity in quantities.values() if unit in METRES], rows)

    def test_the_bim_database_holds_each_cable_along_its_route(self):
        lengths = {child: length for (_, child), length in self.routed_lengths().items()}
        run = self.office_run("BIMOutput")
        self.check_run(run)
        self.assertNotIn("加载拓扑关系失败", run.out)
        with sqlite3.connect(self.bim) as db:
            cables = db.execute("SELECT CableName, CableType, Location FROM Tbl_CommCable").fetchall()
        at = {place: child for child, (_, place, _) in LINKED.items()}
        found = []
        for name, spec, location in cables:
            # The route's points on the axis grid (whose origin is the plan's),
            # millimetres: from the cabinet along the trays to the device.
            points = [(float(x), float(y)) for x, y in
                      re.findall(r'<point [^>]*x="([-\d.]+)" y="([-\d.]+)"', location)]
            self.assertGreaterEqual(len(points), 2, location)
            self.assertEqual(points[0], CABINET, location)
            child = at.get(points[-1])
            self.assertIsNotNone(child, location)
            found.append(child)
            cable = LINKED[child][2]
            self.assertEqual((name, spec), (cable, CABLE_SPECS[cable]))
            # The route runs between the centres; the conduits measured end on
            # the tray's side and on the symbol's outline.
            plan = sum(((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2) ** 0.5 for p, q in zip(points, points[1:])) / 1000
            self.assertAlmostEqual(plan, lengths[child], delta=0.5, msg=child)
        self.assertEqual(sorted(found), sorted(LINKED))

    def test_the_a1_frame_plots_upright_on_a_landscape_a1_page(self):
        run = self.office_run("BatchPrint")
        self.check_run(run)
        boxes, rotations = pdf_pages(run.kept["一层.pdf"])
        self.assertEqual(len(boxes), 1)
        width, height = boxes[0]
        self.assertAlmostEqual(width, 841 / 25.4 * 72, delta=1)
        self.assertAlmostEqual(height, 594 / 25.4 * 72, delta=1)
        self.assertEqual([r for r in rotations if r % 360], [])

    def test_each_sample_step_run_from_a_fresh_application_folder_gives_the_same_result(self):
        samples = [run for run in self.runs if "sample" in run.named]
        self.assertEqual(len(samples), 3)
        for shared in samples:
            with self.subTest(shared.named["sample"]):
                self.check_run(shared)
                app = copy_app("cadhost-guide-fresh-")
                (app / "Output").mkdir(exist_ok=True)
                completed, kept = run_step(app / "Sys18", shared.named, shared.options, shared.script,
                                           self.scratch / f"fresh-{shared.line}", staged=True)
                self.assertEqual(completed.returncode, 0, completed.stderr.decode("utf-8", "replace"))
                self.assertEqual(sorted(kept), sorted(shared.kept))
                for name, path in kept.items():
                    if name == "picture":
                        self.assertEqual(differing_share(path, shared.kept[name]), 0.0, name)
                    else:
                        self.assertEqual(path.read_bytes(), shared.kept[name].read_bytes(), name)
                shutil.rmtree(app.parent, ignore_errors=True)


if __name__ == "__main__":
    if "--update" in sys.argv:
        sys.argv.remove("--update")
        UPDATE = True
    unittest.main(argv=sys.argv[:1])
