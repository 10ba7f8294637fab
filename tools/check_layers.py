#!/usr/bin/env python3
"""Keeps the tree's folders one-way: fails when a folder includes one above it.

A file may include files of its own folder and of the folders below it in the
module order (the host's folders of one level stay independent of each other,
the modules' folders of one level may use each other). The only includes
upward are the two back-references the modules' design imposes.

A folder is a layer: a file is ranked by the folder it lies in, never by its
name, and an include by the file it resolves to as the compiler finds it
(beside the including file first, then from the tree's root). Every include
of the tree's own files is written as that file's path from the root, so a
reader sees at once which folder it reaches: one written relative to the
including file ("Box.h", "../fasbas/Box.h", "main/shell/../fasbas/Box.h")
fails, whether or not it climbs out of the folder.

Usage: check_layers.py SOURCE_DIR | --self-test
"""
import os
import pathlib
import re
import sys
import tempfile

# Each order lowest first; a level lists folders (paths below the tree's root,
# the longest match places a file) that stay independent of each other.
# Host: its folders.
HOST_LEVELS = [
    ["host/platform"],
    ["host/geometry"],
    ["host/base"],
    ["host/gi", "host/filer"],
    ["host/database"],
    ["host/dxf", "host/graphics"],
    ["host/data", "host/ui"],
    ["host/editor"],
    ["host/desktop"],
    ["host/app"],
]

# The modules over the host, their folders inside main/ and plan/. Folders
# of one level may include each other: the order forbids only includes
# upward.
MODULE_LEVELS = [
    ["host"],
    ["common"],
    ["leader", "entities"],
    ["appcommon"],
    ["plan/shell", "main/shell"],
    ["plan/tray", "plan/device", "plan/wiring", "plan/library", "main/topology"],
    ["plan/entry", "main/tables", "main/sysdwg"],
    ["main/railsys", "main/fasbas"],
    ["main/entry"],
    ["userblock", "compare", "screenmenu"],
]

# Folders that reach only some of the folders below them (included paths).
ONLY = {
    "launcher": ["host", "common/base", "launcher"],
    "userblock": ["host", "common", "appcommon", "userblock"],
    "compare": ["host", "common", "appcommon", "compare"],
    "screenmenu": ["host", "common", "appcommon", "screenmenu"],
}

# The back-references the modules' design imposes: (folder of the including
# file, included path prefix).
EXCEPTIONS = [
    ("entities", "appcommon/"),
    ("appcommon", "entities/"),
] + [(folder, base) for folder in ("common/commands", "leader")
     for base in ("appcommon/CCommand.h", "appcommon/RunCommand.h")]

# Folders of the tree that hold no module code; build folders (build,
# build-unity-check and the like, all ignored by git) are passed over too.
UNCHECKED = {"tests", "bench", "tools", "docs", "resources", "samples", "cmake"}

# Modules of one level that are separate deliverables: neither includes the
# other's folders, whatever their ranks.
SEPARATE_MODULES = {"plan", "main"}

INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^">]+)[">]')


def folder_of(relative, folders):
    """The longest folder of the list holding the path, or None."""
    best = None
    for folder in folders:
        if relative == folder or relative.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def module_folder(relative):
    return folder_of(relative, [f for level in MODULE_LEVELS for f in level] + list(ONLY))


def rank_of(levels):
    return {folder: rank for rank, folders in enumerate(levels) for folder in folders}


def resolved(root, path, delimiter, written):
    """The tree's file an include reaches, as its path from the root, or None
    for a system header: a quoted include is looked for beside the including
    file first, as the compiler does, then from the root."""
    bases = ([path.parent] if delimiter == '"' else []) + [root]
    for base in bases:
        candidate = pathlib.Path(os.path.normpath(base / written))
        if candidate.is_file():
            try:
                return candidate.relative_to(root).as_posix()
            except ValueError:
                return None  # outside the tree
    return None


def top(relative):
    return relative.split("/", 1)[0]


def allowed(relative, own, target, included, levels):
    if any(folder_of(relative, [f]) and included.startswith(prefix) for f, prefix in EXCEPTIONS):
        return True
    if own in ONLY:
        return any(folder_of(included, [f]) for f in ONLY[own])
    if top(own) != top(target) and {top(own), top(target)} <= SEPARATE_MODULES:
        return False
    ranks = rank_of(levels)
    if levels is HOST_LEVELS:
        return target == own or ranks.get(target, len(levels)) < ranks[own]
    return ranks.get(target, len(levels)) <= ranks[own]


