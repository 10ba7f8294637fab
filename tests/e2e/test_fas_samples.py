"""The FAS sample script (samples/fasbas/fas-system-drawing.scr) on a copy of
the application folder: the sample plan furnished through the floor-plan
commands and the relation panel, then FASSystemDrawing; saved, read with
ezdxf's plain reader, rendered alone (--render-layer FAS系统图) to PNG and
PDF."""

import os
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import SOURCE_DIR, read_dxf  # noqa: E402
from test_fas_system_drawing import LAYER, layer_texts, pixels_near  # noqa: E402
from test_plan_devices import run  # noqa: E402
from test_plan_fas import STAGED, copy_app  # noqa: E402

PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
SCRIPT = SOURCE_DIR / "samples" / "fasbas" / "fas-system-drawing.scr"


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class FasSampleTest(unittest.TestCase):
    def test_the_sample_script_draws_the_fas_system_drawing(self):
        app = copy_app()
        saved = app.parent / "fas.dxf"
        PICTURES.mkdir(parents=True, exist_ok=True)
        picture = PICTURES / "fas-sample-system-drawing.png"
        code, out, err = run(app, SCRIPT.read_text(encoding="utf-8"), "--save", saved, "--render", picture,
                             "--render-layer", LAYER)
        self.assertEqual(code, 0, err[-2000:])
        self.assertNotIn("ui: error", err)
        for line in ("合并设备结果:YG1~3", "合并设备结果:YG7~8", "FACP(火灾报警控制器(联动型))中的回路(回路1)点数为5",
                     "FACP(火灾报警控制器(联动型))点数为9", "(2)Level:1, Number:DM1,"):
            self.assertIn(line, out)
        texts = layer_texts(read_dxf(saved))
        for text in ("24V", "FACP1", "H", "LD1", "YG1~3", "SB1", "SG1", "YG7~8", "SB2", "SG2", "DM1"):
            self.assertIn(text, texts)
        self.assertGreater(pixels_near(picture, 0x00FFFF), 300)
        printed = PICTURES / "fas-sample-system-drawing.pdf"
        code, _, err = run(app, "", "--render", printed, "--render-layer", LAYER, saved)
        self.assertEqual(code, 0, err[-2000:])
        self.assertTrue(printed.read_bytes().startswith(b"%PDF"))


if __name__ == "__main__":
    unittest.main()
