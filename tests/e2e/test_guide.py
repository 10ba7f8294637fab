"""The designer's guide (docs/guide.md) run step by step, as written, so that
neither its scripts nor its pictures drift from what the system does, and
so that what it hands over holds what it says.

A step is an indented block of the page with a comment line right above it:

    <!-- guide-step picture=guide-devices.png save=一层.dxf -->

Each step runs `cadhost` on the block as it stands (it opens the drawing it
works on and saves it itself, as a person would) from the release folder of
one copy of the application folder, which every step of the page shares
(the drawings one step saves are the ones a later step opens). Options:
`save` (the drawing the step saves, relative to the release folder: the
step must write it), `layer` (the picture shows that layer only),
`expect` (a text the run prints) and `file` (a file the run leaves, relative to the
release folder), each given as often as needed; `picture` (left out for a
step whose result is not in the drawing); `window` (the picture is then the
desktop window's at the step's end, cut to the box LEFT,TOP,RIGHT,BOTTOM in
its pixels, for a result shown in a panel rather than in the drawing; where
Xvfb is missing the step runs without the window and its picture is
skipped); `sample` (a script of
samples/ run instead of the block, which must then be a piece of it, line for
line; the application folder ships it as Samples/). The run must end
normally with no `ui: error`. A block under `<!-- guide-shell -->` holds
lines a person types at the shell in the release folder; they run in sh, in
page order with the steps, and must end with exit code 0.

The picture is compared with docs/images/ (its size the same, at most 1 % of
its pixels different); run the test with `--update` (or WCS_UPDATE_GUIDE=1)
to write the pictures there instead.

Beyond the pictures: the cables of the office project, with their lengths,
reach the route report, the quantity table's spreadsheet and the BIM
database (the database that step 8 makes), the BIM rows carry the routes
whose lengths the report gives and each conduit's size; the A1 frame plots
upright on a landscape A1 page; each sample step, run again in an
application folder of its own where nothing ran before, gives the same
drawing and files as after the office steps; and the whole page, run at the
same time in an application folder whose dialogs remember another choice of
every setting the page's dialogs keep (remembered_settings.py), hands over
the same: every drawing a step saves, every file it names (the route
report, the spreadsheet, the PDF), every picture and every BIM row. So does
the whole page run once more where it ran first, every step meeting what it
wrote the first time (the steps answer for their own files by name)."""

import concurrent.futures
import difflib
import math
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
import time
import unittest
import zlib

from e2e_support import SOURCE_DIR, UNDER_XVFB, copy_app, png_pixels, read_dxf, renumbered
from remembered_settings import NOT_CHOSEN, REMEMBERED, remember_other_choices
from test_app_entities import vertices
from topology_file import read_tpg

GUIDE = SOURCE_DIR / "docs" / "guide.md"
IMAGES = SOURCE_DIR / "docs" / "images"
# Where the drawn pictures stay for tools/doc-pictures.py (docs/pictures.txt).
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
MARK = re.compile(r"^<!-- guide-(?P<kind>step|shell)(?P<options>.*?)-->\s*$")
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


def blocks():
    """(line, kind, options as (key, value) pairs, script) of every marked
    block, in page order: a step ("step") or shell lines ("shell")."""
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
        options = [tuple(item.split("=", 1)) for item in shlex.split(mark["options"])]
        found.append((number + 1, mark["kind"], options, script))
    return found


def steps():
    """(line, options as (key, value) pairs, script) of every step, in page order."""
    return [(line, options, script) for line, kind, options, script in blocks() if kind == "step"]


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
    """What one block's run left: its output, the picture, the drawing it
    saved and the files the step names, kept aside before a later step
    replaces them."""

    def __init__(self, line, kind, named, options, script, completed, kept):
        self.line, self.kind, self.named, self.options, self.script = line, kind, named, options, script
        self.returncode = completed.returncode
        self.out = completed.stdout.decode("utf-8", "replace")
        self.err = completed.stderr.decode("utf-8", "replace")
        self.kept = kept


