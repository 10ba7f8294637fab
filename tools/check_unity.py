#!/usr/bin/env python3
"""Compiles every target's sources as one unity file, syntax only.

The build joins sources into unity batches, so two files that give a helper
the same name in an anonymous namespace (or as a static function) clash as
soon as they land in one batch. Which files share a batch shifts whenever a
file is added; this check puts all files of a target into one batch and so
finds every such clash at once.

Usage: tools/check_unity.py [BUILD_DIR] [-j JOBS]   (default build-unity-check)
"""
import argparse
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def configure(build_dir):
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release", "-DWCS_UNITY_BUILD=ON",
                    "-DWCS_UNITY_BATCH_SIZE=0", "-DWCS_PRECOMPILE_HEADERS=OFF"],
                   check=True, stdout=subprocess.DEVNULL)


def syntax_only(entry):
    args = shlex.split(entry["command"])
    out = args.index("-o")
    del args[out:out + 2]
    args.append("-fsyntax-only")
    run = subprocess.run(args, cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], run.returncode, run.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir", nargs="?", default=os.path.join(ROOT, "build-unity-check"))
    parser.add_argument("-j", "--jobs", type=int, default=2)
    opts = parser.parse_args()
    configure(opts.build_dir)
    with open(os.path.join(opts.build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    failed = 0
    with ThreadPoolExecutor(opts.jobs) as pool:
        for name, code, errors in pool.map(syntax_only, entries):
            if code != 0:
                failed += 1
                print(f"FAILED {name}\n{errors}")
    print(f"{len(entries) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
