"""cadhost --render: the picture is 1600 wide in the drawing's aspect unless
--render-size gives its size, on white paper where colours too light to read
are drawn darker, or with --background dark as the window draws it; wrong
values stop the run before anything is done."""

import os
import pathlib
import shutil
import sys
import tempfile
import unittest

import ezdxf

from e2e_support import png_colours, png_pixels, run

YELLOW, DARKENED_YELLOW, WHITE, WINDOW = 0xFFFF00, 0x9A9A00, 0xFFFFFF, 0x212830


def yellow_strip(folder):
    """A drawing of 400 by 100: a yellow (index 2) solid across it."""
    doc = ezdxf.new("R2000")
    doc.modelspace().add_solid([(0, 0), (400, 0), (0, 100), (400, 100)], dxfattribs={"color": 2})
    path = pathlib.Path(folder) / "strip.dxf"
    doc.saveas(path)
    return path


class RenderOptionsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-render-"))
        cls.drawing = yellow_strip(cls.work)

    def render(self, name, *extra):
        done = run(None, drawing=str(self.drawing), render=name, workdir=self.work, extra_args=list(extra), stdin="")
        self.assertEqual(done.code, 0, done.err)
        return done.path(name)

    def test_paper_is_white_the_width_1600_and_yellow_darkened(self):
        picture = self.render("paper.png")
        rows = png_pixels(picture)
        # 440 by 110 with the margins of 5 %.
        self.assertEqual((len(rows[0]), len(rows)), (1600, 400))
        colours = png_colours(picture)
        self.assertGreater(colours[DARKENED_YELLOW], 1600 * 400 * 0.7)
        self.assertGreater(colours[WHITE], 1600 * 400 * 0.1)
        self.assertEqual(colours[YELLOW], 0)

    def test_a_size_and_the_windows_dark_background(self):
        rows = png_pixels(self.render("dark.png", "--render-size", "300,200", "--background", "dark"))
        self.assertEqual((len(rows[0]), len(rows)), (300, 200))
        colours = png_colours(self.work / "dark.png")
        # 440 by 110 fitted into 300 by 200: the strip is 272 by 68.
        self.assertGreater(colours[YELLOW], 272 * 68 * 0.9)
        self.assertGreater(colours[WINDOW], 300 * 100)
        self.assertEqual(colours[DARKENED_YELLOW], 0)

    def test_vector_pictures_take_the_size_in_points(self):
        svg = self.render("plan.svg").read_text(encoding="utf-8")
        self.assertRegex(svg, r'<svg[^>]* width="1600(pt)?" height="400(pt)?"')
        pdf = self.render("plan.pdf", "--render-size", "800,600").read_bytes()
        self.assertIn(b"/MediaBox [ 0 0 800 600 ]", pdf)

    def test_wrong_values_stop_the_run_with_a_reason(self):
        for args, reason in [(["--render", "x.png", "--render-size", "0,5"], "--render-size takes W,H"),
                             (["--render", "x.png", "--render-size", "20000,10"], "--render-size takes W,H"),
                             (["--render", "x.png", "--render-size", "wide"], "--render-size takes W,H"),
                             (["--render", "x.png", "--background", "grey"], "--background takes white or dark"),
                             (["--render-size", "10,10"], "go with --render"),
                             (["--render-layer", "A"], "go with --render"),
                             (["--render", "x.png", "--background"], "--background needs a value"),
                             (["--render", "x.bmp"], "--render writes PNG, SVG or PDF, as its file's extension says "
                                                     "(.png, .svg, .pdf): x.bmp"),
                             (["--render", "x"], "--render writes PNG, SVG or PDF"),
                             (["--render", "x.png", "--nosuch"], "cadhost: no option --nosuch\n"),
                             (["--render", "x.png", "-x"], "cadhost: no option -x\n"),
                             (["--render", "x.png", "--render", "y.png"], "cadhost: --render is given twice\n"),
                             (["--render", "x.png", "a.dxf", "b.dxf"], "cadhost: one drawing at a time: b.dxf after a.dxf\n"),
                             (["--gui", "--gui", "--render", "x.png"], "cadhost: --gui is given twice\n")]:
            with self.subTest(args=args):
                done = run(None, workdir=self.work, extra_args=args, stdin="")
                self.assertEqual(done.code, 2)
                self.assertIn(reason, done.err)
                self.assertIn("usage: cadhost", done.err)
                self.assertFalse((self.work / "x.png").exists())

    def test_a_picture_that_cannot_be_written_says_why(self):
        """A pipe would keep the run waiting for its reader, a device would
        take the picture: both are refused with their kind."""
        folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-render-"))
        self.addCleanup(shutil.rmtree, folder)
        os.mkfifo(folder / "pipe.png")
        (folder / "null.png").symlink_to("/dev/null")
        for name, reason in [("pipe.png", "it is a named pipe, not a regular file"),
                             ("null.png", "it is a device, not a regular file")]:
            with self.subTest(name):
                done = run(None, drawing=str(self.drawing), render=name, workdir=folder, stdin="")
                self.assertEqual(done.code, 1)
                self.assertIn(f"cadhost: cannot render {name}: {reason}\n", done.err)


