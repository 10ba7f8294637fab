"""The comparison of tools/output-guard.py on small records made here: what
only the run itself changes (handles, the scratch folder, the clock) compares
equal, a changed drawing or text does not, and a record without files is
refused rather than found equal to another empty one."""

import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
GUARD = SOURCE_DIR / "tools" / "output-guard.py"


def line_drawing(handle, owner, end_x):
    """A DXF drawing of one line from (0, 0) to (end_x, 0) with the handles
    given."""
    pairs = [("0", "SECTION"), ("2", "ENTITIES"), ("0", "LINE"), ("5", handle), ("330", owner), ("8", "0"),
             ("10", "0.0"), ("20", "0.0"), ("11", end_x), ("21", "0.0"), ("0", "ENDSEC"), ("0", "EOF")]
    return "".join(f"{code:>3}\n{value}\n" for code, value in pairs)


def report(scratch, stamp, devices):
    return f"绘制于 {stamp}\r\n图纸 {scratch}/1/站厅.dwg\r\n设备 {devices} 个\r\n"


class OutputGuardCompareTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def record(self, name, files):
        """A record as `record` leaves it: its folders and the files of one
        test; the scratch folder's name is the record's own."""
        record = self.root / name
        scratch = f"/tmp/wcs-og-{name}"
        record.mkdir()
        (record / "folders.json").write_text(json.dumps(
            {"build": "/work/build", "source": "/work/src", "scratch": scratch}), encoding="utf-8")
        for relative, text in files.items():
            path = record / "e2e.test_sample" / relative
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(text(scratch).encode("utf-8"))
        return record

    def compare(self, before, after):
        return subprocess.run([sys.executable, str(GUARD), "compare", str(before), str(after)],
                              capture_output=True, text=True)

    def test_only_what_the_run_changes_by_itself_compares_equal(self):
        before = self.record("before", {
            "out/plan.dxf": lambda _: line_drawing("2A", "1F", "100.0"),
            "out/report.txt": lambda scratch: report(scratch, "2024-05-01 10:20:30", 3),
        })
        cases = [
            ("handles, scratch folder and timestamp of another run", {
                "out/plan.dxf": lambda _: line_drawing("3B", "2E", "100.0"),
                "out/report.txt": lambda scratch: report(scratch, "2025-11-30T23:59:01.250", 3),
            }, 0, ""),
            ("a line drawn longer", {
                "out/plan.dxf": lambda _: line_drawing("2A", "1F", "120.0"),
                "out/report.txt": lambda scratch: report(scratch, "2024-05-01 10:20:30", 3),
            }, 1, "differs: e2e.test_sample/out/plan.dxf"),
            ("another count in the report", {
                "out/plan.dxf": lambda _: line_drawing("2A", "1F", "100.0"),
                "out/report.txt": lambda scratch: report(scratch, "2024-05-01 10:20:30", 4),
            }, 1, "differs: e2e.test_sample/out/report.txt"),
            ("a file fewer", {
                "out/plan.dxf": lambda _: line_drawing("2A", "1F", "100.0"),
            }, 1, "only before: e2e.test_sample/out/report.txt"),
        ]
        for number, (name, files, code, listed) in enumerate(cases):
            with self.subTest(name):
                compared = self.compare(before, self.record(f"after{number}", files))
                self.assertEqual(compared.returncode, code, compared.stdout + compared.stderr)
                self.assertIn(listed, compared.stdout)

    def test_a_record_without_files_is_refused(self):
        empty = self.record("empty", {})
        full = self.record("full", {"out/report.txt": lambda scratch: report(scratch, "2024-05-01 10:20:30", 3)})
        for name, before, after in [("both empty", empty, self.record("empty2", {})),
                                    ("the one before empty", empty, full),
                                    ("the one after empty", full, empty),
                                    ("no record at all", self.root / "none", full)]:
            with self.subTest(name):
                compared = self.compare(before, after)
                self.assertEqual(compared.returncode, 2, compared.stdout + compared.stderr)
                self.assertIn("output-guard:", compared.stderr)


if __name__ == "__main__":
    unittest.main()
