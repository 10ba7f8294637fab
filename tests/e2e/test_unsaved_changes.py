"""Unsaved changes in cadhost: CLOSE and QUIT answered by a script (the files
written or not; cancel keeps the drawing and the session), DBMOD after
opening, a change and a save, batch runs that ask nothing, and a person on
the terminal ending the input."""

import os
import pathlib
import sys
import tempfile
import unittest

from e2e_support import read_dxf, run
from test_terminal_automation import terminal_host

QUESTION = "ui: message box (warning): 是否将改动保存到 {}?"
LINE = "LINE\n0,0\n10,0\n\n"


def kinds(path):
    """The entity types of the drawing's model space, sorted."""
    return sorted(e.dxftype() for e in read_dxf(path).modelspace())


class ScriptedAnswersTest(unittest.TestCase):
    def test_close_and_quit_do_what_the_answer_says(self):
        circle_and_save = "CIRCLE\n0,0\n5\nQSAVE\n"
        cases = [
            # name, the script after the first save, the file named, its entities
            ("CLOSE, yes: saved, then closed", LINE + "CLOSE\n[message] press yes\n", "plan.dxf", ["LINE"]),
            ("CLOSE, no: closed, the file as it was", LINE + "CLOSE\n[message] press no\n", "plan.dxf", []),
            ("CLOSE, cancel: the drawing and the session go on",
             LINE + "CLOSE\n[message] press cancel\n" + circle_and_save, "plan.dxf", ["CIRCLE", "LINE"]),
            ("QUIT, cancel: the session goes on", LINE + "QUIT\n[message] press cancel\n" + circle_and_save,
             "plan.dxf", ["CIRCLE", "LINE"]),
            ("QUIT, yes: saved, and nothing runs after", LINE + "QUIT\n[message] press yes\n" + circle_and_save,
             "plan.dxf", ["LINE"]),
        ]
        for name, script, target, expected in cases:
            with self.subTest(name):
                done = run("SAVE\nplan.dxf\n" + script)
                self.assertEqual(done.code, 0, done.err)
                self.assertIn(QUESTION.format("plan.dxf"), done.err)
                self.assertNotIn("ui: error", done.err)
                self.assertEqual(kinds(done.path(target)), expected)

    def test_a_new_drawing_asks_for_its_file_when_yes_saves_it(self):
        done = run(LINE + "CLOSE\n[message] press yes\n[file] chosen.dxf\n")
        self.assertEqual(done.code, 0, done.err)
        self.assertIn(QUESTION.format("Drawing1.dwg"), done.err)
        self.assertEqual(kinds(done.path("chosen.dxf")), ["LINE"])

    def test_dbmod_after_opening_a_change_and_a_save(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-dbmod-"))
        self.assertEqual(run("", save="plan.dxf", workdir=work).code, 0)
        done = run("SETVAR\nDBMOD\nZOOM\nE\nSETVAR\nDBMOD\n" + LINE + "SETVAR\nDBMOD\nQSAVE\nSETVAR\nDBMOD\n",
                   drawing=str(work / "plan.dxf"), workdir=work)
        self.assertEqual(done.code, 0, done.err)
        shown = [line.split("=")[1].strip() for line in done.out.splitlines() if line.startswith("DBMOD =")]
        self.assertEqual(shown, ["0 (read only)", "0 (read only)", "1 (read only)", "0 (read only)"])

    def test_batch_runs_ask_nothing(self):
        saved = run(LINE + "QUIT\n", save="out.dxf")
        self.assertEqual(saved.code, 0, saved.err)
        self.assertEqual(kinds(saved.path("out.dxf")), ["LINE"])
        ended = run(LINE)
        self.assertEqual(ended.code, 0, ended.err)
        for done in (saved, ended):
            self.assertNotIn("message box", done.err)
            self.assertNotIn("是否将改动保存到", done.out)


class TerminalTest(unittest.TestCase):
    def test_the_end_of_input_asks_and_cancel_goes_on(self):
        with terminal_host("cadhost-tty-unsaved-") as term:
            term.read_until("Command: ")
            # The prompt is drawn twice; a command is over once the prompt
            # follows a new line.
            term.type(LINE.encode("utf-8"))
            term.read_until("\r\nCommand: ")
            term.type(b"\x04")  # Ctrl+D: the end of input
            term.read_until("是否将改动保存到 Drawing1.dwg?")
            term.type(b"cancel\n")
            term.read_until("\r\nCommand: ")
            term.type(b"circle\n0,0\n5\n")
            term.read_until("\r\nCommand: ")
            term.type(b"\x04")
            term.read_until("(yes/no/cancel)> ")
            term.type(b"yes\n")
            term.read_until("图形另存为")
            term.type(f"{term.work / 'kept.dxf'}\n")
            self.assertEqual(term.host.wait(timeout=20), 0)
        self.assertEqual(kinds(term.work / "kept.dxf"), ["CIRCLE", "LINE"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
