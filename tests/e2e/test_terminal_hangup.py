"""A terminal that goes away with a drawing changed: the hang-up comes
twice, from the kernel as the terminal closes and from the shell passing it
on to its job, a few milliseconds apart. However close the two come, the
drawing's own file stays as it was and the change is kept whole in the
automatic-save file that standard error names. The drawing is large enough
for its writing to outlast the gap between the two signals."""

import collections
import ctypes
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import ezdxf

from e2e_support import CADHOST, entity_groups, run
from typed_terminal import READ_MARK, Terminal
from test_terminal_signals import OwnTerminal, take_terminal

# Whatever ended the session (the hang-up, or the input's end that the
# closed terminal gives the line editor first).
KEPT = re.compile(r"cadhost: [^;]+; unsaved changes are kept in (.+)")
PR_SET_CHILD_SUBREAPER = 36
LINES = 5000
CIRCLE = "circle\n5000,5000\n700\n"
# The shell's prompt, ending with the host's mark of a line read (between
# bash's \[ and \], which take up no room on the line).
PROMPT = "$ \\[" + READ_MARK.decode("ascii") + "\\]"


def kinds(path):
    """How many entities of each kind the drawing file has; a file cut
    short fails."""
    text = pathlib.Path(path).read_bytes()
    assert text.rstrip().endswith(b"EOF"), f"{path} is cut short"
    return collections.Counter(name for name, _ in entity_groups(path))


_plan = None


def write_plan(work):
    """plan.dxf in the folder: LINES lines (drawn once for the process)."""
    global _plan
    if _plan is None:
        doc = ezdxf.new("R2000")
        for i in range(LINES):
            doc.modelspace().add_line((i, 0), (i, 100))
        _plan = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-hup-plan-")) / "plan.dxf"
        doc.saveas(_plan)
    shutil.copy(_plan, work / "plan.dxf")


def wait_for(pid, timeout=30):
    """The wait status of a process that this one reaps (its child, or an
    orphan handed to it as subreaper); None when another reaped it."""
    end = time.time() + timeout
    while time.time() < end:
        try:
            done, status = os.waitpid(pid, os.WNOHANG)
        except ChildProcessError:
            return None
        if done:
            return status
        time.sleep(0.01)
    os.kill(pid, signal.SIGKILL)
    raise AssertionError(f"process {pid} did not end after the hang-up")


class KeptCheck:
    def check_kept(self, work, stderr, why=""):
        """The drawing's own file has only its saved line; the automatic-save
        file that standard error names holds the circle drawn since, whole."""
        kept = KEPT.findall(stderr)
        self.assertEqual(len(kept), 1, f"{why}: {stderr!r}")
        path = pathlib.Path(kept[0])
        self.assertEqual(kinds(path), {"LINE": LINES, "CIRCLE": 1}, why)
        self.assertEqual(kinds(work / "plan.dxf"), {"LINE": LINES}, why)
        leftovers = [p.name for p in path.parent.iterdir() if ".tmp" in p.name]
        self.assertEqual(leftovers, [], why)


class TwoHangUpsTest(unittest.TestCase, KeptCheck):
    # Delays between the two signals (seconds), spread over the 0 to 10 ms
    # in which the kernel's and the shell's hang-ups come; twice each, at
    # the command prompt and at the save question.
    DELAYS = [0, 0.0005, 0.001, 0.002, 0.003, 0.005, 0.007, 0.010]

    def test_a_second_hang_up_waits_for_the_changes_to_be_kept(self):
        for at_question in (False, True):
            for delay in self.DELAYS:
                why = f"{'at the question' if at_question else 'at the prompt'}, {delay * 1000:g} ms apart"
                with self.subTest(why), changed_plan() as term:
                    if at_question:
                        term.type(b"\x04")
                        term.read_until("(yes/no/cancel)> ")
                    term.host.send_signal(signal.SIGHUP)
                    time.sleep(delay)
                    term.host.send_signal(signal.SIGHUP)
                    self.assertEqual(term.host.wait(timeout=30), -signal.SIGHUP, why)
                    self.check_kept(term.work, term.stderr(), why)


def changed_plan():
    """A terminal session on plan.dxf with a circle drawn."""
    term = OwnTerminal("cadhost-hup2-", "plan.dxf", prepare=write_plan)
    term.read_until("Command: ")
    term.type(CIRCLE)
    term.read_until("\r\nCommand: ")
    return term


class ShellTerminal(Terminal):
    """An interactive shell on a terminal of its own, whose job is cadhost
    on plan.dxf; the host's process id and standard error go to files."""

    def __init__(self, prefix):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix=prefix))
        (self.work / "acad.rx").write_text("", encoding="utf-8")
        (self.work / "tmp").mkdir()
        write_plan(self.work)
        # The prompt ends with the mark the host writes where a line it reads
        # begins, so that the line for the shell is typed as the host's are.
        env = dict(os.environ, TMPDIR=str(self.work / "tmp"), PS1=PROMPT, HISTFILE="/dev/null")
        self.start(["bash", "--norc", "--noprofile", "-i"], env=env, cwd=self.work, stderr=subprocess.STDOUT,
                   start_new_session=True, preexec_fn=take_terminal)
        self.read_until("$ ")
        # The job is the host itself (exec), so the shell's hang-up reaches it.
        self.type(f"sh -c 'echo $$ > pid; exec {CADHOST} plan.dxf 2> stderr.txt'\n")
        self.read_until("Command: ")
        self.cadhost = int((self.work / "pid").read_text())

    def stderr(self):
        return (self.work / "stderr.txt").read_text(encoding="utf-8")

    def close_after_a_change(self):
        """Draws a circle, then closes the terminal; how the host ended
        (wait_for), once the shell is gone."""
        self.type(CIRCLE)
        self.read_until("\r\nCommand: ")
        self.hang_up()
        self.host.wait(timeout=30)
        status = wait_for(self.cadhost)
        # Reaped: its id may soon be another process's.
        self.cadhost = None
        return status

    def end(self):
        self.close()
        if getattr(self, "cadhost", None) is None:
            return
        try:
            os.kill(self.cadhost, signal.SIGKILL)
        except ProcessLookupError:
            pass


