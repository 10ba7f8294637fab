"""cadhost --gui: the desktop window runs a script in a virtual X server
(xvfb-run) and writes a screenshot of the whole window at the script's
end. The drawing it saves is the one the same script gives without the
window; the floor-plan module's panel, title, entity tips and dialogs show
in it. The pictures go to build/pictures for a person to look at. SIGTERM
while a box or dialog waits for the person ends it unanswered and keeps
the unsaved changes as the terminal does."""

import os
import pathlib
import re
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

from e2e_support import SIX_SHAPES, SOURCE_DIR, UNDER_XVFB, copy_app, png_colours, read_dxf, run
from test_two_sessions import USER, make_plan, start_of

XVFB = shutil.which("Xvfb")
LAUNCHER = UNDER_XVFB
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
APP = pathlib.Path(os.environ.get("WCS_APP_DIR", "app"))
LIBRARY = str(APP / "Sys18" / "VrelCommonLib_x64.so")
INTERACTION = os.environ.get("INTERACTION_PROBE", "")
os.environ.setdefault("CADHOST_RESOURCES", str(APP / "resources"))

GROUND = 0x212830  # the drawing window's dark model space
TIP_GROUND = 0xFFFFDC  # the tooltips' ground (Qt's Fusion palette)
PLAN_MODULE = "OstrelWeakCurrentPlane_x64.so"
PLAN_STAGED = (APP / "Sys18" / "acad.rx").exists() and \
    PLAN_MODULE in (APP / "Sys18" / "acad.rx").read_text(encoding="utf-8")
USER_BLOCKS_STAGED = (APP / "Sys18" / "acad.rx").exists() and \
    "OstrelUserBlockLibrary_x64.so" in (APP / "Sys18" / "acad.rx").read_text(encoding="utf-8")

# The interaction probe's entities, the view zoomed to them.
SHAPES = SIX_SHAPES + "ZOOM\nE\n"


def window(script, picture, *, modules=(), save=None):
    """The script run in the window; its screenshot in build/pictures."""
    PICTURES.mkdir(parents=True, exist_ok=True)
    done = run(script, modules=modules, save=save, launcher=LAUNCHER,
               extra_args=["--gui", "--screenshot", str(PICTURES / picture)])
    return done


def demo_in_window(more, picture):
    """The demo, then more lines, in the window on a copy of the application
    folder (what the demo and the dialogs keep stays there); its screenshot
    in build/pictures. Answers the standard error of the run."""
    release = copy_app("cadhost-desktop-window-") / "Sys18"
    script = (SOURCE_DIR / "samples" / "demo.scr").read_text(encoding="utf-8")
    (release / "run.scr").write_text(script + more, encoding="utf-8")
    PICTURES.mkdir(parents=True, exist_ok=True)
    shown = subprocess.run([*LAUNCHER, "./cadhost", "--gui", "--script", "run.scr", "--screenshot",
                            str(PICTURES / picture)], cwd=release, capture_output=True, timeout=300)
    err = shown.stderr.decode("utf-8", "replace")
    assert shown.returncode == 0, err
    return err


def share(colours, predicate):
    return sum(n for colour, n in colours.items() if predicate(colour)) / sum(colours.values())


def kinds(path):
    return sorted(e.dxftype() for e in read_dxf(path).modelspace())


