"""The programs and libraries of the staged application folder look for the
build's libraries only in their own place ($ORIGIN, or a folder below it):
never in the build folder's absolute path, where someone else may put a
library once the build is gone, and so never outside a copy of the folder."""

import os
import pathlib
import re
import subprocess
import sys
import unittest

from e2e_support import CADHOST

APP = pathlib.Path(os.environ.get("WCS_APP_DIR", pathlib.Path(CADHOST).parent.parent))
SEARCH_PATH = re.compile(r"\((RUNPATH|RPATH)\)\s+Library (?:runpath|rpath): \[(.*)\]")


def elf_files(folder):
    for path in sorted(folder.rglob("*")):
        if path.is_file() and not path.is_symlink():
            with open(path, "rb") as f:
                if f.read(4) == b"\x7fELF":
                    yield path


def search_paths(binary):
    """The entries of the binary's RUNPATH and RPATH."""
    dynamic = subprocess.run(["readelf", "-d", str(binary)], capture_output=True, text=True, check=True).stdout
    return [entry for match in SEARCH_PATH.finditer(dynamic) for entry in match.group(2).split(":")]


@unittest.skipUnless(pathlib.Path("/usr/bin/readelf").exists(), "needs readelf")
class StagedRunPathsTest(unittest.TestCase):
    def test_every_staged_binary_searches_its_own_place_only(self):
        release = pathlib.Path(CADHOST).parent
        modules = [line.strip() for line in (release / "acad.rx").read_text(encoding="utf-8").splitlines()
                   if line.strip()]
        binaries = {path.relative_to(APP).as_posix(): search_paths(path) for path in elf_files(APP)}
        release_name = release.name
        expected = {f"{release_name}/cadhost", f"{release_name}/libcadhost.so", "cadlauncher",
                    *(f"{release_name}/{module}" for module in modules)}
        self.assertLessEqual(expected, set(binaries), "the staged folder lacks these")
        for name, entries in binaries.items():
            with self.subTest(name):
                for entry in entries:
                    self.assertRegex(entry, r"^\$ORIGIN(/|$)", f"{name} searches {entry}")
        self.assertEqual(binaries[f"{release_name}/cadhost"], ["$ORIGIN"])
        self.assertEqual(binaries["cadlauncher"], [f"$ORIGIN/{release_name}"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
