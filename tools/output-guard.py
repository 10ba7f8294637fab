#!/usr/bin/env python3
"""Records what the end-to-end tests make (every sample script runs in one of
them) and compares two records, so that a change meant to keep the output
can show that it did.

    output-guard.py record BUILD RECORD [-R REGEX] [-j JOBS]
    output-guard.py compare RECORD_BEFORE RECORD_AFTER

`record` runs each end-to-end test of BUILD (as CTest would: its command,
environment and working folder) with a temporary folder of its own, whose
scratch folders are named in the order the test makes them, then keeps
every file the test left there, except the unchanged copies of the staged
application folder. `compare` lists the files that differ: drawings with their
handles renumbered in the order they first appear (two runs that make the same
entities in the same order compare equal), texts with the temporary, build and
source folders written as <TMP>, <BUILD> and <SOURCE>, databases by their SQL text,
workbooks member by member, everything else byte for byte; the clock's
timestamps are masked everywhere. It ends with 1 when anything differs, and
with 2 on a record that holds no file (or a pattern that names no test): an
empty record shows nothing.
"""
import argparse
import concurrent.futures
import filecmp
import json
import os
import pathlib
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import zipfile

TEXT_SUFFIXES = {".txt", ".csv", ".log", ".ini", ".json", ".xml", ".scr", ".html", ".md"}
# Group codes whose value is a handle or a reference to one.
HANDLE_CODES = {5, 105, 320, 330, 331, 332, 333, 334, 335, 336, 337, 338, 339, 340, 341, 342, 343, 344, 345,
                346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 359, 360, 361, 362, 363, 364,
                365, 366, 367, 368, 369, 390, 1005}


def e2e_tests(build, pattern):
    listing = subprocess.run(["ctest", "--test-dir", str(build), "--show-only=json-v1", "-R", pattern],
                             capture_output=True, check=True, text=True)
    for test in json.loads(listing.stdout)["tests"]:
        if test["name"].startswith("e2e.undo_check"):
            continue
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        yield test["name"], test["command"], properties


def run_one(name, command, properties, record, app_dir, scratch_root):
    scratch = scratch_root / name
    scratch.mkdir(parents=True)
    env = dict(os.environ)
    env.update(item.split("=", 1) for item in properties.get("ENVIRONMENT", []))
    env.update(TMPDIR=str(scratch), WCS_STABLE_TEMP_NAMES="1")
    completed = subprocess.run(command, cwd=properties.get("WORKING_DIRECTORY"), env=env,
                               capture_output=True, timeout=1800)
    kept = keep_outputs(scratch, record / name, app_dir)
    shutil.rmtree(scratch, ignore_errors=True)
    return name, completed.returncode, kept


def keep_outputs(scratch, target, app_dir):
    kept = 0
    for path in sorted(p for p in scratch.rglob("*") if p.is_file() and not p.is_symlink()):
        relative = path.relative_to(scratch)
        if is_unchanged_app_file(relative, path, app_dir):
            continue
        destination = target / relative
        destination.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(path, destination)
        kept += 1
    return kept


def is_unchanged_app_file(relative, path, app_dir):
    parts = relative.parts
    if "app" not in parts:
        return False
    staged = app_dir.joinpath(*parts[parts.index("app") + 1:])
    return staged.is_file() and filecmp.cmp(staged, path, shallow=False)


def record(args):
    build = pathlib.Path(args.build).resolve()
    target = pathlib.Path(args.record).resolve()
    tests = list(e2e_tests(build, args.R))
    if not tests:
        raise Refused(f"{build}: no test matches {args.R}")
    target.mkdir(parents=True, exist_ok=True)
    # One length for every record's scratch folder, so that files which store
    # a path with its length still compare equal once the folder is masked.
    scratch_root = pathlib.Path(tempfile.mkdtemp(prefix="wcs-og-", dir="/tmp"))
    (target / "folders.json").write_text(json.dumps(
        {"build": str(build), "source": str(source_of(build)), "scratch": str(scratch_root)}), encoding="utf-8")
    failed = []
    with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        futures = [pool.submit(run_one, name, command, properties, target, build / "app", scratch_root)
                   for name, command, properties in tests]
        for future in concurrent.futures.as_completed(futures):
            name, code, kept = future.result()
            print(f"{name}: {'passed' if code == 0 else 'FAILED'}, {kept} files kept", flush=True)
            if code != 0:
                failed.append(name)
    shutil.rmtree(scratch_root, ignore_errors=True)
    print(f"{len(tests)} tests recorded into {target}; failed: {', '.join(sorted(failed)) or 'none'}")
    files_of(target)  # tests that left nothing make an empty record: refused
    return 1 if failed else 0


def source_of(build):
    cache = (build / "CMakeCache.txt").read_text(encoding="utf-8", errors="replace")
    match = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", cache, re.M)
    return match.group(1) if match else ""


