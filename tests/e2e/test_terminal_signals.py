"""cadhost on a terminal that is its own (its controlling terminal, in a
session of its own, so Ctrl+C is SIGINT and a closed terminal hangs up):
Esc and Ctrl+C cancel, Ctrl+C at the idle prompt asks as QUIT does, and a
session ended by SIGTERM, SIGHUP or an unanswered save question keeps what
is unsaved in the automatic-save file, leaving the drawing's own file as it
was."""

import fcntl
import os
import pathlib
import re
import signal
import sqlite3
import stat
import subprocess
import sys
import tempfile
import termios
import unittest

from e2e_support import CADHOST, copy_app, large_drawing, read_dxf, run
from typed_terminal import Terminal

LINE = "line\n0,0\n10,0\n\n"
USER_BLOCKS = pathlib.Path(CADHOST).parent / "OstrelUserBlockLibrary_x64.so"
# ManageUserBlock up to its confirmation before deleting block 3
# ("确认删除指定的行?", default 是), and up to its dialog adding a catalogue
# with the name typed in (default button 确定).
TO_THE_CONFIRMATION = "TKGL\ntree 472 select 所有分类/索引与剖切\ngrid 247 select 1,1\npress 373\n"
TO_A_NEW_CATALOGUE = "TKGL\ntree 472 select 所有分类\npress 374\nset 434 = 新类\n"
KEPT = re.compile(r"cadhost: (.+); unsaved changes are kept in (.+)")
# A process namespace of its own, as containers and login services start
# programs; a shell stays its first process, the host comes second in it.
IN_OWN_NAMESPACE = ["/usr/bin/unshare", "--pid", "--fork", "--mount-proc", "/bin/sh", "-c", '"$0" "$@"; exit $?']
# The same without a /proc of its own: the machine's /proc stays, in which
# the host's id (2) is the machine's process 2.
KEEPING_THE_MACHINES_PROC = [word for word in IN_OWN_NAMESPACE if word != "--mount-proc"]
NAMESPACES = [("a namespace with a /proc of its own", IN_OWN_NAMESPACE),
              ("a namespace keeping the machine's /proc", KEEPING_THE_MACHINES_PROC)]


def kinds(path):
    return sorted(e.dxftype() for e in read_dxf(path).modelspace())


def take_terminal():
    """In the child: its standard input becomes its controlling terminal."""
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


class OwnTerminal(Terminal):
    """cadhost in a session of its own on the terminal, with a temporary
    folder of its own (or tmpdir) and its standard error in a file;
    prepare(work) readies the folder before the host starts. It runs in the
    work folder without modules, or in the release folder given (a copy of
    the application folder's Sys18) with the modules it lists. A launcher
    starts the host (unshare ...), env adds to its environment."""

    def __init__(self, prefix, *args, prepare=None, tmpdir=None, release=None, launcher=(), env=None):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix=prefix))
        (self.work / "acad.rx").write_text("", encoding="utf-8")
        (self.work / "tmp").mkdir()
        if prepare:
            prepare(self.work)
        program = str(release / "cadhost") if release else CADHOST
        with open(self.work / "stderr.txt", "wb") as err:
            self.start([*launcher, program, *args], env=dict(os.environ, TMPDIR=str(tmpdir or self.work / "tmp"),
                                                             **(env or {})),
                       cwd=release or self.work, stderr=err, start_new_session=True, preexec_fn=take_terminal)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def stderr(self):
        return (self.work / "stderr.txt").read_text(encoding="utf-8")

    def quit_without_saving(self):
        """QUIT, its question about unsaved changes answered 否; the exit status."""
        self.type("quit\n")
        self.read_until("(yes/no/cancel)> ")
        self.type("no\n")
        return self.host.wait(timeout=30)

    def autosave_folder(self):
        return self.work / "tmp" / f"cadhost-autosave-{os.geteuid()}"


