"""The designer's guide (docs/guide.md) run step by step, as written, so that
neither its scripts nor its pictures drift from what the system does.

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
line). The run must end normally with no `ui: error`.

The picture is compared with docs/images/ (its size the same, at most 1 % of
its pixels different); run the test with `--update` (or WCS_UPDATE_GUIDE=1)
to write the pictures there instead."""

import os
import pathlib
import re
import shlex
import shutil
import sqlite3
import subprocess
import sys
import unittest

import struct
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


@unittest.skipUnless(STAGED, "the application folder is not staged")
class GuideTest(unittest.TestCase):
    def test_every_step_runs_and_makes_its_picture(self):
        found = steps()
        self.assertGreater(len(found), 10, "the guide's steps")
        app = copy_app("cadhost-guide-")
        release = app / "Sys18"
        (app / "Output").mkdir(exist_ok=True)
        bim_database(app)
        for number, options, script in found:
            with self.subTest(f"guide.md:{number}"):
                self.run_step(release, dict(options), options, script)

    def run_step(self, release, named, options, script):
        if "sample" in named:
            sample = (SOURCE_DIR / "samples" / named["sample"]).read_text(encoding="utf-8")
            self.assertIn(script, sample, "the block is a piece of the sample")
            script = sample
        if "drawing" in named:
            script = f"open\n{named['drawing']}\n" + script
        (release / "step.scr").write_text(script, encoding="utf-8")
        made = release.parent.parent / "picture.png"
        # What a step must leave is made by that step, not found from an earlier one.
        for left in [made] + [release / value for key, value in options if key == "file"]:
            left.unlink(missing_ok=True)
        command = [str(release / "cadhost"), "--script", "step.scr"]
        if "save" in named:
            command += ["--save", named["save"]]
        in_window = "window" in named and UNDER_XVFB
        if in_window:
            command = [*UNDER_XVFB, *command, "--gui", "--screenshot", str(made)]
        elif "picture" in named and "window" not in named:
            command += ["--render", str(made), "--render-size", PICTURE_SIZE]
            if "layer" in named:
                command += ["--render-layer", named["layer"]]
        done = subprocess.run(command, cwd=release, capture_output=True, timeout=600)
        out, err = done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")
        self.assertEqual(done.returncode, 0, err)
        self.assertEqual([line for line in err.splitlines() if line.startswith("ui: error")], [], err)
        for key, value in options:
            if key == "expect":
                self.assertIn(value, out + err)
            elif key == "file":
                self.assertTrue((release / value).is_file(), f"{value} is missing:\n{out}")
        if in_window:
            cut_png(made, [int(side) for side in named["window"].split(",")])
        if "picture" in named:
            if "window" in named and not in_window:
                self.skipTest(f"{named['picture']}: Xvfb is missing (apt-get install xvfb)")
            self.check_picture(made, named["picture"])

    def check_picture(self, made, name):
        self.assertTrue(made.is_file(), f"{name} was not made")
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


if __name__ == "__main__":
    if "--update" in sys.argv:
        sys.argv.remove("--update")
        UPDATE = True
    unittest.main(argv=sys.argv[:1])
