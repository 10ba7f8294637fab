"""The script examples of docs/ and the commands the pages and the sample
scripts give, run as written so that none drifts from what the system does.

A page marks an example that runs (docs/scripts.md, "Examples in the
documentation") with a comment line right above its indented block:

    <!-- runnable-script drawing=../Samples/office/1F.dxf modules=A,B expect="text" -->

Each one runs on a fresh copy of the application folder, from its release
folder, with the modules named (none: the host alone) on the drawing named
(relative to the release folder): the run must end normally, the dialog
driver must log no error, every expected text must be printed and no
absent one (`expect` and `absent` may be given more than once).

Every `--script PATH` into samples/ that a page or a sample's header gives
must name the file from the folder the text says to stand in (the last
`build/.../Sys18` named before it)."""

import os
import pathlib
import re
import shlex
import unittest

from e2e_support import CADHOST, SOURCE_DIR, copy_app, run

DOCS = SOURCE_DIR / "docs"
SAMPLES = SOURCE_DIR / "samples"
RELEASE = pathlib.Path(CADHOST).parent
MARK = re.compile(r"^<!-- runnable-script(?P<options>.*?)-->\s*$")
STAGED = (RELEASE.parent / "Samples" / "office" / "1F.dxf").exists()


def examples():
    """(page, line, options, script) of every marked example of docs/."""
    found = []
    for page in sorted(DOCS.rglob("*.md")):
        lines = page.read_text(encoding="utf-8").splitlines()
        for number, line in enumerate(lines):
            mark = MARK.match(line)
            if not mark:
                continue
            options = [tuple(item.split("=", 1)) for item in shlex.split(mark["options"])]
            start = number + 1
            while start < len(lines) and not lines[start].strip():
                start += 1
            end = start
            while end < len(lines) and (lines[end].startswith("    ") or not lines[end].strip()):
                end += 1
            script = "\n".join(text[4:] for text in lines[start:end]).strip("\n") + "\n"
            found.append((page.relative_to(SOURCE_DIR), number + 1, options, script))
    return found


def script_paths():
    """(file, line, folder, path) of every `--script` path into samples/ in
    docs/ and in the samples' headers, with the folder named last before it."""
    found = []
    texts = sorted(DOCS.rglob("*.md")) + sorted(SAMPLES.rglob("*.scr"))
    for text in texts:
        folder = None
        for number, line in enumerate(text.read_text(encoding="utf-8").splitlines(), 1):
            for stand in re.findall(r"build/[\w/]*Sys18", line):
                folder = stand
            for path in re.findall(r"--script\s+(\S*samples/\S+)", line):
                found.append((text.relative_to(SOURCE_DIR), number, folder, path.strip("`")))
    return found


class ScriptPathsTest(unittest.TestCase):
    def test_every_sample_path_works_from_where_the_text_says_to_stand(self):
        paths = script_paths()
        self.assertGreater(len(paths), 20)
        for text, number, folder, path in paths:
            with self.subTest(f"{text}:{number}"):
                self.assertIsNotNone(folder, "no build/.../Sys18 folder named before the command")
                target = pathlib.Path(os.path.normpath(SOURCE_DIR / folder / path))
                self.assertTrue(target.is_file(), f"{path} from {folder} is {target}")


@unittest.skipUnless(STAGED, "the application folder is not staged")
class DocScriptExamplesTest(unittest.TestCase):
    def test_every_marked_example_runs_as_written(self):
        found = examples()
        self.assertTrue(found, "no example of docs/ is marked runnable")
        for page, number, options, script in found:
            with self.subTest(f"{page}:{number}"):
                app = copy_app("cadhost-doc-example-")
                release = app / "Sys18"
                named = dict(options)
                modules = [str(release / (name + ".so")) for name in named.get("modules", "").split(",") if name]
                done = run(script, modules=modules, drawing=named.get("drawing"), workdir=release,
                           program=release / "cadhost")
                self.assertEqual(done.code, 0, done.err)
                errors = [line for line in done.err.splitlines() if line.startswith("ui: error")]
                self.assertEqual(errors, [], done.err)
                for key, text in options:
                    if key == "expect":
                        self.assertIn(text, done.out + done.err)
                    elif key == "absent":
                        self.assertNotIn(text, done.out + done.err)


if __name__ == "__main__":
    unittest.main()
