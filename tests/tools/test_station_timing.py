"""The station benchmark's timing script (bench/station/time_steps.sh) runs to
its end on the staged application folder: at scale 1 with one round, the
chain of steps once, then one timed step whose runs save the drawing under
another name (BIMOutput: the save takes the drawing's routes and the record
of its BIM rows along), and the load and the save of the whole plan. It ends
with status 0, prints its table (a row for the step, the load and the save,
seconds at 1x and the wall seconds of the step) and leaves no work folder in
the test's own TMPDIR. On a folder whose settings name the guide's try-out
database (step 8 of docs/guide.md), already holding a row, the export still
goes into the benchmark's own database, which it names at the start: that one
holds the plan's detectors, and the try-out file, the folder's and the copy's
the runs had, is left as it was.

  test_station_timing.py APP_DIR"""

import contextlib
import importlib.util
import os
import pathlib
import re
import shutil
import sqlite3
import subprocess
import sys
import unittest

SOURCE = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = SOURCE / "bench" / "station" / "time_steps.sh"
APP = pathlib.Path(sys.argv.pop(1)) if len(sys.argv) > 1 else None
SECONDS = r"\d+\.\d+"
SPEC = importlib.util.spec_from_file_location("make_station", SCRIPT.parent / "make_station.py")
station = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(station)
# Step 8 of docs/guide.md ("8. The BIM export"), run in the release folder:
# the try-out database beside it, named in the folder's settings.
GUIDE_TRY_OUT = r"""
test -e ../BimTrial.db || sqlite3 ../BimTrial.db < ../resources/OstrelWeakCurrent_x64/BimTables-SQLite.sql
grep -qs '^\[BIMDatabase\]' ../OstrelWeakCurrent.ini || printf '\r\n[BIMDatabase]\r\nConnectionString=../BimTrial.db\r\n' >> ../OstrelWeakCurrent.ini
"""


def run_sql(database, statement):
    """The first row of the statement's answer, the change committed."""
    with contextlib.closing(sqlite3.connect(database)) as connection, connection:
        return connection.execute(statement).fetchone()


@unittest.skipUnless(APP and (APP / "Sys18" / "cadhost").exists(), "the application folder is not staged")
class StationTimingTest(unittest.TestCase):
    def setUp(self):
        self.temporary = pathlib.Path(os.environ.get("TMPDIR", "/tmp"))

    def time_bim_output(self, app, **env):
        """The script's run at scale 1, one round, BIMOutput timed."""
        # A core this process may run on: the machine's first may be another's.
        core = min(os.sched_getaffinity(0))
        env = dict(os.environ, RUNS="1", SCALES="1", ONLY="BIMOutput", **env)
        done = subprocess.run(["sh", str(SCRIPT), str(app), str(core)], env=env, capture_output=True,
                              encoding="utf-8", errors="replace")
        self.assertEqual(done.returncode, 0, done.stderr[-3000:])
        return done

    def test_a_round_of_a_step_that_saves_under_another_name_ends_with_its_table(self):
        before = set(self.temporary.iterdir())
        done = self.time_bim_output(APP)
        rows = [line for line in done.stdout.splitlines() if line.startswith("| ")]
        self.assertEqual(rows[0], "| step | 1x (s) | growth | 1x wall (s) |")
        self.assertEqual([row.split(" | ")[0][2:] for row in rows[1:]], ["BIMOutput", "load", "save"], done.stdout)
        self.assertRegex(rows[1], rf"^\| BIMOutput \| {SECONDS} \| - \| {SECONDS} \|$")
        for row in rows[2:]:
            self.assertRegex(row, rf"^\| \w+ \| {SECONDS} \| - \| - \|$")
        self.assertIn("load average at the end of the timing", done.stderr)
        self.assertEqual([p.name for p in set(self.temporary.iterdir()) - before if p.name.startswith("station.")], [])

    def test_the_export_goes_into_its_own_database_whatever_the_folder_names(self):
        app = self.temporary / "app"
        shutil.copytree(APP, app, symlinks=True)
        self.addCleanup(shutil.rmtree, app)
        subprocess.run(["sh", "-e", "-c", GUIDE_TRY_OUT], cwd=app / "Sys18", check=True)
        try_out = app / "BimTrial.db"
        run_sql(try_out, "INSERT INTO Tbl_InfoFrontEndEq (EqId, EqName) VALUES ('1A0', '感烟探测器')")
        held = try_out.read_bytes()
        done = self.time_bim_output(app, KEEP="1")
        work = pathlib.Path(re.search(r"^the drawings stay in (.+)$", done.stderr, re.M)[1])
        self.addCleanup(shutil.rmtree, work)
        database = work / "bim.db"
        self.assertEqual(run_sql(database, "SELECT count(*) FROM Tbl_InfoFrontEndEq"),
                         (station.DETECTORS_PER_ROW * station.ROWS_AT_SCALE_1,))
        # The settings name it relative to the release folder: the runs' one
        # is the copy's, in the work folder.
        for file in (try_out, work / "app" / try_out.name):
            self.assertEqual(file.read_bytes(), held, file)
        self.assertIn(str(database), done.stderr.split("scale 1:")[0], done.stderr)


if __name__ == "__main__":
    unittest.main()
