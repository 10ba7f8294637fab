"""The generator appgen on faulty content sources and a faulty seed: it
stops with a message that names the fault, and the application folder it
was to fill keeps what it held."""

import os
import pathlib
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import unittest

APPGEN = os.environ["APPGEN"]
SOURCE_DIR = pathlib.Path(os.environ["WCS_SOURCE_DIR"])
DATABASE = pathlib.Path(os.environ["WCS_PROJECT_DATABASE"])


class GeneratorRefusalsTest(unittest.TestCase):
    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="appgen-"))
        self.addCleanup(shutil.rmtree, self.work)
        self.source = self.work / "repo"
        shutil.copytree(SOURCE_DIR / "resources" / "app", self.source / "resources" / "app")
        shutil.copytree(SOURCE_DIR / "samples" / "office", self.source / "samples" / "office")
        for folder in ("sysdwg", "fasbas"):
            shutil.copytree(SOURCE_DIR / "samples" / folder, self.source / "samples" / folder,
                            ignore=shutil.ignore_patterns("*.xlsx"))
        self.database = self.work / "WeakCurrent.db"
        shutil.copy(DATABASE, self.database)
        self.app = self.work / "app"
        (self.app / "Block").mkdir(parents=True)
        (self.app / "Block" / "earlier.dxf").write_text("kept", encoding="utf-8")

    def run_appgen(self):
        return subprocess.run([APPGEN, "--source", str(self.source), "--database", str(self.database),
                               "--app", str(self.app), "--sheet", str(self.work / "sheet"), "--version", "test"],
                              capture_output=True, timeout=300)

    def assertRefused(self, *words):
        completed = self.run_appgen()
        message = completed.stderr.decode("utf-8")
        self.assertEqual(completed.returncode, 1, message)
        for word in words:
            self.assertIn(word, message)
        self.assertEqual(sorted(p.name for p in self.app.iterdir()), ["Block"])
        self.assertEqual((self.app / "Block" / "earlier.dxf").read_text(encoding="utf-8"), "kept")

    def edit(self, relative, old, new):
        path = self.source / relative
        text = path.read_text(encoding="utf-8")
        self.assertIn(old, text)
        path.write_text(text.replace(old, new, 1), encoding="utf-8")

    def test_content_sources_that_do_not_parse_or_lack_a_symbol(self):
        cases = [
            ("resources/app/drawings/frames.json", '"entities"', '"entities" ::', "frames.json"),
            ("resources/app/drawings/symbols.json", '{"type": 3, ', '{"type": 9999, ', "device type 3"),
            ("resources/app/drawings/plan-blocks.json", '{"circle"', '{"ellipse"', "no known kind"),
            ("resources/app/drawings/symbols.json", '"label": "P"', '"label": "TO"', "1002 and 1003"),
            ("resources/app/text/LayerConfig.dat", "电缆沟", "电缆沟\U0001F600", "LayerConfig.dat"),
        ]
        for relative, old, new, word in cases:
            with self.subTest(relative):
                self.edit(relative, old, new)
                try:
                    self.assertRefused(word)
                finally:
                    self.edit(relative, new, old)

    def test_a_seed_linetype_missing_from_the_support_file(self):
        with sqlite3.connect(self.database) as db:
            db.execute("Update Pipe Set LineType = 'NO_SUCH_LINE' Where PipeID = 1")
        self.assertRefused("NO_SUCH_LINE")

    def test_a_missing_sample_script_of_the_guide(self):
        (self.source / "samples" / "sysdwg" / "help-points.scr").unlink()
        self.assertRefused("help-points.scr")

    def test_a_good_run_replaces_the_generated_folders(self):
        completed = self.run_appgen()
        self.assertEqual(completed.returncode, 0, completed.stderr.decode("utf-8"))
        self.assertFalse((self.app / "Block" / "earlier.dxf").exists())
        self.assertTrue((self.app / "Block" / "Device").is_dir())
        self.assertFalse((self.app / ".appgen-staging").exists())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
