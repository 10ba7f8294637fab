"""Every sample script of samples/ gives its dialogs what its drawing depends
on: run in a fresh application folder and in one whose OstrelWeakCurrent.ini
remembers other choices of earlier work (remembered_settings.py), it saves
the same drawing: the same entities in the same order with the same groups,
handles renumbered in the order they first appear."""

import concurrent.futures
import difflib
import shutil
import unittest

from e2e_support import SOURCE_DIR, renumbered
from remembered_settings import remember_other_choices
from sysdwg_samples import sample_app
from test_plan_devices import STAGED, run

SAMPLES = SOURCE_DIR / "samples"
# The remembered values reach the dialogs: the picker's scale, the tray
# dialog's second tier, the pipe toolbar's type.
READ_BACK = """open
../Samples/office/1F.dxf
InsertDevice
[dialog 242]
expect 565 = 1.5
press cancel
[end]
DrawBridge
[dialog 236]
expect 247 2,0 = 槽式桥架100*50
expect 371 = 0.8
[end]
*cancel*
FreePipe
[dialog 258]
expect 446 = 紧定式钢导管
[end]
*cancel*
"""


def with_lists(app):
    """The spreadsheet lists the samples read beside the plan."""
    shutil.copy(SAMPLES / "fasbas" / "fasbas-devices.xlsx", app / "Samples" / "office")


def remembering_other_choices(app):
    with_lists(app)
    remember_other_choices(app)


def saved(script, prepare):
    """The run's exit code, its dialog errors and the saved drawing's entities (None when nothing was saved)."""
    app = sample_app(prepare)
    drawing = app.parent / "saved.dxf"
    code, _, err = run(app, script, "--save", drawing)
    errors = [line for line in err.splitlines() if line.startswith("ui: error")]
    entities = renumbered(drawing) if drawing.is_file() else None
    shutil.rmtree(app.parent, ignore_errors=True)
    return code, errors, entities


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class SampleSettingsTest(unittest.TestCase):
    def test_the_remembered_values_reach_the_dialogs(self):
        code, errors, _ = saved(READ_BACK, remembering_other_choices)
        self.assertEqual((code, errors), (0, []))

    def test_every_sample_saves_the_same_drawing_whatever_the_settings_remember(self):
        samples = sorted(SAMPLES.rglob("*.scr"))
        self.assertGreater(len(samples), 20)
        scripts = [sample.read_text(encoding="utf-8") for sample in samples]
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            fresh = list(pool.map(lambda script: saved(script, with_lists), scripts))
            dirty = list(pool.map(lambda script: saved(script, remembering_other_choices), scripts))
        for sample, made, again in zip(samples, fresh, dirty):
            with self.subTest(str(sample.relative_to(SAMPLES))):
                self.assertEqual(made[:2], (0, []))
                self.assertEqual(again[:2], (0, []))
                self.assertIsNotNone(made[2], "nothing saved")
                difference = list(difflib.unified_diff(made[2], again[2] or [], "fresh", "remembering", n=4,
                                                       lineterm=""))
                self.assertEqual(difference, [], "\n".join(difference[:40]))


if __name__ == "__main__":
    unittest.main()