def folders_of(record_dir):
    folders = json.loads((record_dir / "folders.json").read_text(encoding="utf-8"))
    return [(folders["scratch"], "<TMP>"), (folders["build"], "<BUILD>"), (folders["source"], "<SOURCE>")]


def masked(data, folders):
    for folder, name in folders:
        if folder:
            data = data.replace(folder.encode("utf-8"), name.encode("utf-8"))
    return data


# What changes from one run to the next by itself: the clock.
TIMESTAMP = re.compile(rb"\d{4}-\d\d-\d\d[ T]\d\d:\d\d:\d\d(?:\.\d+)?(?:Z|[+-]\d\d:\d\d)?|D:\d{14}Z?")


def normalised(data, folders):
    """The bytes with the folders and the clock's timestamps masked."""
    return TIMESTAMP.sub(b"<time>", masked(data, folders))


def normalised_bytes(path, folders):
    return normalised(path.read_bytes(), folders)


def normalised_text(path, folders):
    return normalised_bytes(path, folders).decode("utf-8", errors="replace")


def normalised_database(path, folders):
    try:
        with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as connection:
            dump = "\n".join(connection.iterdump()).encode("utf-8")
    except sqlite3.DatabaseError:
        # A test may keep a file that is no database, or a damaged one, on
        # purpose: it compares by its bytes.
        return normalised_bytes(path, folders)
    return normalised(dump, folders)


def normalised_workbook(path, folders):
    with zipfile.ZipFile(path) as book:
        return [(name, normalised(book.read(name), folders)) for name in sorted(book.namelist())]


# Header variables that a drawing writer (ours, or ezdxf making a test's
# input) sets from the clock or at random.
CLOCK_HEADER_VARIABLES = {"$TDCREATE", "$TDUCREATE", "$TDUPDATE", "$TDUUPDATE", "$TDINDWG", "$TDUSRTIMER",
                          "$FINGERPRINTGUID", "$VERSIONGUID"}


def normalised_dxf(path, folders):
    lines = normalised_text(path, folders).splitlines()
    handles = {}

    def renumber(value):
        value = value.strip().upper()
        if value in ("", "0"):
            return value
        return handles.setdefault(value, f"#{len(handles) + 1}")

    out = []
    for index in range(0, len(lines) - 1, 2):
        code, value = lines[index].strip(), lines[index + 1]
        if code.isdigit() and int(code) in HANDLE_CODES:
            value = renumber(value)
        elif out and out[-1] == ("9", "$HANDSEED") and code == "5":
            value = "<seed>"
        elif out and out[-1][0] == "9" and out[-1][1] in CLOCK_HEADER_VARIABLES:
            value = "<clock>"
        out.append((code, value))
    return "\n".join(f"{code}\n{value}" for code, value in out)


def same(before, after, folders_before, folders_after):
    suffix = before.suffix.lower()
    if suffix == ".dxf":
        return normalised_dxf(before, folders_before) == normalised_dxf(after, folders_after)
    if suffix in TEXT_SUFFIXES:
        return normalised_text(before, folders_before) == normalised_text(after, folders_after)
    if suffix == ".db":
        return normalised_database(before, folders_before) == normalised_database(after, folders_after)
    if suffix == ".xlsx":
        return normalised_workbook(before, folders_before) == normalised_workbook(after, folders_after)
    return normalised_bytes(before, folders_before) == normalised_bytes(after, folders_after)


class Refused(Exception):
    """A record that cannot stand for what the tests made."""


def files_of(record_dir):
    """The files a record holds. A record without any is refused: it is what
    a record of a build without end-to-end tests, or of a pattern that named
    none, looks like, and two of them would compare equal."""
    if not (record_dir / "folders.json").is_file():
        raise Refused(f"{record_dir}: no record there (no folders.json)")
    files = {p.relative_to(record_dir) for p in record_dir.rglob("*")
             if p.is_file() and p.name != "folders.json"}
    if not files:
        raise Refused(f"{record_dir}: the record holds no file")
    return files


def compare(args):
    before, after = pathlib.Path(args.before), pathlib.Path(args.after)
    files_before, files_after = files_of(before), files_of(after)
    folders_before, folders_after = folders_of(before), folders_of(after)
    differences = [f"only before: {p}" for p in sorted(files_before - files_after)]
    differences += [f"only after: {p}" for p in sorted(files_after - files_before)]
    differences += [f"differs: {p}" for p in sorted(files_before & files_after)
                    if not same(before / p, after / p, folders_before, folders_after)]
    print("\n".join(differences))
    print(f"{len(files_before & files_after)} files in both records, {len(differences)} differences")
    return 1 if differences else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    making = commands.add_parser("record")
    making.add_argument("build")
    making.add_argument("record")
    making.add_argument("-R", default=r"^e2e\.")
    making.add_argument("-j", type=int, default=4)
    comparing = commands.add_parser("compare")
    comparing.add_argument("before")
    comparing.add_argument("after")
    args = parser.parse_args()
    try:
        return record(args) if args.command == "record" else compare(args)
    except Refused as refusal:
        print(f"output-guard: {refusal}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())
