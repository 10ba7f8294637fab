"""The end of the undo check the end-to-end tests run under: every command
they ran was undone and redone as it ended (CADHOST_UNDO_CHECK), and a
command whose U or REDO did not give back its drawing left its files in the
check's folder. This test fails naming them; the folder is emptied before
the tests start (run with --clear)."""

import os
import pathlib
import re
import shutil
import sys

FOLDER = pathlib.Path(os.environ["CADHOST_UNDO_CHECK"])
REPORT = re.compile(r"^\d+-(.+)-(before|after|undone|redone)\.dxf$")


def failures():
    found = {}
    for path in sorted(FOLDER.glob("*/*.dxf")):
        match = REPORT.match(path.name)
        if match:
            found.setdefault(match.group(1), []).append(str(path))
    return found


if __name__ == "__main__":
    if sys.argv[1:] == ["--clear"]:
        shutil.rmtree(FOLDER, ignore_errors=True)
        FOLDER.mkdir(parents=True)
        sys.exit(0)
    bad = failures()
    for command, files in bad.items():
        print(f"U or REDO does not give back the drawing of {command}: {files[0]} ...")
    sys.exit(1 if bad else 0)
