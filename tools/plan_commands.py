#!/usr/bin/env python3
"""The list of the floor-plan module's commands in docs/plan.md, made from
the command table as the host registers it: cadhost runs COMMANDS in the
release folder (the staged modules and CommandAlias.ini) and the rows of
group OSTRELPLANE become the table between the markers, in table order. The
third column ("described in") is written by hand and kept for every command
still listed; a new command gets an empty one.

    tools/plan_commands.py [--cadhost build/app/Sys18/cadhost]          # rewrites docs/plan.md
    tools/plan_commands.py --check [--cadhost ...]                      # exit 1 when they differ
"""

import argparse
import difflib
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
BEGIN = "<!-- BEGIN plan commands: tools/plan_commands.py writes this table -->"
END = "<!-- END plan commands -->"
HEADER = ["| command | local name | described in |", "|---|---|---|"]
GROUP = "OSTRELPLANE"


def registered_commands(cadhost):
    """(global name, local name) of the module's commands, in the order the
    host lists them."""
    cadhost = pathlib.Path(cadhost).resolve()
    with tempfile.TemporaryDirectory(prefix="plan-commands-") as work:
        script = pathlib.Path(work) / "commands.scr"
        script.write_text("COMMANDS\n", encoding="utf-8")
        done = subprocess.run([str(cadhost), "--script", str(script)], cwd=cadhost.parent, capture_output=True,
                              timeout=300)
    out = done.stdout.decode("utf-8", "replace")
    if done.returncode != 0 or "Group / global name / local name" not in out:
        sys.exit(f"{cadhost} did not list its commands:\n{done.stderr.decode('utf-8', 'replace')}")
    listing = out.split("Group / global name / local name", 1)[1].split("Command:", 1)[0]
    rows = re.findall(rf"^{GROUP}  (\S+)  (\S*)$", listing, re.M)
    if not rows:
        sys.exit(f"{cadhost} lists no command of group {GROUP}: is the floor-plan module in its acad.rx?")
    return rows


def split_doc(doc, text):
    if BEGIN not in text or END not in text:
        sys.exit(f"{doc}: the markers of the command list are missing ({BEGIN} ... {END})")
    head, rest = text.split(BEGIN, 1)
    table, tail = rest.split(END, 1)
    return head, table, tail


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def described(table):
    """The hand-written third column of the rows listed now, by command."""
    kept = {}
    for line in table.strip().splitlines()[len(HEADER):]:
        row = cells(line)
        if len(row) == 3:
            kept[row[0]] = row[2]
    return kept


def render(commands, kept):
    lines = HEADER + [f"| {name} | {local or '(none)'} | {kept.get(name, '')} |" for name, local in commands]
    return "\n" + "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare only; exit 1 when the list is out of date")
    parser.add_argument("--cadhost", default=str(ROOT / "build" / "app" / "Sys18" / "cadhost"))
    parser.add_argument("--doc", default=str(ROOT / "docs" / "plan.md"), help="the page holding the list")
    args = parser.parse_args()

    doc = pathlib.Path(args.doc)
    text = doc.read_text(encoding="utf-8")
    head, table, tail = split_doc(doc, text)
    wanted = render(registered_commands(args.cadhost), described(table))
    if not args.check:
        written = doc.with_name(doc.name + ".new")
        written.write_text(head + BEGIN + wanted + END + tail, encoding="utf-8")
        written.replace(doc)
        return 0
    listed = [cells(line)[:2] for line in table.strip().splitlines()]
    generated = [cells(line)[:2] for line in wanted.strip().splitlines()]
    if listed == generated:
        return 0
    diff = difflib.unified_diff([" | ".join(r) for r in listed], [" | ".join(r) for r in generated],
                                str(doc), "the command table", lineterm="")
    print("\n".join(diff))
    print(f"{doc} does not list the floor-plan module's commands as its command table binds them.\n"
          "Regenerate the list after a build: tools/plan_commands.py (then describe new rows in its last column).")
    return 1


if __name__ == "__main__":
    sys.exit(main())
