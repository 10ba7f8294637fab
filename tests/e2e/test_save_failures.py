"""A save that cannot be done names the file and the reason on the command
line and in cadhost's exit message, exits with 1 and leaves the file as it
was."""

import pathlib
import shutil
import sys
import tempfile
import unittest

from e2e_support import run


class SaveFailuresTest(unittest.TestCase):
    def test_unwritable_targets_give_the_reason(self):
        cases = [
            # The tests run as root too: the refusal is the host's own rule.
            ("read-only file", "locked.dxf", "file is read-only"),
            ("folder that does not exist", "missing/out.dxf", "cannot write (No such file or directory)"),
        ]
        for what, name, reason in cases:
            with self.subTest(what):
                work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-save-"))
                self.addCleanup(shutil.rmtree, work)
                locked = work / "locked.dxf"
                locked.write_text("old", encoding="ascii")
                locked.chmod(0o444)
                result = run(f"line\n0,0\n10,10\n\nsave\n{name}\n", save=name, workdir=work)
                message = f"{work / name}: {reason}"
                self.assertEqual(result.code, 1, result.err)
                self.assertIn(f"cadhost: cannot save {message}\n", result.err)
                self.assertIn(f"Cannot save {message}\n", result.out)
                self.assertEqual(locked.read_text(encoding="ascii"), "old")
                self.assertEqual([p.name for p in work.iterdir() if ".tmp" in p.name], [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
