#!/usr/bin/env python3
"""Keeps heavy headers out of the headers of the host and the modules.

A header is compiled again by every source that includes it, so Boost, the
JSON library, <iostream> and <regex> belong in the .cpp that uses them.

Usage: check_headers.py FOLDER... | --self-test
"""
import pathlib
import re
import sys
import tempfile

HEAVY = re.compile(r'\s*#\s*include\s*<(boost/[^>]*|nlohmann/[^>]*|iostream|regex)>')


def check(folders):
    faults = []
    for folder in folders:
        for path in sorted(folder.rglob("*.h")):
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = HEAVY.match(line)
                if match:
                    faults.append(f"{path}:{number}: <{match.group(1)}> belongs in a .cpp")
    return faults


def self_test():
    sources = {
        "Light.h": "#include <string>\n#include <vector>\n",
        "Json.h": "#include <string>\n#include <nlohmann/json.hpp>\n",
        "Stream.h": "#  include <iostream>\n",
        "Fine.cpp": "#include <boost/regex.hpp>\n#include <regex>\n",
    }
    expected = ["Json.h:2: <nlohmann/json.hpp> belongs in a .cpp", "Stream.h:1: <iostream> belongs in a .cpp"]
    return check_sources(check, sources, expected, "the header check missed or invented faults:")


def check_sources(check_folders, sources, expected, complaint):
    """Runs a check over a scratch tree of the given files; 0 when it finds
    exactly the expected faults (paths relative to the tree)."""
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for name, text in sources.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        faults = [f.replace(f"{root}/", "") for f in check_folders([root])]
    if faults != expected:
        print(complaint, *faults, sep="\n  ")
        return 1
    return 0


def run(argv, check_folders, run_self_test, doc):
    """The command line the checks share: FOLDER... or --self-test."""
    if argv[1:] == ["--self-test"]:
        return run_self_test()
    if len(argv) < 2:
        print(doc.strip().splitlines()[-1])
        return 2
    faults = check_folders([pathlib.Path(a) for a in argv[1:]])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


def main(argv):
    return run(argv, check, self_test, __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