def plan_with_a_line(prefix, **kwargs):
    """A terminal session on plan.dxf, saved with a line, then a circle
    drawn; kwargs go to OwnTerminal."""
    term = OwnTerminal(prefix, **kwargs)
    term.read_until("Command: ")
    term.type(LINE)
    term.read_until("\r\nCommand: ")
    term.type(f"save\n{term.work / 'plan.dxf'}\n")
    term.read_until("\r\nCommand: ")
    term.type("circle\n0,0\n5\n")
    term.read_until("\r\nCommand: ")
    return term


class KeysTest(unittest.TestCase):
    def test_esc_and_ctrl_c_cancel_and_ctrl_c_at_the_idle_prompt_asks_as_quit(self):
        with OwnTerminal("cadhost-tty-keys-") as term:
            term.read_until("Command: ")
            term.type("circle\n")
            term.read_until("Specify center point")
            term.type(b"\x1b")
            term.read_until("*Cancel*")
            # The key after Esc is not eaten by it.
            term.type("redo\n")
            out = term.read_until("\r\nCommand: ")
            self.assertNotIn('"EDO"', out)
            term.type("circle\n")
            term.read_until("Specify center point")
            term.type(b"\x03")
            term.read_until("*Cancel*")
            self.assertIsNone(term.host.poll(), "Ctrl+C at a prompt leaves the host running")
            term.type(LINE)
            term.read_until("\r\nCommand: ")
            term.type(b"\x03")
            self.assertIn("是否将改动保存到 Drawing1.dwg?", term.read_until("(yes/no/cancel)> "))
            term.type("cancel\n")
            term.read_until("Command: ")
            term.type(b"\x03")
            term.read_until("(yes/no/cancel)> ")
            term.type("no\n")
            self.assertEqual(term.host.wait(timeout=20), 0)
            self.assertNotIn("kept in", term.stderr())

    def test_ctrl_d_typed_while_a_command_works_ends_the_session_at_the_next_prompt(self):
        # Between two lines the terminal is the kernel's, which keeps a
        # Ctrl+D typed meanwhile as a NUL byte.
        with OwnTerminal("cadhost-tty-eof-", prepare=lambda work: large_drawing(work / "large.dxf", 200000)) as term:
            term.type("open\nlarge.dxf\n")
            term.wait_until_taken()
            term.type_ahead(b"\x04")
            self.assertEqual(term.host.wait(timeout=120), 0, term.last_shown())

    def test_keys_typed_ahead_are_no_answer_to_the_question_asked_after_them(self):
        # A NUL and Enter typed while a drawing opens: the NUL ends the input
        # at the next prompt, which asks about the changed Drawing1; the
        # Enter, typed before that question, is dropped rather than taken
        # for its default 是 (which would ask where to save Drawing1).
        with OwnTerminal("cadhost-tty-ahead-", prepare=lambda work: large_drawing(work / "large.dxf", 200000)) as term:
            term.read_until("Command: ")
            term.type(LINE)
            term.read_until("\r\nCommand: ")
            term.type("open\nlarge.dxf\n")
            term.wait_until_taken()
            term.type_ahead(b"\x00\n")
            asked = term.read_until("(yes/no/cancel)> ")
            self.assertIn("是否将改动保存到 Drawing1.dwg?", asked)
            self.assertIn("(what was typed before this question is not its answer: dropped)", asked)
            term.type("no\n")
            self.assertEqual(term.host.wait(timeout=60), 0, term.last_shown())
            term.drain()
            self.assertNotIn("图形另存为", term.shown())
            self.assertFalse((term.work / "no.dxf").exists())

    def test_a_nul_at_the_prompt_leaves_ctrl_d_ending_the_session(self):
        with OwnTerminal("cadhost-tty-nul-") as term:
            term.read_until("Command: ")
            term.wait_until_asked()
            term.type_ahead(b"\x00")
            term.type(b"\x04")
            self.assertEqual(term.host.wait(timeout=60), 0, term.last_shown())

    def test_f1_is_help_at_the_command_prompt_and_at_a_commands_prompt(self):
        # F1 as xterm sends it between commands, as rxvt sends it within
        # LINE, then xterm's again after a half-typed command name. The
        # help ends its line and the prompt is printed again below it.
        with OwnTerminal("cadhost-tty-help-") as term:
            term.read_until("Command: ")
            term.type(b"\x1bOP")
            self.assertRegex(term.read_until(".html\r\nCommand: "), r"\r\nHelp: \S+/HostHelp\.html\r\nCommand: ")
            term.type("line\n0,0\n")
            term.read_until("Specify next point or [Undo]: ")
            term.type(b"\x1b[11~")
            out = term.read_until("#LINE\r\nSpecify next point or [Undo]: ")
            self.assertRegex(out, r"\r\nACAD  LINE  LINE  \(alias L\)\r\nHelp: \S+/HostHelp\.html#LINE\r\n")
            term.type("10,0\n\n")
            term.read_until("\r\nCommand: ")
            term.type(b"circ\x1bOP")
            term.read_until(".html\r\nCommand: ")
            # What was typed before F1 is on the line again: Enter after
            # two more letters runs CIRCLE.
            term.type("le\n")
            out = term.read_until("Specify center point")
            term.type(b"\x1b")
            out += term.read_until("Command: ")
            term.type(f"save\n{term.work / 'f1.dxf'}\n")
            out += term.read_until("\r\nCommand: ")
            self.assertNotIn("Unknown command", out)
            self.assertEqual(kinds(term.work / "f1.dxf"), ["LINE"], "LINE went on after F1")

