"""docs/plan.md lists the floor-plan module's commands as the module's
command table binds them (tools/plan_commands.py --check)."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

from e2e_support import CADHOST, SOURCE_DIR, own_libraries, own_path

TOOL = SOURCE_DIR / "tools" / "plan_commands.py"
DOC = SOURCE_DIR / "docs" / "plan.md"
RELEASE = pathlib.Path(CADHOST).parent
STAGED = "OstrelWeakCurrentPlane_x64.so" in (RELEASE / "acad.rx").read_text(encoding="utf-8")


def check(doc):
    # The tool runs the host in its release folder: this process's own copy.
    done = subprocess.run([sys.executable, str(TOOL), "--check", "--cadhost", own_path(CADHOST), "--doc", str(doc)],
                          capture_output=True, timeout=300, env=own_libraries(None))
    return done.returncode, done.stdout.decode("utf-8") + done.stderr.decode("utf-8")


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class PlanCommandListTest(unittest.TestCase):
    def test_the_page_lists_every_bound_command(self):
        code, out = check(DOC)
        self.assertEqual(code, 0, out)

    def test_a_command_missing_from_the_page_fails_and_says_how_to_regenerate(self):
        text = DOC.read_text(encoding="utf-8")
        self.assertIn("| InsertByLine |", text)
        lines = [line for line in text.splitlines(keepends=True) if not line.startswith("| InsertByLine |")]
        copy = pathlib.Path(tempfile.mkdtemp(prefix="plan-doc-")) / "plan.md"
        copy.write_text("".join(lines), encoding="utf-8")
        code, out = check(copy)
        self.assertEqual(code, 1, out)
        self.assertIn("+InsertByLine", out)
        self.assertIn("tools/plan_commands.py", out)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