def run_step(release, named, options, script, keep, staged=False, again=False):
    """Runs one step in the application folder of release; the picture and the
    step's files are copied to keep (a folder), each when the step wrote it.
    A sample runs as samples/ holds it, or with staged as the application
    folder ships it. Run again, the files an earlier run of the step left stay
    for the step to meet and replace."""
    scr = "step.scr"
    if "sample" in named and staged:
        scr = f"../Samples/{named['sample']}"
    elif "sample" in named:
        script = (SOURCE_DIR / "samples" / named["sample"]).read_text(encoding="utf-8")
    if scr == "step.scr":
        (release / scr).write_text(script, encoding="utf-8")
    made = release.parent.parent / "picture.png"
    # What a step must leave is made by that step, not found from an earlier one.
    for left in [made] + ([] if again else [release / value for key, value in options if key == "file"]):
        left.unlink(missing_ok=True)
    command = [str(release / "cadhost"), "--script", scr]
    started = time.time()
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
    left = [("picture", made)] + [(value, release / value) for key, value in options if key == "file"]
    if "save" in named:
        left.append((named["save"], release / named["save"]))
    for name, path in left:
        if path.is_file() and path.stat().st_mtime >= started - 1:
            kept[name] = keep / f"{len(kept)}{path.suffix}"
            shutil.copy(path, kept[name])
    return completed, kept


def run_guide(app, keep, until=None, again=False):
    """Runs the page's blocks in order from the release folder of the
    application folder app: each step in cadhost, each block of shell lines
    in sh; with until (a command), only the blocks before the first step
    that runs it; again, in a folder where they ran before (run_step).
    Answers the Runs."""
    release = app / "Sys18"
    (app / "Output").mkdir(exist_ok=True)
    runs = []
    for line, kind, options, script in blocks():
        if until and kind == "step" and re.search(rf"^{until}$", script, re.MULTILINE):
            break
        named = dict(options)
        if kind == "shell":
            completed = subprocess.run(["sh", "-e", "-c", script], cwd=release, capture_output=True, timeout=60)
            kept = {}
        else:
            completed, kept = run_step(release, named, options, script, keep / str(line), again=again)
        runs.append(Run(line, kind, named, options, script, completed, kept))
    return runs


def settings(app):
    """The settings file of the application folder: (section, key) -> value."""
    return settings_of((app / "OstrelWeakCurrent.ini").read_bytes().decode("gbk"))


def settings_of(text):
    """The settings of a settings file's text: (section, key) -> value."""
    found, section = {}, None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
        elif "=" in line and section is not None:
            key, value = line.split("=", 1)
            found[(section, key)] = value
    return found


def bim_database(app):
    """The BIM database that the settings of the application folder app name
    (step 8 makes it), relative to the release folder."""
    return app / "Sys18" / settings(app)[("BIMDatabase", "ConnectionString")]