class EndedSessionsTest(unittest.TestCase):
    def check_kept(self, term, why):
        """The automatic-save file is named, holds the changes, and is the
        user's alone; the drawing's own file has only its saved line."""
        kept = KEPT.search(term.stderr())
        self.assertIsNotNone(kept, term.stderr())
        self.assertEqual(kept.group(1), why)
        path = pathlib.Path(kept.group(2))
        self.assertEqual(path.parent, term.autosave_folder())
        self.assertRegex(path.name, r"^plan_\d+\.sv\$$")
        self.assertEqual(kinds(path), ["CIRCLE", "LINE"])
        self.assertEqual(stat.S_IMODE(path.stat().st_mode), 0o600)
        self.assertEqual(stat.S_IMODE(term.autosave_folder().stat().st_mode), 0o700)
        self.assertEqual(kinds(term.work / "plan.dxf"), ["LINE"])

    def test_sigterm_at_the_prompt(self):
        with plan_with_a_line("cadhost-tty-term-") as term:
            term.host.send_signal(signal.SIGTERM)
            self.assertEqual(term.host.wait(timeout=20), -signal.SIGTERM)
            self.check_kept(term, "ended by SIGTERM")

    def test_no_answer_to_the_save_question(self):
        cases = [
            # how the answer became impossible, the exit status, the reason given
            ("SIGHUP", lambda term: term.host.send_signal(signal.SIGHUP), -signal.SIGHUP, "the terminal hung up"),
            ("the terminal closed", lambda term: term.hang_up(), -signal.SIGHUP, "the terminal hung up"),
            ("Ctrl+D", lambda term: term.type(b"\x04"), 0, "the input ended before an answer"),
        ]
        for name, end, status, why in cases:
            with self.subTest(name), plan_with_a_line("cadhost-tty-hup-") as term:
                term.type(b"\x04")
                term.read_until("(yes/no/cancel)> ")
                end(term)
                self.assertEqual(term.host.wait(timeout=20), status)
                self.check_kept(term, why)

    def test_a_signal_at_the_question_before_replacing_another_file(self):
        with plan_with_a_line("cadhost-tty-replace-") as term:
            other = term.work / "other.dxf"
            other.write_bytes((term.work / "plan.dxf").read_bytes())
            term.type(f"save\n{other}\n")
            self.assertIn(f"{other} 已存在。", term.read_until("(yes/no)> "))
            term.host.send_signal(signal.SIGTERM)
            self.assertEqual(term.host.wait(timeout=20), -signal.SIGTERM)
            self.check_kept(term, "ended by SIGTERM")
            self.assertEqual(other.read_bytes(), (term.work / "plan.dxf").read_bytes(), "the other file stays")

    def test_a_signal_at_the_question_whether_to_open_kept_work(self):
        with plan_with_a_line("cadhost-tty-keep-") as first:
            first.host.send_signal(signal.SIGHUP)
            self.assertEqual(first.host.wait(timeout=20), -signal.SIGHUP)
            kept = pathlib.Path(KEPT.search(first.stderr()).group(2))
        plan = first.work / "plan.dxf"
        with OwnTerminal("cadhost-tty-offer-", str(plan), tmpdir=first.work / "tmp") as term:
            self.assertIn(f"{kept}(", term.read_until("(yes/no)> "))
            term.host.send_signal(signal.SIGHUP)
            self.assertEqual(term.host.wait(timeout=20), -signal.SIGHUP)
            self.assertNotIn("kept in", term.stderr(), "nothing was changed")
        self.assertEqual(kinds(kept), ["CIRCLE", "LINE"], "the kept work stays")
        self.assertEqual(kinds(plan), ["LINE"])