def include_faults(root, path, own, locate, levels):
    relative = path.relative_to(root).as_posix()
    faults = []
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        delimiter, written = match.groups()
        included = resolved(root, path, delimiter, written)
        where = f"{relative}:{number}:"
        if included is None:
            if {".", ".."} & set(written.split("/")):
                faults.append(f"{where} includes \"{written}\", a path relative to the file")
            continue  # a system header
        if written != included:
            faults.append(f"{where} includes {included} as \"{written}\": write the path from the tree's root")
        target = locate(included)
        if target is None or allowed(relative, own, target, included, levels):
            continue
        faults.append(f"{where} {own}/ includes {target}/ ({included})")
    return faults


def sources(root, folder):
    return sorted(p for p in (root / folder).rglob("*") if p.suffix in (".h", ".cpp") and p.is_file())


def check(root):
    root = pathlib.Path(os.path.normpath(root.resolve()))
    faults = []
    host_folders = [f for level in HOST_LEVELS for f in level]
    for path in sources(root, "host") if (root / "host").is_dir() else []:
        relative = path.relative_to(root).as_posix()
        own = folder_of(relative, host_folders)
        if own is None:
            if relative.count("/") > 1:
                faults.append(f"{relative}: not in the host's layer order of {pathlib.Path(__file__).name}")
            continue
        faults += include_faults(root, path, own, lambda inc: folder_of(inc, host_folders), HOST_LEVELS)
    for folder in sorted(p.name for p in root.iterdir() if p.is_dir() and not p.name.startswith(".")):
        if folder == "host" or folder in UNCHECKED or folder.startswith("build"):
            continue
        for path in sources(root, folder):
            relative = path.relative_to(root).as_posix()
            own = module_folder(relative)
            if own is None:
                faults.append(f"{relative}: not in the module order of {pathlib.Path(__file__).name}")
                continue
            faults += include_faults(root, path, own, module_folder, MODULE_LEVELS)
    return faults


# The self-test's tree: each file with what it includes. Files named like the
# modules' entries or developer commands but lying in a lower folder rank with
# that folder.
SELF_TEST_FILES = {
    "host/gi/GiDrawable.h": '#include "host/base/ObjectId.h"\n',
    "host/base/ObjectId.h": "",
    "host/base/Status.h": '#include "ObjectId.h"\n',
    "host/filer/Filer.cpp": '#include "host/gi/GiDrawable.h"\n',
    "host/database/Db.cpp": '#include "host/graphics/Preview.h"\n',
    "host/graphics/Preview.h": "",
    "common/base/Text.h": '#include "host/base/ObjectId.h"\n#include <string>\n',
    "common/commands/Cmd.h": '#include "appcommon/CCommand.h"\n',
    "common/drawing/Draw.cpp": '#include "appcommon/CDeviceUtil.h"\n',
    "appcommon/CCommand.h": "",
    "appcommon/CDeviceUtil.h": '#include "entities/device/Dev.h"\n',
    "entities/device/Dev.h": '#include "appcommon/CDeviceUtil.h"\n',
    "main/shell/Entry.cpp": '#include "main/topology/Map.h"\n',
    "main/shell/OstrelWeakCurrentModule.cpp": '#include "main/fasbas/Box.h"\n',
    "main/shell/CWEMTestCmdChecks.cpp": '#include "main/sysdwg/Util.h"\n',
    "main/shell/Same.cpp": '#include "Globals.h"\n',
    "main/entry/OstrelWeakCurrentModule.cpp": '#include "main/fasbas/Box.h"\n#include "main/shell/Globals.h"\n',
    "main/entry/CWEMTestCmd.cpp": '#include "main/railsys/Rail.h"\n',
    "main/topology/Map.h": '#include "main/shell/Globals.h"\n#include "appcommon/CDeviceUtil.h"\n',
    "main/shell/Globals.h": "",
    "main/sysdwg/Util.cpp": '#include "main/fasbas/Box.h"\n#include "main/tables/Table.h"\n',
    "main/sysdwg/Climb.cpp": '#include "../fasbas/Box.h"\n#include "../topology/Map.h"\n',
    "main/sysdwg/Detour.cpp": '#include "main/shell/../fasbas/Box.h"\n',
    "main/sysdwg/Missing.cpp": '#include "../fasbas/None.h"\n#include <vector>\n',
    "main/tables/Table.h": '#include "main/topology/Map.h"\n',
    "main/fasbas/Box.h": '#include "main/sysdwg/Util.h"\n',
    "main/railsys/Rail.h": "",
    "main/sysdwg/Util.h": "",
    "main/Loose.cpp": "",
    "plan/shell/OstrelWeakCurrentPlaneModule.cpp": '#include "plan/tray/Tray.h"\n',
    "plan/entry/OstrelWeakCurrentPlaneModule.cpp": '#include "plan/tray/Tray.h"\n#include "plan/shell/Dock.h"\n',
    "plan/entry/Stray.cpp": '#include "main/shell/Globals.h"\n',
    "plan/shell/Dock.cpp": '#include "plan/tray/Tray.h"\n',
    "plan/tray/Tray.h": '#include "plan/shell/Dock.h"\n#include "plan/device/Dev.h"\n',
    "plan/shell/Dock.h": "",
    "plan/device/Dev.h": "",
    "launcher/Launch.cpp": '#include "common/base/Text.h"\n#include "common/drawing/Draw.h"\n',
    "common/drawing/Draw.h": "",
    "userblock/Block.cpp": '#include "appcommon/CDeviceUtil.h"\n#include "entities/device/Dev.h"\n',
    "misc/Stray.cpp": "",
    "build-unity-check/CMakeFiles/CompilerId.cpp": "",
}

