"""The tests of the suite never touch a folder of the user's: the suites that
work in the automatic-save folder, run as CTest runs them for a user whose
temporary folder holds kept work of their own, leave that work as it was and
nothing of theirs behind (each test case works in a temporary folder of its
own, tests/own-temp-folder.sh, which goes after it passed).

    test_own_temp_folders.py BUILD
"""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

BUILD = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path("build")
# The suites that write, look for and remove work kept in the automatic-save folder.
KEPT_WORK_SUITES = r"^(DrawingRecoveryTest|AutosaveTest)\."


class OwnTempFoldersTest(unittest.TestCase):
    def test_the_users_kept_work_stays_and_nothing_is_left_beside_it(self):
        user_tmp = pathlib.Path(tempfile.mkdtemp(prefix="users-tmp-"))
        own = user_tmp / f"cadhost-autosave-{os.geteuid()}"
        own.mkdir(mode=0o700)
        kept = own / "plan_4711.sv$"
        kept.write_text("999\ncadhost-kept ws12 4711 1 /work/plan.dxf\n  0\nEOF\n", encoding="utf-8")
        done = subprocess.run(["ctest", "--test-dir", str(BUILD), "-R", KEPT_WORK_SUITES, "--output-on-failure"],
                              env=dict(os.environ, TMPDIR=str(user_tmp)), capture_output=True, text=True,
                              timeout=1800)
        self.assertEqual(done.returncode, 0, done.stdout[-3000:] + done.stderr[-3000:])
        self.assertIn("100% tests passed", done.stdout)
        self.assertEqual(kept.read_text(encoding="utf-8"), "999\ncadhost-kept ws12 4711 1 /work/plan.dxf\n  0\nEOF\n")
        left = sorted(str(p.relative_to(user_tmp)) for p in user_tmp.rglob("*"))
        self.assertEqual(left, [own.name, f"{own.name}/{kept.name}"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