def namespaces_start():
    """Whether this process may start a program in a process namespace of its own."""
    try:
        return os.geteuid() == 0 and subprocess.run([*IN_OWN_NAMESPACE, "true"], timeout=30).returncode == 0
    except OSError:
        return False


def start_of(pid):
    """When the process started, in clock ticks after boot (its stat line's field 22)."""
    line = pathlib.Path(f"/proc/{pid}/stat").read_text()
    return line[line.rindex(")") + 2:].split()[19]


def host_under(launcher_pid):
    """The id, as this namespace sees it, of the cadhost that a launcher
    started (its child or grandchild)."""
    pids = [launcher_pid]
    while pids:
        pid = pids.pop()
        if pathlib.Path(f"/proc/{pid}/comm").read_text().strip() == "cadhost":
            return pid
        pids += map(int, pathlib.Path(f"/proc/{pid}/task/{pid}/children").read_text().split())
    raise AssertionError(f"no cadhost under process {launcher_pid}")


def project_plan(project):
    """A preparation: PROJECT/1F.dxf with a line in the session's folder."""
    def prepare(work):
        (work / project).mkdir()
        made = run(LINE, save=str(work / project / "1F.dxf"), workdir=work / "made")
        assert made.code == 0, made.err
    return prepare


@unittest.skipUnless(namespaces_start(), "needs root to start sessions in process namespaces of their own")
class SameProcessIdTest(unittest.TestCase):
    def test_a_later_session_of_the_same_process_id_never_takes_the_earlier_ones_kept_work(self):
        """Sessions in namespaces of their own have the same process id: the
        second one's kept work goes beside the first one's, never over it,
        and the first drawing's next open still offers its own."""
        for name, launcher in NAMESPACES:
            with self.subTest(name):
                tmp = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-samepid-tmp-"))
                kept = {}
                for project in ("project1", "project2"):
                    with OwnTerminal(f"cadhost-samepid-{project}-", f"{project}/1F.dxf",
                                     prepare=project_plan(project), tmpdir=tmp, launcher=launcher) as term:
                        term.read_until("Command: ")
                        term.type("circle\n0,0\n5\n")
                        term.read_until("\r\nCommand: ")
                        os.kill(host_under(term.host.pid), signal.SIGTERM)
                        term.host.wait(timeout=30)
                        found = KEPT.search(term.stderr())
                        self.assertIsNotNone(found, term.stderr())
                        kept[project] = (term.work / project / "1F.dxf", pathlib.Path(found.group(2)))
                (plan1, kept1), (plan2, kept2) = kept["project1"], kept["project2"]
                self.assertEqual(kept1.parent, kept2.parent)
                self.assertNotEqual(kept1, kept2)
                for plan, file in kept.values():
                    self.assertEqual(kinds(file), ["CIRCLE", "LINE"])
                    self.assertEqual(kinds(plan), ["LINE"])
                opened = run("[message kept-work] press no\n", drawing=str(plan1), env=dict(os.environ, TMPDIR=str(tmp)))
                self.assertEqual(opened.code, 0, opened.err)
                self.assertIn(f"图形 {plan1} 有一份比它新的未保存改动:\n{kept1}(", opened.err)

    def test_the_note_of_a_killed_session_is_taken_over_by_later_ones(self):
        """A session killed in a namespace leaves its note; every later
        session, here or in a namespace of its own, finds it ended and takes
        the drawing over without a word. The note names the process as this
        host's /proc numbers it."""
        for name, launcher in NAMESPACES:
            with self.subTest(name):
                with OwnTerminal("cadhost-killed-", "project/1F.dxf", prepare=project_plan("project"),
                                 launcher=launcher) as term:
                    term.read_until("Command: ")
                    plan = term.work / "project" / "1F.dxf"
                    note = plan.with_suffix(".dwl")
                    left = note.read_text(encoding="utf-8")
                    if launcher is KEEPING_THE_MACHINES_PROC:
                        host = host_under(term.host.pid)
                        self.assertEqual(left.splitlines()[3:], [str(host), start_of(host)])
                    os.kill(host_under(term.host.pid), signal.SIGKILL)
                    term.host.wait(timeout=30)
                self.assertEqual(note.read_text(encoding="utf-8"), left, "a killed session lets nothing go")
                for later, later_launcher in [("a session here", ())] + NAMESPACES:
                    with self.subTest(later=later):
                        note.write_text(left, encoding="utf-8")
                        result = run("circle\n0,0\n5\nqsave\n", drawing=str(plan), launcher=later_launcher)
                        self.assertEqual(result.code, 0, result.err)
                        self.assertNotIn("another session", result.err)
                        self.assertFalse(note.exists(), "taken over, then gone with the session")


