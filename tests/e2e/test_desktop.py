"""cadhost --gui: the desktop window runs a script in a virtual X server
(xvfb-run) and writes a screenshot of the whole window at the script's
end. The drawing it saves is the one the same script gives without the
window; the floor-plan module's panel, title, entity tips and dialogs show
in it. The pictures go to build/pictures for a person to look at."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

from e2e_support import SIX_SHAPES, SOURCE_DIR, UNDER_XVFB, copy_app, png_colours, run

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

    def test_without_a_display_the_window_is_refused_with_the_reason(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        done = run("", extra_args=["--gui"], env=env)
        self.assertEqual(done.code, 1)
        self.assertIn("--gui: no display", done.err)

    def test_a_screenshot_needs_the_window(self):
        done = run("", extra_args=["--screenshot", "x.png"])
        self.assertEqual(done.code, 2)
        self.assertIn("usage:", done.err)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
