"""The automatic-save folder ($TMPDIR/cadhost-autosave-UID) when another
user was there first: a link planted at its name costs none of the user's
files elsewhere, and a folder taken, or a temporary folder that takes
nothing, sends the unsaved changes of a session that ends unasked to a place
of the user's own, named on standard error; changes that no place took are
named as lost, and the run fails. The second user is uid 65534 (setpriv, as
root); it reaches the shared temporary folder only through a descriptor that
the test hands it."""

import os
import pathlib
import re
import signal
import stat
import subprocess
import sys
import unittest

from e2e_support import read_dxf, run
from test_terminal_signals import OwnTerminal, plan_with_a_line

KEPT = re.compile(r"cadhost: [^;]+; unsaved changes are kept in (.+)")
SECOND_USER = ["/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]


def kinds(path):
    return sorted(e.dxftype() for e in read_dxf(path).modelspace())


def ended_pid():
    """The id of a process that has ended."""
    child = subprocess.Popen(["true"])
    child.wait()
    return child.pid


def as_second_user(folder, code):
    """Runs Python code as uid 65534 with the folder open as descriptor
    `shared` (it may not pass the folders above it)."""
    fd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    try:
        subprocess.run([*SECOND_USER, "/usr/bin/python3", "-c",
                        f"import os\nshared = {fd}\n{code}"], pass_fds=(fd,), cwd="/", check=True, timeout=30)
    finally:
        os.close(fd)


def shared_temporary_folder(work):
    """The session's temporary folder as /tmp is: every user may add to it."""
    os.chmod(work / "tmp", 0o1777)
    return work / "tmp"


@unittest.skipUnless(os.geteuid() == 0 and os.path.exists(SECOND_USER[0]), "needs root and setpriv for a second user")
class SecondUserTest(unittest.TestCase):
    def check_kept_elsewhere(self, term):
        """The changes are in a fresh folder of the user's own beside the
        one refused, named on standard error; the drawing's file as it was."""
        kept = KEPT.search(term.stderr())
        self.assertIsNotNone(kept, term.stderr())
        path = pathlib.Path(kept.group(1))
        own = term.autosave_folder()
        self.assertEqual(path.parent.parent, own.parent)
        self.assertTrue(path.parent.name.startswith(own.name + "-"), path)
        self.assertEqual(path.parent.stat().st_uid, os.geteuid())
        self.assertEqual(stat.S_IMODE(path.parent.stat().st_mode), 0o700)
        self.assertEqual(kinds(path), ["CIRCLE", "LINE"])
        self.assertEqual(kinds(term.work / "plan.dxf"), ["LINE"])
        self.assertIn(f"{own} ", term.stderr(), "the refused folder is named")
        # The drawing's next open finds it there.
        opened = run("[message kept-work] press no\n", drawing=str(term.work / "plan.dxf"),
                     env=dict(os.environ, TMPDIR=str(term.work / "tmp")))
        self.assertEqual(opened.code, 0, opened.err)
        self.assertIn(f"有一份比它新的未保存改动:\n{path}(", opened.err)

    def test_a_planted_link_removes_none_of_the_users_files(self):
        pid = ended_pid()
        look_alikes = [f"thesis.tmp{pid}", f"report.docx.tmp{pid}.3"]

        def plant(work):
            (work / "docs").mkdir()
            for name in look_alikes:
                (work / "docs" / name).write_text("the user's work")
            shared_temporary_folder(work)
            as_second_user(work / "tmp", f"os.symlink({str(work / 'docs')!r}, 'cadhost-autosave-{os.geteuid()}', "
                                         "dir_fd=shared)")

        with plan_with_a_line("cadhost-autosave-link-", prepare=plant) as term:
            term.host.send_signal(signal.SIGTERM)
            self.assertEqual(term.host.wait(timeout=30), -signal.SIGTERM)
            self.assertEqual(sorted(p.name for p in (term.work / "docs").iterdir()), sorted(look_alikes))
            self.check_kept_elsewhere(term)
            self.assertIn("is not a folder of its own", term.stderr())

    def test_a_folder_taken_keeps_the_changes_elsewhere(self):
        def take(work):
            shared_temporary_folder(work)
            as_second_user(work / "tmp", f"os.mkdir('cadhost-autosave-{os.geteuid()}', 0o777, dir_fd=shared)")

        cases = [
            # how the session ends, its exit status
            ("SIGTERM", lambda term: term.host.send_signal(signal.SIGTERM), -signal.SIGTERM),
            ("Ctrl+D at the question", lambda term: term.type(b"\x04"), 0),
        ]
        for name, end, status in cases:
            with self.subTest(name), plan_with_a_line("cadhost-autosave-taken-", prepare=take) as term:
                term.type(b"\x04")
                term.read_until("(yes/no/cancel)> ")
                end(term)
                self.assertEqual(term.host.wait(timeout=30), status)
                self.check_kept_elsewhere(term)
                self.assertIn("belongs to another user", term.stderr())
                self.assertEqual(list(term.autosave_folder().iterdir()), [], "nothing in the other user's folder")


class NowhereTest(unittest.TestCase):
    def test_changes_kept_nowhere_are_named_as_lost_and_the_run_fails(self):
        # No folder can be made in /proc, and a drawing never saved has no folder of its own.
        with OwnTerminal("cadhost-autosave-nowhere-", tmpdir="/proc/self") as term:
            term.read_until("Command: ")
            term.type("circle\n0,0\n5\n")
            term.read_until("\r\nCommand: ")
            term.type(b"\x04")
            term.read_until("(yes/no/cancel)> ")
            term.type(b"\x04")
            self.assertEqual(term.host.wait(timeout=30), 1)
            self.assertRegex(term.stderr(), r"cadhost: the input ended before an answer; "
                                            r"the unsaved changes of Drawing1\.dwg are lost: .+")
            self.assertIsNone(KEPT.search(term.stderr()))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