class ClosedTerminalTest(unittest.TestCase, KeptCheck):
    TRIES = 6

    def setUp(self):
        # The host outlives the shell: this process reaps it and sees how it ended.
        libc = ctypes.CDLL(None, use_errno=True)
        if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
            self.skipTest("cannot reap the shell's orphans here")

    def test_closing_the_terminal_under_a_shell_keeps_the_change(self):
        for attempt in range(self.TRIES):
            why = f"try {attempt + 1}"
            with self.subTest(why):
                term = ShellTerminal("cadhost-hupsh-")
                try:
                    status = term.close_after_a_change()
                    if status is not None:
                        self.assertTrue(os.WIFSIGNALED(status), why)
                        self.assertEqual(os.WTERMSIG(status), signal.SIGHUP, why)
                    self.check_kept(term.work, term.stderr(), why)
                    # Nothing was asked: the input ended as the terminal went away.
                    self.assertIn("cadhost: the terminal hung up; unsaved changes are kept in ", term.stderr(), why)
                finally:
                    term.end()

    def test_the_next_open_of_the_drawing_offers_what_a_closed_terminal_kept(self):
        term = ShellTerminal("cadhost-hupnext-")
        try:
            term.close_after_a_change()
        finally:
            term.end()
        kept = pathlib.Path(KEPT.search(term.stderr()).group(1))
        plan = term.work / "plan.dxf"
        env = dict(os.environ, TMPDIR=str(term.work / "tmp"))
        offered = f"图形 {plan} 有一份比它新的未保存改动:\n{kept}("
        with self.subTest("a script keeps the drawing unless it answers yes by the question's name"):
            # Unanswered, the question takes 否 and fails the run.
            as_asked = run("", drawing=str(plan), save="as-asked.dxf", env=env)
            self.assertEqual(as_asked.code, 1, as_asked.err)
            self.assertIn(offered, as_asked.err)
            self.assertIn("ui: error: message box unanswered (the script ended): no taken", as_asked.err)
            stays = (f"The work kept in {kept} stays there; it is offered again whenever {plan} opens, until the "
                     "drawing is saved.")
            self.assertIn(stays, as_asked.out)
            self.assertEqual(kinds(as_asked.path("as-asked.dxf")), {"LINE": LINES})
            answers = [
                # the answer, whether it opens the kept work, the error it gives
                ("[message kept-work] press yes", True, None),
                ("[message 恢复工作] press yes", True, None),
                # Written for the question about a drawing another session
                # holds, which a script may meet at the same place.
                ("[message] press yes", False,
                 "this box (kept-work) takes only an answer that names it, [message kept-work] press ..."),
                ("[message in-use] press yes", False, "written for another box, not this one"),
                # A word every question has, or the name of the drawing that
                # the other question shows too, is no name of this one.
                ("[message 是否] press yes", False, "written for another box, not this one"),
                ("[message plan.dxf] press yes", False, "written for another box, not this one"),
            ]
            for answer, opens, error in answers:
                done = run(answer + "\n", drawing=str(plan), save="answered.dxf", env=env)
                self.assertIn(offered, done.err)
                if opens:
                    self.assertEqual(done.code, 0, done.err)
                    self.assertIn(f"The work kept in {kept} is open as {plan}", done.out)
                    self.assertEqual(kinds(done.path("answered.dxf")), {"LINE": LINES, "CIRCLE": 1})
                else:
                    self.assertIn(f"ui: error: {answer}: {error}; no taken", done.err)
                    self.assertEqual(done.code, 1, done.err)
                    self.assertIn(stays, done.out)
                    self.assertEqual(kinds(done.path("answered.dxf")), {"LINE": LINES})
            self.assertEqual(kinds(plan), {"LINE": LINES}, "the drawing stays until the work is saved into it")
        with self.subTest("a person opens it and saves it into the drawing"), \
                OwnTerminal("cadhost-hupnext-person-", str(plan), tmpdir=term.work / "tmp") as person:
            self.assertIn(f"{kept}(", person.read_until("(yes/no)> "))
            person.type("yes\n")
            person.read_until("Command: ")
            # The work taken back is a change of the drawing's: QUIT asks.
            person.type("quit\n")
            self.assertIn("是否将改动保存到 plan.dxf?", person.read_until("(yes/no/cancel)> "))
            person.type("cancel\n")
            person.read_until("Command: ")
            person.type("qsave\n")
            person.read_until("\r\nCommand: ")
            person.type("quit\n")
            self.assertEqual(person.host.wait(timeout=30), 0)
            self.assertEqual(kinds(plan), {"LINE": LINES, "CIRCLE": 1})
        with self.subTest("once saved, the drawing is newer: nothing is offered"):
            again = run("", drawing=str(plan), env=env)
            self.assertEqual(again.code, 0, again.err)
            self.assertNotIn("未保存改动", again.err)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