SELF_TEST_FAULTS = [
    "host/base/Status.h:1: includes host/base/ObjectId.h as \"ObjectId.h\": write the path from the tree's root",
    "host/database/Db.cpp:1: host/database/ includes host/graphics/ (host/graphics/Preview.h)",
    "host/filer/Filer.cpp:1: host/filer/ includes host/gi/ (host/gi/GiDrawable.h)",
    "common/drawing/Draw.cpp:1: common/ includes appcommon/ (appcommon/CDeviceUtil.h)",
    "launcher/Launch.cpp:2: launcher/ includes common/ (common/drawing/Draw.h)",
    "main/Loose.cpp: not in the module order of check_layers.py",
    "main/shell/Entry.cpp:1: main/shell/ includes main/topology/ (main/topology/Map.h)",
    "main/shell/OstrelWeakCurrentModule.cpp:1: main/shell/ includes main/fasbas/ (main/fasbas/Box.h)",
    "main/shell/CWEMTestCmdChecks.cpp:1: main/shell/ includes main/sysdwg/ (main/sysdwg/Util.h)",
    "main/shell/Same.cpp:1: includes main/shell/Globals.h as \"Globals.h\": write the path from the tree's root",
    "main/sysdwg/Climb.cpp:1: includes main/fasbas/Box.h as \"../fasbas/Box.h\": write the path from the tree's root",
    "main/sysdwg/Climb.cpp:1: main/sysdwg/ includes main/fasbas/ (main/fasbas/Box.h)",
    "main/sysdwg/Climb.cpp:2: includes main/topology/Map.h as \"../topology/Map.h\": write the path from the tree's root",
    "main/sysdwg/Detour.cpp:1: includes main/fasbas/Box.h as \"main/shell/../fasbas/Box.h\": write the path from the tree's root",
    "main/sysdwg/Detour.cpp:1: main/sysdwg/ includes main/fasbas/ (main/fasbas/Box.h)",
    "main/sysdwg/Missing.cpp:1: includes \"../fasbas/None.h\", a path relative to the file",
    "main/sysdwg/Util.cpp:1: main/sysdwg/ includes main/fasbas/ (main/fasbas/Box.h)",
    "misc/Stray.cpp: not in the module order of check_layers.py",
    "plan/entry/Stray.cpp:1: plan/entry/ includes main/shell/ (main/shell/Globals.h)",
    "plan/shell/Dock.cpp:1: plan/shell/ includes plan/tray/ (plan/tray/Tray.h)",
    "plan/shell/OstrelWeakCurrentPlaneModule.cpp:1: plan/shell/ includes plan/tray/ (plan/tray/Tray.h)",
    "userblock/Block.cpp:2: userblock/ includes entities/ (entities/device/Dev.h)",
]


def self_test():
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for name, text in SELF_TEST_FILES.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        faults = check(root)
    missed = sorted(set(SELF_TEST_FAULTS) - set(faults))
    invented = sorted(set(faults) - set(SELF_TEST_FAULTS))
    if missed or invented:
        print("the layer check missed:", *missed, sep="\n  ")
        print("and invented:", *invented, sep="\n  ")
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