def ended_by(signum):
    return lambda term: term.host.send_signal(signum)


@unittest.skipUnless(USER_BLOCKS.exists(), "the user block library is not staged in the release folder")
class NobodyAnsweringTest(unittest.TestCase):
    def test_a_confirmation_or_dialog_left_unanswered_confirms_nothing(self):
        # In a copy of the application folder: block 3 of 索引与剖切 and its
        # file, and no catalogue 新类; a confirmed answer would change them.
        cases = [
            # what waits, the lines that reach it, its prompt, how the answer became impossible, the exit status
            ("SIGTERM at the confirmation", TO_THE_CONFIRMATION, "(yes/no)> ", ended_by(signal.SIGTERM),
             -signal.SIGTERM),
            ("SIGHUP at the confirmation", TO_THE_CONFIRMATION, "(yes/no)> ", ended_by(signal.SIGHUP), -signal.SIGHUP),
            ("Ctrl+D at the confirmation", TO_THE_CONFIRMATION, "(yes/no)> ", OwnTerminal.end_input, 0),
            ("SIGTERM in the dialog", TO_A_NEW_CATALOGUE, "dialog 209> ", ended_by(signal.SIGTERM), -signal.SIGTERM),
            ("Ctrl+D in the dialog", TO_A_NEW_CATALOGUE, "dialog 209> ", OwnTerminal.end_input, 0),
        ]
        for what, lines, prompt, end, status in cases:
            with self.subTest(what):
                app = copy_app("cadhost-tty-unanswered-")
                with OwnTerminal("cadhost-tty-unanswered-", release=app / "Sys18") as term:
                    term.read_until("Command: ")
                    term.type(lines)
                    # The prompt that the last line brought.
                    term.read_until(lines.splitlines()[-1])
                    term.read_until(prompt)
                    end(term)
                    self.assertEqual(term.host.wait(timeout=60), status, term.last_shown())
                with sqlite3.connect(app / "Database" / "UserBlockLibrary.db") as db:
                    self.assertEqual(db.execute("SELECT Count(*) FROM UserBlock WHERE UserBlockID = 3").fetchone(),
                                     (1,), "the block's row stays")
                    self.assertEqual(db.execute("SELECT Count(*) FROM UserBlockCatalog WHERE Name = '新类'").fetchone(),
                                     (0,), "no catalogue was added")
                self.assertTrue((app / "Block" / "UserBlock" / "3.dxf").exists(), "the block's file stays")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
