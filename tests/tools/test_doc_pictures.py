"""The comparison of tools/doc-pictures.py: the docs' pictures carry labels
8 to 10 pixels high and hairlines, so a picture the test draws otherwise fails
however small the change: a digit of a label, a line a pixel off, a
light-grey line added. Only an anti-aliased shade a few levels apart passes."""

import importlib.util
import pathlib
import tempfile
import unittest

from PIL import Image, ImageDraw, ImageFont

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
SPEC = importlib.util.spec_from_file_location("doc_pictures", SOURCE_DIR / "tools" / "doc-pictures.py")
doc_pictures = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(doc_pictures)

WHITE, BLACK, RED, BLUE = (255, 255, 255), (0, 0, 0), (220, 0, 0), (0, 0, 220)
# Pillow's light grey: a grid or hidden line on a white sheet.
LIGHT_GREY = (211, 211, 211)
# The sans face of the set-up's fonts (fonts-dejavu-core).
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def drawing(size=(160, 80), label="L=1250", text_size=9, line_x=40, line_colour=BLACK, edge=(128, 128, 128),
            shift=0, mark=RED, grey_line=False):
    """A white sheet with a vertical line (an anti-aliased grey edge on its
    right), a dimension label beside it, a horizontal stroke and a small
    coloured mark, all moved right by shift pixels; a light-grey line across
    it when asked for."""
    image = Image.new("RGB", size, WHITE)
    draw = ImageDraw.Draw(image)
    draw.line([(line_x + shift, 5), (line_x + shift, 70)], fill=line_colour)
    draw.line([(line_x + shift + 1, 5), (line_x + shift + 1, 70)], fill=edge)
    draw.text((line_x + shift + 4, 10), label, fill=BLACK, font=ImageFont.truetype(FONT, text_size))
    draw.line([(60 + shift, 30), (100 + shift, 30)], fill=BLACK)
    draw.rectangle([(80 + shift, 50), (86 + shift, 56)], fill=mark)
    if grey_line:
        draw.line([(5, 64), (150, 64)], fill=LIGHT_GREY)
    return image


class SamePictureTest(unittest.TestCase):
    def assertSameness(self, page, cases):
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "page.png"
            page.save(path)
            for name, drawn, expected in cases:
                with self.subTest(name):
                    self.assertEqual(doc_pictures.same(drawn, path), expected)

    def test_only_a_shade_apart_passes(self):
        self.assertSameness(drawing(), [
            ("the same drawing", drawing(), True),
            ("the anti-aliased edge a few shades lighter", drawing(edge=(136, 136, 136)), True),
            ("the anti-aliased edge a third lighter", drawing(edge=(170, 170, 170)), False),
            ("every stroke one pixel to the right", drawing(shift=1), False),
            ("the line one pixel to the right", drawing(line_x=41), False),
            ("the line three pixels to the right", drawing(line_x=43), False),
            ("a light-grey line added", drawing(grey_line=True), False),
            ("the mark blue instead of red", drawing(mark=BLUE), False),
            ("the line red instead of black", drawing(line_colour=RED), False),
            ("a sheet one pixel wider", drawing(size=(161, 80)), False),
        ])

    def test_a_digit_changed_in_a_small_label_fails(self):
        for text_size in (8, 9, 10):
            with self.subTest(text_size=text_size):
                self.assertSameness(drawing(text_size=text_size), [
                    ("the same label", drawing(text_size=text_size), True),
                    ("L=1280", drawing(text_size=text_size, label="L=1280"), False),
                    ("L=1260", drawing(text_size=text_size, label="L=1260"), False),
                ])


if __name__ == "__main__":
    unittest.main()
