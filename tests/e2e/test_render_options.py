"""cadhost --render: the picture is 1600 wide in the drawing's aspect unless
--render-size gives its size, on white paper where colours too light to read
are drawn darker, or with --background dark as the window draws it; wrong
values stop the run before anything is done."""

import pathlib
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
                             (["--render", "x.png", "--background"], "--background needs a value")]:
            with self.subTest(args=args):
                done = run(None, workdir=self.work, extra_args=args, stdin="")
                self.assertEqual(done.code, 2)
                self.assertIn(reason, done.err)
                self.assertIn("usage: cadhost", done.err)
                self.assertFalse((self.work / "x.png").exists())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
