"""The help index HostHelp.html of the staged application folder: an entry
for every command the staged host lists (the modules' included) at the
anchor HELP opens, with the names COMMANDS gives it, the host's aliases, a
line saying what it does, and the menus' items that send it."""

import html.parser
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

from e2e_support import SOURCE_DIR, own_root, run_staged

APP = own_root() / "app"
PAGE = APP / "HostHelp.html"
HELPGEN = pathlib.Path(os.environ.get("WCS_BINARY_DIR", "build")) / "tools" / "helpgen" / "helpgen"
TEXT = SOURCE_DIR / "resources" / "app" / "text"


class Rows(html.parser.HTMLParser):
    """The page's rows by id: the texts of their cells (line breaks as
    newlines); every id met, repeats included."""

    def __init__(self):
        super().__init__()
        self.rows, self.ids, self._row, self._cells = {}, [], None, None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.append(attrs["id"])
        if tag == "tr" and "id" in attrs:
            self._row, self._cells = attrs["id"], []
        elif tag == "td" and self._row:
            self._cells.append("")
        elif tag == "br" and self._cells:
            self._cells[-1] += "\n"

    def handle_data(self, data):
        if self._cells:
            self._cells[-1] += data

    def handle_endtag(self, tag):
        if tag == "tr" and self._row:
            self.rows[self._row] = self._cells
            self._row = None


def staged_output(script):
    with tempfile.TemporaryDirectory(prefix="help-page-") as work:
        path = pathlib.Path(work) / "run.scr"
        path.write_text(script, encoding="utf-8")
        done = run_staged("--script", path, timeout=120)
    return done.stdout.decode("utf-8")


def listing():
    """(group, global, local) of every registered command, and the host's
    aliases as (alias, command), as COMMANDS prints them."""
    out = staged_output("COMMANDS\n")
    commands, aliases = out.split("Group / global name / local name", 1)[1].split("Host aliases", 1)
    registered = [tuple(l.split()) for l in commands.splitlines() if len(l.split()) == 3]
    assert registered, out
    host_aliases = re.findall(r"^  (\S+)  (\S+)$", aliases, re.M)
    return registered, host_aliases


def menu_paths(command):
    """The paths of VrelMenu.mnu's items that send the command, read as the
    menu file says: **[TOP] starts a menu, ->LABEL opens a sub-menu whose
    last item is <-LABEL."""
    paths, path = [], []
    for line in (APP / "VrelMenu.mnu").read_bytes().decode("gbk").splitlines():
        if not line.strip().startswith(("[", "**[")) or line.startswith("***") or "[--]" in line:
            continue
        fields = line[line.index("[") + 1:line.rindex("]")].split(",")
        label = fields[0]
        if line.startswith("**["):
            path = [label]
        elif label.startswith("->"):
            path.append(label[2:])
        else:
            if fields[1].lstrip("_.").lower() == command.lower():
                paths.append(" › ".join(path + [label[2:] if label.startswith("<-") else label]))
            if label.startswith("<-"):
                path.pop()
    return paths


class HelpPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.registered, cls.host_aliases = listing()
        parser = Rows()
        parser.feed(PAGE.read_text(encoding="utf-8"))
        cls.rows, cls.ids = parser.rows, parser.ids

    def test_every_listed_command_has_its_entry_with_its_names_and_a_description(self):
        self.assertGreater(len({g for g, _, _ in self.registered}), 1, "the modules' commands are listed too")
        self.assertEqual(len(self.ids), len(set(self.ids)), "an anchor is given once")
        missing = [name for _, name, _ in self.registered if name.upper() not in self.rows]
        self.assertEqual(missing, [])
        first = {}
        for group, name, local in self.registered:
            first.setdefault(name.upper(), (group, name, local))
        for group, name, local in first.values():
            with self.subTest(name):
                cells = self.rows[name.upper()]
                self.assertEqual(cells[:2], [name, local])
                expected_aliases = [a for a, c in self.host_aliases if c.upper() == name.upper()]
                self.assertEqual(cells[2].split(", ") if cells[2] else [], expected_aliases)
                said = cells[3].split("\n")[0]
                self.assertTrue(said.strip(), "a line says what it does")
                self.assertNotIn("that no menu offers", said,
                                 "a command without a menu item needs its words in resources/help/CommandHelp.json")

    def test_a_name_two_groups_register_has_one_entry_naming_both(self):
        groups = {}
        for group, name, local in self.registered:
            groups.setdefault(name.upper(), []).append((group, name, local))
        shared = {k: v for k, v in groups.items() if len(v) > 1}
        # The floor-plan module and the shared library both register these,
        # the main module and the shared library TEST.
        self.assertLessEqual({"SETENTITYSINGLECOLOR", "TTT", "TEST"}, set(shared))
        for anchor, registrations in shared.items():
            for group, name, local in registrations[1:]:
                self.assertIn(f"Also registered by group {group} as {name} (local name {local})",
                              self.rows[anchor][3])

    def test_entries_keep_the_hosts_words_and_give_the_menus_items(self):
        self.assertIn("draws lines point by point (Undo, Close)", self.rows["LINE"][3])
        self.assertIn("Specify first point:", self.rows["LINE"][3])
        names = {name for _, name, _ in self.registered}
        for command in ("InsertDevice", "AddPlaneCross", "LoadLayerStatus"):
            if command not in names:
                continue
            with self.subTest(command):
                expected = menu_paths(command)
                self.assertTrue(expected)
                self.assertIn("In the menu: " + ", ".join(expected), self.rows[command.upper()][3])

    def test_an_entry_names_what_the_command_asks_after_its_dialog(self):
        # ListWcQuantities asks for the region and the table's place once its dialog closes.
        if "ListWcQuantities" not in {name for _, name, _ in self.registered}:
            self.skipTest("the main module is not staged")
        entry = self.rows["LISTWCQUANTITIES"][3]
        for prompt in ("拾取统计范围的第一个角点或[选择多段线(P)/绘制多段线(D)]:", "指定第二个角点:", "指定图例表的插入点:"):
            self.assertIn(prompt, entry)

    def test_help_on_a_module_command_names_an_anchor_the_page_has(self):
        names = [name for group, name, _ in self.registered if group != "ACAD"]
        for name in (names[0], names[-1], "InsertDevice"):
            if name not in names:
                continue
            with self.subTest(name):
                out = staged_output(f"HELP\n{name.lower()}\n")
                page = re.search(r"Help: (\S+)#(\S+)", out)
                self.assertIsNotNone(page, out)
                self.assertEqual(pathlib.Path(page.group(1)).resolve(), PAGE.resolve())
                self.assertEqual(page.group(2), name.upper())
                self.assertIn(page.group(2), self.rows)


def helpgen(words, out):
    return subprocess.run([str(HELPGEN), "--app", str(APP), "--help-text", str(words), "--menu",
                           str(TEXT / "VrelMenu.mnu"), "--toolbar", str(TEXT / "VrelToolbar.mnu"), "--out", str(out)],
                          capture_output=True, timeout=120)


class GeneratorTest(unittest.TestCase):
    def test_the_staged_page_is_what_the_staged_host_gives_and_bad_words_leave_a_page_as_it_was(self):
        with tempfile.TemporaryDirectory(prefix="helpgen-") as work:
            out = pathlib.Path(work) / "HostHelp.html"
            done = helpgen(SOURCE_DIR / "resources" / "help" / "CommandHelp.json", out)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(out.read_bytes(), PAGE.read_bytes(), "the staged page is the generator's, up to date")
            bad = pathlib.Path(work) / "words.json"
            bad.write_text('{"title": "Commands", "commands": {', encoding="utf-8")
            done = helpgen(bad, out)
            self.assertEqual(done.returncode, 1)
            self.assertIn(str(bad), done.stderr.decode("utf-8"))
            self.assertEqual(out.read_bytes(), PAGE.read_bytes())
            self.assertEqual(sorted(p.name for p in pathlib.Path(work).iterdir()), ["HostHelp.html", "words.json"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
