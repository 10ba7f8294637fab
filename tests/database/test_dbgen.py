"""The tool that makes the project database: the same scripts always give
the same file, and a script it cannot run leaves nothing half-written."""

import os
import pathlib
import subprocess
import tempfile
import unittest

DBGEN = os.environ["DBGEN"]
SOURCE_DIR = pathlib.Path(os.environ["WCS_SOURCE_DIR"])
STAGED = pathlib.Path(os.environ["WCS_PROJECT_DATABASE"])
SCRIPTS = [SOURCE_DIR / "resources/Database/schema.sql"] + sorted(
    (SOURCE_DIR / "resources/Database/seed").glob("*.sql"))


def dbgen(*args):
    done = subprocess.run([DBGEN, *map(str, args)], capture_output=True)
    return done.returncode, done.stderr.decode("utf-8", "replace")


class Building(unittest.TestCase):
    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="dbgen-"))

    def test_the_repository_scripts_give_the_staged_file_byte_for_byte(self):
        out = self.work / "WeakCurrent.db"
        self.assertEqual(dbgen(out, *SCRIPTS), (0, ""))
        self.assertEqual(out.read_bytes(), STAGED.read_bytes())
        self.assertEqual(sorted(p.name for p in self.work.iterdir()), ["WeakCurrent.db"])

    def test_a_byte_order_mark_is_dropped(self):
        script = self.work / "bom.sql"
        script.write_bytes(b"\xef\xbb\xbfCREATE TABLE T (Name TEXT);\nINSERT INTO T VALUES ('\xe5\x90\x8d');\n")
        self.assertEqual(dbgen(self.work / "out.db", script), (0, ""))


class RefusedScripts(unittest.TestCase):
    """Each bad script fails with its file and line, keeps the file that was
    there before and leaves no partial file behind."""

    CASES = [
        # (name, script bytes, expected message after "bad.sql:")
        ("statement that does not compile",
         b"CREATE TABLE T (ID INTEGER PRIMARY KEY);\n\nINSERT INTO Nope VALUES (1);\n",
         "3: no such table: Nope"),
        ("error in the middle of a statement",
         b"CREATE TABLE T (ID INTEGER PRIMARY KEY,\n  Name TEXT);\nINSERT INTO T (ID, Name)\n  VALUES (1, 'a'),\n  (2 'b');\n",
         "5: near \"'b'\": syntax error"),
        ("constraint failing while it runs",
         b"CREATE TABLE T (ID INTEGER PRIMARY KEY);\n-- two rows, one id\nINSERT INTO T VALUES\n (1),\n (1);\n",
         "3: UNIQUE constraint failed: T.ID"),
        ("text that is not UTF-8",
         b"CREATE TABLE T (Name TEXT);\nINSERT INTO T VALUES ('\xc3\xfb\xb3\xc6');\n",
         "2: not UTF-8 text"),
        ("truncated UTF-8 sequence at the end",
         b"CREATE TABLE T (Name TEXT);\n-- \xe5\x90",
         "2: not UTF-8 text"),
    ]

    def test_cases(self):
        for name, text, message in self.CASES:
            with self.subTest(name):
                work = pathlib.Path(tempfile.mkdtemp(prefix="dbgen-bad-"))
                good = work / "good.sql"
                good.write_text("CREATE TABLE Kept (ID INTEGER);\n", encoding="utf-8")
                bad = work / "bad.sql"
                bad.write_bytes(text)
                out = work / "out.db"
                out.write_bytes(b"previous file")
                code, err = dbgen(out, good, bad)
                self.assertEqual(code, 1)
                self.assertIn(f"bad.sql:{message}", err)
                self.assertEqual(out.read_bytes(), b"previous file")
                self.assertEqual(sorted(p.name for p in work.iterdir()), ["bad.sql", "good.sql", "out.db"])

    def test_missing_script_and_missing_arguments(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="dbgen-bad-"))
        code, err = dbgen(work / "out.db", work / "absent.sql")
        self.assertEqual((code, err.strip()), (1, f"{work / 'absent.sql'}: cannot be read"))
        self.assertEqual(dbgen(work / "out.db")[0], 2)
        self.assertEqual(list(work.iterdir()), [])


if __name__ == "__main__":
    unittest.main()
