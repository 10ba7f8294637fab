"""Every sample script of samples/ run twice in one application folder, with
the command lines its header gives, as they stand: the second run replaces
what the first wrote (the script answers the question about its own
drawing, and its other files, by name; where the header says to remove a
file before a run again, it is removed), ends normally and saves the same
drawing; neither run writes into the application folder's Samples/.

The runs start in the release folder of a copy of the application folder
laid out as the build's is (build/app/Sys18 reaches the source's samples/
three folders up, build/demo/app/Sys18 four), so that the headers' paths
hold; the spreadsheet lists that headers say to copy beside the plan are
there."""

import concurrent.futures
import difflib
import hashlib
import re
import shlex
import shutil
import subprocess
import unittest

from e2e_support import SOURCE_DIR, renumbered
from sysdwg_samples import sample_app
from test_plan_devices import STAGED

SAMPLES = SOURCE_DIR / "samples"


def header_commands(script):
    """The cadhost command lines of the script's header comment, each as its
    arguments: a line "cadhost ..." and the lines of options that continue it."""
    commands = []
    for line in script.splitlines():
        if not line.startswith(";"):
            break
        text = line[1:].strip()
        if text.startswith("cadhost "):
            commands.append(shlex.split(text)[1:])
        elif text.startswith("--") and commands:
            commands[-1] += shlex.split(text)
    return commands


def header(script):
    """The script's header comment, as one text."""
    lines = []
    for line in script.splitlines():
        if not line.startswith(";"):
            break
        lines.append(line[1:].strip())
    return " ".join(lines)


def saved_name(script):
    """The name the script saves its drawing under last (SAVEAS), else the
    one its header's first command line saves it to (--save)."""
    lines = script.splitlines()
    names = [lines[i + 1] for i, line in enumerate(lines) if line == "SAVEAS"]
    if names:
        return names[-1]
    commands = header_commands(script)
    first = commands[0] if commands else []
    return first[first.index("--save") + 1] if "--save" in first else None


def removed_first(script):
    """What the header says to remove before the script runs again."""
    return re.findall(r"remove (\S+) first", header(script))


def laid_out_app():
    """A copy of the application folder with the lists copied beside the
    plan, three folders below a folder whose samples/ (and its parent's) is
    the source's."""
    def with_lists(app):
        for listed in ("plan-devices.xlsx", "fasbas/fasbas-devices.xlsx"):
            shutil.copy(SAMPLES / listed, app / "Samples" / "office")
    app = sample_app(with_lists)
    root = app.parent
    placed = root / "build" / "demo" / "app"
    placed.parent.mkdir(parents=True)
    app.rename(placed)
    for above in (root, root / "build"):
        (above / "samples").symlink_to(SAMPLES)
    return placed


def contents(folder):
    """Every file below the folder with a digest of its bytes."""
    return {str(path.relative_to(folder)): hashlib.sha256(path.read_bytes()).hexdigest()
            for path in sorted(folder.rglob("*")) if path.is_file()}


def run_twice(sample):
    """The sample's header commands run twice: the commands, each run's
    (exit status, standard error) per command, the drawing after each run
    (renumbered), and whether Samples/ changed."""
    script = sample.read_text(encoding="utf-8")
    app = laid_out_app()
    release = app / "Sys18"
    shipped = contents(app / "Samples")
    commands = header_commands(script)
    drawing = release / saved_name(script)
    runs, drawings = [], []
    for again in (False, True):
        for name in removed_first(script) if again else ():
            (release / name).unlink()
        done = [subprocess.run(["./cadhost", *command], cwd=release, capture_output=True, timeout=600)
                for command in commands]
        runs.append([(d.returncode, d.stderr.decode("utf-8", "replace")) for d in done])
        drawings.append(renumbered(drawing) if drawing.is_file() else None)
    changed = contents(app / "Samples") != shipped
    shutil.rmtree(app.parent.parent.parent, ignore_errors=True)
    return commands, runs, drawings, changed


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class SamplesAgainTest(unittest.TestCase):
    def test_every_sample_runs_again_as_its_header_says_and_saves_the_same_drawing(self):
        samples = sorted(SAMPLES.rglob("*.scr"))
        self.assertGreater(len(samples), 20)
        for sample in samples:
            script = sample.read_text(encoding="utf-8")
            with self.subTest(str(sample.relative_to(SAMPLES))):
                self.assertTrue(header_commands(script), "the header gives no command line")
                self.assertIsNotNone(saved_name(script), "the run saves no drawing")
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            results = list(pool.map(run_twice, samples))
        for sample, (commands, runs, drawings, changed) in zip(samples, results):
            with self.subTest(str(sample.relative_to(SAMPLES))):
                for number, done in enumerate(runs, 1):
                    for command, (code, err) in zip(commands, done):
                        self.assertEqual(code, 0, f"run {number}: cadhost {shlex.join(command)}\n{err[-3000:]}")
                        self.assertNotIn("ui: error", err)
                self.assertIsNotNone(drawings[0], "nothing saved")
                difference = list(difflib.unified_diff(drawings[0], drawings[1] or [], "first", "second", n=4,
                                                       lineterm=""))
                self.assertEqual(difference, [], "\n".join(difference[:40]))
                self.assertFalse(changed, "a run wrote into Samples/")


if __name__ == "__main__":
    unittest.main()
