"""The station benchmark's timing script (bench/station/time_steps.sh) runs to
its end on the staged application folder: at scale 1 with one round, the
chain of steps once, then one timed step whose runs save the drawing under
another name (BIMOutput: the save takes the drawing's routes and the record
of its BIM rows along), and the load and the save of the whole plan. It ends
with status 0, prints its table (a row for the step, the load and the save,
seconds at 1x and the wall seconds of the step) and leaves no work folder in
the test's own TMPDIR.

  test_station_timing.py APP_DIR"""

import os
import pathlib
import re
import subprocess
import sys
import unittest

SOURCE = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = SOURCE / "bench" / "station" / "time_steps.sh"
APP = pathlib.Path(sys.argv.pop(1)) if len(sys.argv) > 1 else None
SECONDS = r"\d+\.\d+"


@unittest.skipUnless(APP and (APP / "Sys18" / "cadhost").exists(), "the application folder is not staged")
class StationTimingTest(unittest.TestCase):
    def test_a_round_of_a_step_that_saves_under_another_name_ends_with_its_table(self):
        temporary = pathlib.Path(os.environ.get("TMPDIR", "/tmp"))
        before = set(temporary.iterdir())
        # A core this process may run on: the machine's first may be another's.
        core = min(os.sched_getaffinity(0))
        env = dict(os.environ, RUNS="1", SCALES="1", ONLY="BIMOutput")
        done = subprocess.run(["sh", str(SCRIPT), str(APP), str(core)], env=env, capture_output=True,
                              encoding="utf-8", errors="replace")
        self.assertEqual(done.returncode, 0, done.stderr[-3000:])
        rows = [line for line in done.stdout.splitlines() if line.startswith("| ")]
        self.assertEqual(rows[0], "| step | 1x (s) | growth | 1x wall (s) |")
        self.assertEqual([row.split(" | ")[0][2:] for row in rows[1:]], ["BIMOutput", "load", "save"], done.stdout)
        self.assertRegex(rows[1], rf"^\| BIMOutput \| {SECONDS} \| - \| {SECONDS} \|$")
        for row in rows[2:]:
            self.assertRegex(row, rf"^\| \w+ \| {SECONDS} \| - \| - \|$")
        self.assertIn("load average at the end of the timing", done.stderr)
        self.assertEqual([p.name for p in set(temporary.iterdir()) - before if p.name.startswith("station.")], [])


if __name__ == "__main__":
    unittest.main()
