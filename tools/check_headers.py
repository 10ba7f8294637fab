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
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for name, text in {
            "Light.h": "#include <string>\n#include <vector>\n",
            "Json.h": "#include <string>\n#include <nlohmann/json.hpp>\n",
            "Stream.h": "#  include <iostream>\n",
            "Fine.cpp": "#include <boost/regex.hpp>\n#include <regex>\n",
        }.items():
            (root / name).write_text(text, encoding="utf-8")
        faults = [f.replace(f"{root}/", "") for f in check([root])]
    expected = ["Json.h:2: <nlohmann/json.hpp> belongs in a .cpp", "Stream.h:1: <iostream> belongs in a .cpp"]
    if faults != expected:
        print("the header check missed or invented faults:", *faults, sep="\n  ")
        return 1
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    faults = check([pathlib.Path(a) for a in argv[1:]])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