def bim_rows(path):
    """Every row of every table of a BIM database, sorted, by table."""
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        names = [row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")]
        return {name: sorted(map(repr, db.execute(f"SELECT * FROM [{name}]"))) for name in names}


def pdf_content(path):
    """A PDF's bytes without the moment it was written."""
    return re.sub(rb"/(CreationDate|ModDate)\s*\([^)]*\)", b"", pathlib.Path(path).read_bytes())


@unittest.skipUnless(STAGED, "the application folder is not staged")
class GuideTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-guide-runs-"))
        # The guide runs twice side by side: in an application folder where
        # nothing ran before, and in one whose dialogs remember other choices.
        cls.app = copy_app("cadhost-guide-")
        cls.again = copy_app("cadhost-guide-remembering-")
        remember_other_choices(cls.again)
        # The first then runs once more where it ran, as a designer repeats
        # the steps: what each step wrote the first time it meets and replaces.
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            fresh = pool.submit(cls.run_twice)
            remembering = pool.submit(run_guide, cls.again, cls.scratch / "remembering")
            (cls.runs, cls.bim_of_first, cls.runs_twice), cls.runs_again = fresh.result(), remembering.result()

    @classmethod
    def run_twice(cls):
        """The page's runs in the fresh folder, its BIM rows after them, and
        the runs of the page once more there."""
        runs = run_guide(cls.app, cls.scratch / "fresh")
        rows = bim_rows(bim_database(cls.app))
        return runs, rows, run_guide(cls.app, cls.scratch / "twice", again=True)

    def office_run(self, command):
        """The run of the office step (one of steps 1 to 10) that runs the command."""
        found = [run for run in self.runs if run.kind == "step" and "sample" not in run.named and
                 re.search(rf"^{command}$", run.script, re.MULTILINE)]
        self.assertEqual(len(found), 1, command)
        return found[0]

    def check_run(self, run):
        self.assertEqual(run.returncode, 0, run.err)
        self.assertEqual([line for line in run.err.splitlines() if line.startswith("ui: error")], [], run.err)

    def check_results(self, run):
        """The run ended normally and left what its step names."""
        self.check_run(run)
        for key, value in run.options:
            if key == "expect":
                self.assertIn(value, run.out + run.err)
            elif key in ("file", "save"):
                self.assertIn(value, run.kept, f"{value} is missing:\n{run.out}")

    def test_every_step_runs_and_makes_its_picture(self):
        self.assertGreater(len(self.runs), 10, "the guide's steps")
        for run in self.runs:
            with self.subTest(f"guide.md:{run.line}"):
                if "sample" in run.named:
                    sample = (SOURCE_DIR / "samples" / run.named["sample"]).read_text(encoding="utf-8")
                    self.assertIn(run.script, sample, "the block is a piece of the sample")
                self.check_results(run)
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

    def stored_routes(self):
        """The routes that 计算长度 keeps beside the office's drawing, by the
        device each ends at: (its nodes' points in drawing units, its length
        in metres)."""
        tpg = read_tpg(self.app / "Sys18" / "一层.tpg")
        mapping = tpg["mappings"][0]
        (x0, y0, x1, _), (u0, v0, u1, _) = mapping["drawing"], mapping["topology"]
        factor = (x1 - x0) / (u1 - u0)
        at = {place: child for child, (_, place, _) in LINKED.items()}
        routes = {}
        for route in tpg["routes"].values():
            points = [((u - u0) * factor + x0, (v - v0) * factor + y0, z * factor) for u, v, z in route["points"]]
            routes[at[tuple(round(c) for c in points[-1][:2])]] = (points, route["length"])
        return routes

    def test_the_bim_database_holds_each_cable_along_the_route_whose_length_the_report_gives(self):
        lengths = {child: length for (_, child), length in self.routed_lengths().items()}
        routes = self.stored_routes()
        run = self.office_run("BIMOutput")
        self.check_run(run)
        self.assertNotIn("加载拓扑关系失败", run.out)
        with sqlite3.connect(bim_database(self.app)) as db:
            cables = db.execute("SELECT CableName, CableType, Location FROM Tbl_CommCable").fetchall()
        at = {place: child for child, (_, place, _) in LINKED.items()}
        found = []
        for name, spec, location in cables:
            # The route's points on the axis grid (whose origin is the plan's),
            # millimetres: from the cabinet, on the floor, along the trays to
            # the device.
            points = [tuple(map(float, point)) for point in
                      re.findall(r'<point [^>]*x="([-\d.]+)" y="([-\d.]+)" elevation="([-\d.]+)"', location)]
            self.assertEqual(points[0], (*CABINET, 0.0), location)
            child = at.get(points[-1][:2])
            self.assertIsNotNone(child, location)
            found.append(child)
            cable = LINKED[child][2]
            self.assertEqual((name, spec), (cable, CABLE_SPECS[cable]))
            # One route gives both: the database its nodes, the report its
            # length, measured along the drawn conduits in plan, which end on
            # the symbols' outlines; a line through the nodes is longer.
            route, length = routes[child]
            self.assertEqual(len(points), len(route), child)
            for point, node in zip(points, route):
                for a, b in zip(point, node):
                    self.assertAlmostEqual(a, b, delta=0.001, msg=child)
            self.assertEqual(f"{lengths[child]:.2f}", f"{length:.2f}", child)
            through = sum(math.dist(p, q) for p, q in zip(points, points[1:])) / 1000
            self.assertGreater(through, length, child)
        self.assertEqual(sorted(found), sorted(LINKED))

    def test_each_conduit_goes_to_the_bim_database_with_the_size_of_its_spec(self):
        """The conduits are of the first catalogue row of their kind (the
        toolbar and the current type choose by name): Spec SC20 for 焊接钢管
        (the conduit from the cabinet and those JoinDeviceToBridgeAndCurve
        draws) and PC20 for the one 阻燃PVC管; the size is the number after the
        letters of the Spec column."""
        with sqlite3.connect(bim_database(self.app)) as db:
            pipes = db.execute("SELECT ClsCode, PipeDiameter FROM Tbl_IndoorPrtPipe").fetchall()
        self.assertEqual(sorted(kind for kind, _ in pipes), ["焊接钢管"] * 8 + ["阻燃PVC管"])
        for kind, size in pipes:
            with self.subTest(kind):
                self.assertEqual(size, 20.0)

    def test_the_a1_frame_plots_upright_on_a_landscape_a1_page(self):
        run = self.office_run("BatchPrint")
        self.check_run(run)
        boxes, rotations = pdf_pages(run.kept["一层.pdf"])
        self.assertEqual(len(boxes), 1)
        width, height = boxes[0]
        self.assertAlmostEqual(width, 841 / 25.4 * 72, delta=1)
        self.assertAlmostEqual(height, 594 / 25.4 * 72, delta=1)
        self.assertEqual([r for r in rotations if r % 360], [])

    def test_a_device_piped_to_a_tray_picked_inside_it_goes_to_the_trays_near_edge(self):
        """After step 5 outlet TO02's conduit runs up through the corridor
        tray at x = 20000 to its far edge: the card reader (16200, 9000)
        piped to the tray picked there on its centre line, where step 5
        picks it, gets a conduit straight down to the tray's near edge, not
        one across the tray to that conduit."""
        step = self.office_run("JoinDeviceToBridgeAndCurve")
        self.check_run(step)
        app = copy_app("cadhost-guide-tray-pick-")
        self.addCleanup(shutil.rmtree, app.parent, ignore_errors=True)
        release = app / "Sys18"
        shutil.copy(step.kept["一层.dxf"], release / "一层.dxf")
        (release / "join.scr").write_text("JoinDeviceToBridgeAndCurve\n16200,9000\n\n20000,8400\n\n",
                                          encoding="utf-8")
        completed = subprocess.run([str(release / "cadhost"), "--script", "join.scr", "--save", "joined.dxf",
                                    "一层.dxf"], cwd=release, capture_output=True, timeout=300)
        self.assertEqual(completed.returncode, 0, completed.stderr.decode("utf-8", "replace"))
        before = {e.dxf.handle for e in read_dxf(release / "一层.dxf").modelspace().query("OSTRELCABLEPATH")}
        added = [vertices(e) for e in read_dxf(release / "joined.dxf").modelspace().query("OSTRELCABLEPATH")
                 if e.dxf.handle not in before]
        self.assertEqual(len(added), 1)
        (x1, y1), (x2, y2) = [(float(x), float(y)) for x, y in added[0]]
        self.assertAlmostEqual(x1, 16200, delta=1)
        self.assertAlmostEqual(x2, 16200, delta=1)
        self.assertTrue(8400 < min(y1, y2) < max(y1, y2) < 9000, added[0])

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

    def test_whatever_the_dialogs_remember_the_guide_hands_over_the_same(self):
        self.assert_same_runs(self.runs_again)
        self.assertEqual(bim_rows(bim_database(self.again)), self.bim_of_first)

    def test_each_step_run_again_where_it_ran_hands_over_the_same(self):
        self.assert_same_runs(self.runs_twice)
        self.assertEqual(bim_rows(bim_database(self.app)), self.bim_of_first, "the export again adds nothing")

    def assert_same_runs(self, runs):
        """The runs of the page end as the first ones did and leave the same."""
        self.assertEqual([run.line for run in runs], [run.line for run in self.runs])
        for run, again in zip(self.runs, runs):
            with self.subTest(f"guide.md:{run.line}"):
                self.check_results(again)
                self.assertEqual(sorted(again.kept), sorted(run.kept))
                for name, made in run.kept.items():
                    self.assert_same_deliverable(name, made, again.kept[name], "window" in run.named)

    def assert_same_deliverable(self, name, made, again, in_window):
        if name == "picture":
            # A window's picture may differ in a caret or a hover shade.
            self.assertLessEqual(differing_share(again, made), 0.01 if in_window else 0.0, name)
        elif made.suffix == ".dxf":
            difference = list(difflib.unified_diff(renumbered(made), renumbered(again), "fresh", "remembering",
                                                   n=4, lineterm=""))
            self.assertEqual(difference, [], name + "\n" + "\n".join(difference[:40]))
        elif made.suffix == ".pdf":
            self.assertEqual(pdf_content(again), pdf_content(made), name)
        else:
            self.assertEqual(again.read_bytes().decode("gbk", "replace"), made.read_bytes().decode("gbk", "replace"),
                             name)

    def test_the_second_run_remembers_another_value_of_every_setting_the_guide_makes(self):
        remembered = settings_of(REMEMBERED)
        made = settings(self.app)
        self.assertGreater(len(made), 20)
        for (section, key), value in made.items():
            if section == "BIMDatabase" or (section, key) in NOT_CHOSEN:
                continue  # the guide's own line (step 8), no dialog's; no control's
            with self.subTest(f"[{section}] {key}"):
                self.assertIn((section, key), remembered)
                self.assertNotEqual(remembered[(section, key)], value)


if __name__ == "__main__":
    if "--update" in sys.argv:
        sys.argv.remove("--update")
        UPDATE = True
    unittest.main(argv=sys.argv[:1])
