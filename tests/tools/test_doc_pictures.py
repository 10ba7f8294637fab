"""The comparison of tools/doc-pictures.py: a picture drawn again a shade or
a pixel apart (anti-aliasing, text at fractional pixels) still shows what the
page's copy shows; a moved line, a changed colour or another size does not."""

import importlib.util
import pathlib
import tempfile
import unittest

from PIL import Image, ImageDraw

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
SPEC = importlib.util.spec_from_file_location("doc_pictures", SOURCE_DIR / "tools" / "doc-pictures.py")
doc_pictures = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(doc_pictures)

WHITE, BLACK, RED, BLUE = (255, 255, 255), (0, 0, 0), (220, 0, 0), (0, 0, 220)


def drawing(size=(120, 80), line_x=40, line_colour=BLACK, edge=(128, 128, 128), shift=0, mark=RED):
    """A white sheet with a vertical line (an anti-aliased grey edge on its
    right), a horizontal stroke and a small coloured mark, all moved right
    by shift pixels."""
    image = Image.new("RGB", size, WHITE)
    draw = ImageDraw.Draw(image)
    draw.line([(line_x + shift, 5), (line_x + shift, 70)], fill=line_colour)
    draw.line([(line_x + shift + 1, 5), (line_x + shift + 1, 70)], fill=edge)
    draw.line([(60 + shift, 30), (100 + shift, 30)], fill=BLACK)
    draw.rectangle([(80 + shift, 50), (86 + shift, 56)], fill=mark)
    return image


class SamePictureTest(unittest.TestCase):
    def test_a_shade_or_a_pixel_apart_passes_and_a_change_fails(self):
        page = drawing()
        cases = [
            ("the same drawing", drawing(), True),
            ("every stroke one pixel to the right", drawing(shift=1), True),
            ("the anti-aliased edge a shade lighter", drawing(edge=(160, 160, 160)), True),
            ("the line three pixels to the right", drawing(line_x=43), False),
            ("the mark blue instead of red", drawing(mark=BLUE), False),
            ("the line red instead of black", drawing(line_colour=RED), False),
            ("a sheet one pixel wider", drawing(size=(121, 80)), False),
        ]
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "page.png"
            page.save(path)
            for name, drawn, expected in cases:
                with self.subTest(name):
                    self.assertEqual(doc_pictures.same(drawn, path), expected)


if __name__ == "__main__":
    unittest.main()