class WindowRun:
    """cadhost --gui in the release folder under the virtual X server, its
    standard error in a file of the work folder and its temporary folder
    there; the wrapper passes the host's exit status on (128 + the signal
    that ended it)."""

    def __init__(self, release, work, args):
        self.work = work
        (work / "tmp").mkdir()
        with open(work / "stderr.txt", "wb") as err:
            self.wrapper = subprocess.Popen([*UNDER_XVFB, "./cadhost", "--gui", *args], cwd=release,
                                            stdout=subprocess.DEVNULL, stderr=err,
                                            env=dict(os.environ, TMPDIR=str(work / "tmp")))

    def stderr(self):
        return (self.work / "stderr.txt").read_text(encoding="utf-8", errors="replace")

    def wait_for(self, text, timeout=180):
        """Until standard error shows the text (the host waits for the person then)."""
        deadline = time.monotonic() + timeout
        while text not in self.stderr():
            if self.wrapper.poll() is not None or time.monotonic() > deadline:
                self.end()
                raise AssertionError(f"the window never showed {text!r}; it printed:\n{self.stderr()[-3000:]}")
            time.sleep(0.1)

    def host_pid(self):
        """The host's process, the wrapper's child beside the X server."""
        for pid in pathlib.Path(f"/proc/{self.wrapper.pid}/task/{self.wrapper.pid}/children").read_text().split():
            if pathlib.Path(f"/proc/{pid}/comm").read_text().strip() == "cadhost":
                return int(pid)
        raise AssertionError("no host process under the wrapper")

    def ended_by(self, signum, test):
        """Sends the signal to the host; once the run ended by it (the
        wrapper's status 128 + the signal), the automatic-save file standard
        error names as keeping the unsaved changes."""
        os.kill(self.host_pid(), signum)
        try:
            status = self.wrapper.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.end()
            test.fail(f"still running 60 s after {signum.name}; it printed:\n{self.stderr()[-3000:]}")
        test.assertEqual(status, 128 + signum, self.stderr())
        kept = re.search(rf"cadhost: ended by {signum.name}; unsaved changes are kept in (.+)", self.stderr())
        test.assertIsNotNone(kept, self.stderr())
        path = pathlib.Path(kept.group(1))
        test.assertEqual(path.parent, self.work / "tmp" / f"cadhost-autosave-{os.geteuid()}")
        return path

    def end(self):
        """Ends a run still going: its host, then the wrapper its X server."""
        if self.wrapper.poll() is not None:
            return
        try:
            os.kill(self.host_pid(), signal.SIGKILL)
        except (AssertionError, ProcessLookupError):
            self.wrapper.kill()
        self.wrapper.wait(timeout=60)


