#!/usr/bin/env python3
"""Keeps the host's folders one-way: fails when a folder includes one above it.

Usage: check_layers.py HOST_FOLDER | --self-test
"""
import pathlib
import re
import sys
import tempfile

# Lowest first. A folder includes its own files and the folders of lower
# levels; folders on one level stay independent of each other.
LEVELS = [
    ["platform"],
    ["geometry"],
    ["base"],
    ["gi", "filer"],
    ["database"],
    ["dxf", "graphics"],
    ["data", "ui"],
    ["editor"],
    ["desktop"],
    ["app"],
]

INCLUDE = re.compile(r'\s*#\s*include\s*[<"]host/([^/">]+)/')


def check(host):
    level = {folder: rank for rank, folders in enumerate(LEVELS) for folder in folders}
    faults = []
    for folder in sorted(p for p in host.iterdir() if p.is_dir()):
        if folder.name not in level:
            faults.append(f"{folder.name}/: not in the layer order of {pathlib.Path(__file__).name}")
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or match.group(1) == folder.name:
                    continue
                target = match.group(1)
                if level.get(target, len(LEVELS)) >= level[folder.name]:
                    faults.append(f"{path.relative_to(host)}:{number}: {folder.name}/ includes {target}/")
    return faults


def self_test():
    with tempfile.TemporaryDirectory() as tmp:
        host = pathlib.Path(tmp)
        for folder, text in {
            "gi": '#include "host/base/ObjectId.h"\n#include "host/gi/GiDrawable.h"\n',
            "filer": '#include "host/gi/GiDrawable.h"\n',
            "database": '#include "host/graphics/PreviewIcon.h"\n',
            "misc": "",
        }.items():
            (host / folder).mkdir()
            (host / folder / "File.cpp").write_text(text, encoding="utf-8")
        faults = check(host)
    expected = ["database/File.cpp:1: database/ includes graphics/", "filer/File.cpp:1: filer/ includes gi/"]
    unplaced = [f for f in faults if f.startswith("misc/")]
    if [f for f in faults if f not in unplaced] != expected or len(unplaced) != 1:
        print("the layer check missed or invented faults:", *faults, sep="\n  ")
        return 1
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    faults = check(pathlib.Path(argv[1]))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