RED, BLUE = 0xFF0000, 0x0000FF


def two_far_layers(folder):
    """A red square of 100 on layer "系统图" at the origin, a blue one on layer
    PLAN 10,000 away, an empty layer EMPTY and a green line on layer 0 from
    the red square's centre towards the blue one."""
    doc = ezdxf.new("R2000")
    for name in ("系统图", "PLAN", "EMPTY"):
        doc.layers.add(name)
    msp = doc.modelspace()
    msp.add_solid([(0, 0), (100, 0), (0, 100), (100, 100)], dxfattribs={"color": 1, "layer": "系统图"})
    msp.add_solid([(10000, 10000), (10100, 10000), (10000, 10100), (10100, 10100)],
                  dxfattribs={"color": 5, "layer": "PLAN"})
    msp.add_line((50, 50), (10050, 10050), dxfattribs={"color": 3})
    path = pathlib.Path(folder) / "far.dxf"
    doc.saveas(path)
    return path


class RenderLayerTest(unittest.TestCase):
    """--render-layer: the window is what the layer holds, all inside it drawn."""

    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-render-layer-"))
        cls.drawing = two_far_layers(cls.work)

    def run_render(self, name, *extra):
        return run(None, drawing=str(self.drawing), render=name, workdir=self.work,
                   extra_args=["--background", "dark"] + list(extra), stdin="")

    def test_the_picture_holds_the_layers_square_and_what_crosses_it(self):
        done = self.run_render("layer.png", "--render-size", "200,200", "--render-layer", "系统图")
        self.assertEqual(done.code, 0, done.err)
        colours = png_colours(done.path("layer.png"))
        # 110 units in 200 pixels: the square is about 182 pixels wide.
        self.assertGreater(colours[RED], 170 * 170)
        self.assertEqual(colours[BLUE], 0)
        # The antialiased line blends with the background: greenish pixels.
        greenish = sum(n for rgb, n in colours.items()
                       if (rgb >> 8 & 0xFF) > 2 * (rgb >> 16 & 0xFF) and (rgb >> 8 & 0xFF) > 2 * (rgb & 0xFF))
        self.assertGreater(greenish, 10)

    def test_vector_pictures_take_the_layers_aspect(self):
        done = self.run_render("layer.pdf", "--render-layer", "系统图")
        self.assertEqual(done.code, 0, done.err)
        self.assertIn(b"/MediaBox [ 0 0 1600 1600 ]", done.path("layer.pdf").read_bytes())
        done = self.run_render("layer.svg", "--render-layer", "plan")
        self.assertEqual(done.code, 0, done.err)
        svg = done.path("layer.svg").read_text(encoding="utf-8")
        self.assertRegex(svg, r'<svg[^>]* width="1600(pt)?" height="1600(pt)?"')

    def test_a_layer_missing_or_without_entities_fails_the_render(self):
        for layer in ("NOSUCH", "EMPTY"):
            with self.subTest(layer=layer):
                done = self.run_render(layer + ".png", "--render-layer", layer)
                self.assertEqual(done.code, 1)
                self.assertIn("no entity on the layer " + layer, done.err)
                self.assertFalse((self.work / (layer + ".png")).exists())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