@unittest.skipUnless(XVFB, "desktop tests skipped: Xvfb is missing (apt-get install xvfb)")
class DesktopWindowTest(unittest.TestCase):
    def test_the_demo_drawn_in_the_window_is_the_scripts_drawing(self):
        # samples/demo.scr from the release folder, as tools/run-demo.sh runs it, each run in a copy of the
        # application folder of its own (placing devices records their last use there).
        out = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-desktop-demo-"))
        PICTURES.mkdir(parents=True, exist_ok=True)

        def demo(name, *options):
            release = copy_app("cadhost-desktop-demo-") / "Sys18"
            return subprocess.run([*options, "--script", str(SOURCE_DIR / "samples" / "demo.scr"),
                                   "--save", str(out / name)], cwd=release, capture_output=True, timeout=300)

        shown = demo("gui.dxf", *LAUNCHER, "./cadhost", "--gui", "--screenshot", str(PICTURES / "desktop-plan.png"))
        self.assertEqual(shown.returncode, 0, shown.stderr.decode("utf-8", "replace"))
        plain = demo("plain.dxf", "./cadhost")
        self.assertEqual(plain.returncode, 0, plain.stderr.decode("utf-8", "replace"))
        self.assertEqual((out / "gui.dxf").read_bytes(), (out / "plain.dxf").read_bytes())
        colours = png_colours(PICTURES / "desktop-plan.png")
        self.assertGreater(share(colours, lambda c: c == GROUND), 0.3)
        self.assertGreater(colours[0xFFFF00], 5000)  # the yellow walls and room names
        self.assertGreater(colours[0xFF0000], 3000)  # the red axes

    @unittest.skipUnless(PLAN_STAGED, "the floor-plan module is not staged in the release folder")
    def test_the_floor_plan_module_shows_its_panel_tips_and_dialogs_in_the_window(self):
        # The entity tips over the corridor's tray and the tray dialog left
        # open for the picture.
        err = demo_in_window("EntityInfo\nDrawBridge\nhover 26000,8300\n", "desktop-window.png")
        self.assertIn("ui: frame title: 澜图工坊2015", err)
        self.assertIn("ui: tooltip: ", err)
        self.assertIn("长宽高", err)
        self.assertIn("dialog 236", err)
        colours = png_colours(PICTURES / "desktop-window.png")
        self.assertGreater(colours[TIP_GROUND], 3000)  # the tip's bubble beside the cursor

    @unittest.skipUnless(PLAN_STAGED, "the floor-plan module is not staged in the release folder")
    def test_the_entity_tip_shows_beside_the_resting_cursor(self):
        err = demo_in_window("EntityInfo\nhover 26000,8300\n", "desktop-tooltip.png")
        self.assertIn("长宽高", err)
        colours = png_colours(PICTURES / "desktop-tooltip.png")
        self.assertGreater(colours[TIP_GROUND], 3000)

    @unittest.skipUnless(INTERACTION, "the interaction test module is not built")
    def test_a_jig_follows_the_hovers_of_the_script(self):
        done = window(SHAPES + "IPFILTER\nhover 90,5\nhover 52,49\n", "desktop-jig.png",
                      modules=[LIBRARY, INTERACTION])
        self.assertEqual(done.code, 0, done.err)
        # The picture shows the jig's red square on the nearest candidate.
        self.assertIn("[drag] osmode 0, 4 vectors", done.out)
        colours = png_colours(PICTURES / "desktop-jig.png")
        self.assertGreater(share(colours, lambda c: c >> 16 > 0xC0 and (c >> 8) & 0xFF < 0x40 and c & 0xFF < 0x40), 0)

    @unittest.skipUnless(INTERACTION, "the interaction test module is not built")
    def test_the_result_list_shows_its_grid_beside_the_drawing(self):
        script = SHAPES + "IPRESULTHL\n[dialog 201]\ngrid 218 select 2,1\npress 219\n[end]\n"
        shown = window(script, "desktop-grid.png", modules=[LIBRARY, INTERACTION], save="gui.dxf")
        self.assertEqual(shown.code, 0, shown.err)
        self.assertIn('dialog 201 (CResultLocateDlg) "结果" opened (modeless)', shown.err)
        self.assertNotIn("ui: error", shown.err)
        plain = run(script, modules=[LIBRARY, INTERACTION], save="plain.dxf")
        self.assertEqual(shown.path("gui.dxf").read_bytes(), plain.path("plain.dxf").read_bytes())
        colours = png_colours(PICTURES / "desktop-grid.png")
        self.assertGreater(share(colours, lambda c: c == 0xFFFFFF), 0.02)  # the grid's cells

    def test_sigterm_ends_what_waits_for_the_person_and_keeps_the_changes(self):
        # A circle added to plan.dxf (saved with a line), then something
        # that waits for the person in a loop of its own: the question
        # about a drawing another session has open, the question about
        # unsaved changes at QUIT (whose default, 是, would replace
        # plan.dxf), the save dialog of a drawing never saved, a module's
        # message box (DingEImport's first), the user block library's
        # confirmation before it deletes block 3 (default 是) and its dialog
        # adding a catalogue (default button 确定). SIGTERM ends it
        # unanswered, confirming nothing: the changes go to the
        # automatic-save file, as on the terminal, the drawing's own file
        # stays as it was saved, and the block and its file stay, no
        # catalogue added.
        release = copy_app("cadhost-desktop-signals-") / "Sys18"
        circle = "circle\n0,0\n5\n"
        cases = [
            # what waits, the drawing opened, the script after the circle, what standard error shows then
            ("the drawing-in-use question", "plan.dxf", "OPEN\n{work}/held.dxf\n", "是否以只读方式打开?"),
            ("the save question", "plan.dxf", "QUIT\n", "是否将改动保存到 plan.dxf?"),
            ("the save dialog", None, "QUIT\n[message] press yes\n", 'ui: file dialog "图形另存为"'),
        ] + ([("DingEImport's first box", "plan.dxf", "DingEImport\n", "使用前请先关闭")] if PLAN_STAGED else []) + ([
            ("the user block library's confirmation", "plan.dxf",
             "TKGL\n[dialog 2251]\ntree 472 select 所有分类/索引与剖切\ngrid 247 select 1,1\npress 373\n", "确认删除指定的行?"),
            ("the user block library's dialog", "plan.dxf",
             "TKGL\n[dialog 2251]\ntree 472 select 所有分类\npress 374\n[dialog 209]\nset 434 = 新类\n"
             "render {work}/209.png\n", "rendered to"),
        ] if USER_BLOCKS_STAGED else [])
        for what, drawing, more, shown in cases:
            with self.subTest(what):
                work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-desktop-signal-"))
                self.addCleanup(shutil.rmtree, work, True)
                make_plan(work)
                shutil.copy(work / "plan.dxf", work / "held.dxf")
                # Held by this test, which runs: a live session's note.
                (work / "held.dwl").write_text(
                    f"{USER}\n{socket.gethostname()}\n2024-05-01 10:22:33\n{os.getpid()}\n{start_of(os.getpid())}\n",
                    encoding="utf-8")
                (work / "run.scr").write_text(circle + more.format(work=work), encoding="utf-8")
                args = ["--script", str(work / "run.scr")] + ([str(work / drawing)] if drawing else [])
                window = WindowRun(release, work, args)
                self.addCleanup(window.end)
                window.wait_for(shown)
                path = window.ended_by(signal.SIGTERM, self)
                self.assertRegex(path.name, r"^(plan|Drawing1)_\d+\.sv\$$")
                self.assertIn("CIRCLE", kinds(path))
                self.assertEqual(kinds(work / "plan.dxf"), ["LINE"])
                self.assertEqual(kinds(work / "held.dxf"), ["LINE"])
                if USER_BLOCKS_STAGED:
                    with sqlite3.connect(release.parent / "Database" / "UserBlockLibrary.db") as db:
                        self.assertEqual(db.execute("SELECT Count(*) FROM UserBlock WHERE UserBlockID = 3").fetchone(),
                                         (1,))
                        self.assertEqual(
                            db.execute("SELECT Count(*) FROM UserBlockCatalog WHERE Name = '新类'").fetchone(), (0,))
                    self.assertTrue((release.parent / "Block" / "UserBlock" / "3.dxf").exists())

    @unittest.skipUnless(USER_BLOCKS_STAGED, "the user block library is not staged in the release folder")
    def test_a_screenshot_at_a_confirmation_confirms_nothing(self):
        # The script ends at the user block library's confirmation before
        # it deletes block 3 (default 是); the picture is taken, and nobody
        # answers after it: the box takes 否, the library's dialog is
        # cancelled, the block and its file stay, and the run ends with 1.
        release = copy_app("cadhost-desktop-unanswered-") / "Sys18"
        (release / "run.scr").write_text(
            "TKGL\n[dialog 2251]\ntree 472 select 所有分类/索引与剖切\ngrid 247 select 1,1\npress 373\n", encoding="utf-8")
        shown = subprocess.run([*LAUNCHER, "./cadhost", "--gui", "--script", "run.scr", "--screenshot",
                                str(release / "asked.png")], cwd=release, capture_output=True, timeout=300)
        err = shown.stderr.decode("utf-8", "replace")
        self.assertIn("确认删除指定的行?", err)
        self.assertIn("ui: error: message box unanswered (the script ended): no taken, nothing confirmed\n", err)
        self.assertIn("ui: error: dialog 2251 unanswered (the script ended): cancelled, nothing confirmed\n", err)
        self.assertEqual(shown.returncode, 1, err)
        self.assertTrue((release / "asked.png").exists())
        with sqlite3.connect(release.parent / "Database" / "UserBlockLibrary.db") as db:
            self.assertEqual(db.execute("SELECT Name FROM UserBlock WHERE UserBlockID = 3").fetchall(), [("剖切符号",)])
        self.assertTrue((release.parent / "Block" / "UserBlock" / "3.dxf").exists())

    def test_ctrl_c_in_the_terminal_that_started_the_window_keeps_the_changes(self):
        # A circle added to plan.dxf (saved with a line); then the window
        # waits at the command prompt (the script's last line, an answer no
        # box asked for, passed over) or asks the question about unsaved
        # changes at QUIT. SIGINT, as Ctrl+C in the terminal sends it, ends
        # the run as SIGTERM does: the changes kept, the drawing as saved.
        release = copy_app("cadhost-desktop-sigint-") / "Sys18"
        cases = [
            # what waits, the script after the circle, what standard error shows then
            ("the command prompt", "[message 要替换它吗] press yes\n", "passed over"),
            ("the save question", "QUIT\n", "是否将改动保存到 plan.dxf?"),
        ]
        for what, more, shown in cases:
            with self.subTest(what):
                work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-desktop-sigint-"))
                self.addCleanup(shutil.rmtree, work, True)
                make_plan(work)
                (work / "run.scr").write_text("circle\n0,0\n5\n" + more, encoding="utf-8")
                window = WindowRun(release, work, ["--script", str(work / "run.scr"), str(work / "plan.dxf")])
                self.addCleanup(window.end)
                window.wait_for(shown)
                path = window.ended_by(signal.SIGINT, self)
                self.assertEqual(kinds(path), ["CIRCLE", "LINE"])
                self.assertEqual(kinds(work / "plan.dxf"), ["LINE"])
                self.assertFalse((work / "plan.dwl").exists(), "the note goes with the session")

    def test_without_a_display_the_window_is_refused_with_the_reason(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        done = run("", extra_args=["--gui"], env=env)
        self.assertEqual(done.code, 1)
        self.assertIn("--gui: no display", done.err)

    def test_a_screenshot_needs_the_window(self):
        done = run("", extra_args=["--screenshot", "x.png"])
        self.assertEqual(done.code, 2)
        self.assertIn("cadhost: --screenshot goes with --gui\n", done.err)
        self.assertIn("usage:", done.err)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
