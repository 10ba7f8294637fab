"""Two sessions on one drawing. The first leaves a lock note beside it
(plan.dwl: user, host, time, process id, process start) that goes when it
lets the drawing go; the second is told at open (a person is asked whether
to open it read-only, a script goes on and says so on standard error); a
save asks before replacing a file that another session wrote since this one
read or last wrote it."""

import os
import pathlib
import pwd
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import unittest

from e2e_support import read_dxf, run
from test_autosave_folder import SECOND_USER, ended_pid
from test_save_failures import small_tmpfs
from test_terminal_signals import IN_OWN_NAMESPACE, KEPT, OwnTerminal, namespaces_start, start_of


def kinds(path):
    return sorted(e.dxftype() for e in read_dxf(path).modelspace())


def make_plan(folder):
    """plan.dxf with one line in the folder."""
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-plan-"))
    made = run("line\n0,0\n10,0\n\n", save="plan.dxf", workdir=scratch)
    assert made.code == 0, made.err
    shutil.copy(scratch / "plan.dxf", folder / "plan.dxf")
    shutil.rmtree(scratch)


def note_of(drawing):
    """The lines of the drawing's lock note: user, host, time, pid, start."""
    return drawing.with_suffix(".dwl").read_text(encoding="utf-8").splitlines()


USER = pwd.getpwuid(os.geteuid()).pw_name
HOST = socket.gethostname()


class TwoSessionsTest(unittest.TestCase):
    def test_the_second_person_is_asked_and_the_first_ones_save_is_not_lost(self):
        with OwnTerminal("cadhost-two-a-", "plan.dxf", prepare=make_plan) as a:
            a.read_until("Command: ")
            plan = a.work / "plan.dxf"
            note = note_of(plan)
            self.assertEqual(note[:2], [USER, HOST])
            self.assertEqual(note[3:], [str(a.host.pid), start_of(a.host.pid)])
            with OwnTerminal("cadhost-two-b-", str(plan)) as b:
                asked = b.read_until("(yes/no)> ")
                self.assertIn(f"图形 {plan} 已被 {USER} 在 {HOST} 上打开(进程 {a.host.pid},{note[2]} 起)。", asked)
                b.type("no\n")
                b.read_until("Command: ")
                a.type("circle\n0,0\n5\n")
                a.read_until("\r\nCommand: ")
                a.type("qsave\n")
                a.read_until("\r\nCommand: ")
                self.assertEqual(kinds(plan), ["CIRCLE", "LINE"])
                b.type("line\n0,0\n0,10\n\nqsave\n")
                # The first session's note says who changed it.
                held_by_a = f"{USER} 在 {HOST} 上打开(进程 {a.host.pid},{note[2]} 起)"
                asked = b.read_until("(yes/no)> ")
                self.assertIn(f"{plan} 在打开或上次保存之后已被改动。", asked)
                self.assertIn(f"它已被 {held_by_a}。", asked)
                b.type("\n")
                self.assertIn(f"Cannot save {plan}: it changed on disk since it was opened or last saved, and is open in "
                              f"another session ({USER} on {HOST}, process {a.host.pid}, since {note[2]})",
                              b.read_until("\r\nCommand: "))
                self.assertEqual(kinds(plan), ["CIRCLE", "LINE"], "the first session's save is kept")
                b.type("qsave\n")
                b.read_until("(yes/no)> ")
                b.type("yes\n")
                b.read_until("\r\nCommand: ")
                self.assertEqual(kinds(plan), ["LINE", "LINE"], "replaced as the person answered")
                b.type("quit\n")
                self.assertEqual(b.host.wait(timeout=30), 0)
            self.assertEqual(note_of(plan), note, "the first session's note stays")
            a.type("quit\n")
            self.assertEqual(a.host.wait(timeout=30), 0)
            self.assertFalse(plan.with_suffix(".dwl").exists(), "the note goes with the session")

    def test_a_script_beside_a_person_goes_on_and_says_so(self):
        with OwnTerminal("cadhost-two-script-", "plan.dxf", prepare=make_plan) as person:
            person.read_until("Command: ")
            plan = person.work / "plan.dxf"
            note = note_of(plan)
            script = run("circle\n0,0\n5\nqsave\n", drawing=str(plan))
            self.assertEqual(script.code, 0, script.err)
            self.assertIn(f"cadhost: {plan} is open in another session ({USER} on {HOST}, process {person.host.pid}, "
                          f"since {note[2]}); the script goes on\n", script.err)
            self.assertEqual(kinds(plan), ["CIRCLE", "LINE"])
            self.assertEqual(note_of(plan), note)
            person.type("line\n0,0\n0,10\n\nqsave\n")
            person.read_until("(yes/no)> ")
            person.type("yes\n")
            person.read_until("\r\nCommand: ")
            self.assertEqual(kinds(plan), ["LINE", "LINE"])
            person.type("quit\n")
            self.assertEqual(person.host.wait(timeout=30), 0)
            self.assertFalse(plan.with_suffix(".dwl").exists())

    def test_saving_onto_a_drawing_another_session_saved_asks_naming_it(self):
        with OwnTerminal("cadhost-two-saveas-a-", "plan.dxf", prepare=make_plan) as a:
            a.read_until("Command: ")
            plan = a.work / "plan.dxf"
            note = note_of(plan)
            a.type("circle\n0,0\n5\n")
            a.read_until("\r\nCommand: ")
            a.type("qsave\n")
            a.read_until("\r\nCommand: ")
            saved = plan.read_bytes()
            held = f"open in another session ({USER} on {HOST}, process {a.host.pid}, since {note[2]})"
            with OwnTerminal("cadhost-two-saveas-b-") as b:
                b.read_until("Command: ")
                b.type(f"line\n0,0\n0,10\n\nsaveas\n{plan}\n")
                asked = b.read_until("(yes/no)> ")
                self.assertIn(f"{plan} 已存在。", asked)
                self.assertIn(f"它已被 {USER} 在 {HOST} 上打开(进程 {a.host.pid},{note[2]} 起)。", asked)
                b.type("\n")
                self.assertIn(f"Cannot save {plan}: the file exists, {held}, and was not replaced",
                              b.read_until("\r\nCommand: "))
                self.assertEqual(plan.read_bytes(), saved, "the first session's save is kept")
                self.assertEqual(b.quit_without_saving(), 0)
            cases = [
                # what the script does, its exit status, whether the first session's save is kept
                ("SAVEAS unanswered", dict(script=f"circle\n0,0\n9\nsaveas\n{plan}\n"), 1, True),
                ("--save", dict(script="circle\n0,0\n9\n", save=str(plan)), 1, True),
                ("SAVEAS answered yes", dict(script=f"circle\n0,0\n9\nsaveas\n{plan}\n[message] press yes\n"), 0,
                 False),
            ]
            for what, args, code, kept in cases:
                with self.subTest(what):
                    result = run(**args)
                    self.assertEqual(result.code, code, result.err)
                    self.assertEqual(f"cadhost: cannot save {plan}: the file exists, {held}, and was not replaced\n"
                                     in result.err, kept, result.err)
                    self.assertEqual(plan.read_bytes() == saved, kept)
            a.type("quit\n")
            self.assertEqual(a.host.wait(timeout=30), 0)

    def test_work_kept_from_an_older_version_is_offered_for_what_it_is(self):
        """B opens plan.dxf read-only beside A; A draws and saves; B draws
        and is ended by SIGTERM. B's kept work is made from the version A
        replaced: the next open offers it as such (default 否), never as the
        drawing's newer work, and taking it, a save asks before replacing
        A's work."""
        with OwnTerminal("cadhost-two-old-a-", "plan.dxf", prepare=make_plan) as a:
            a.read_until("Command: ")
            plan = a.work / "plan.dxf"
            with OwnTerminal("cadhost-two-old-b-", str(plan)) as b:
                b.read_until("(yes/no)> ")
                b.type("yes\n")
                b.read_until("Command: ")
                a.type("circle\n0,0\n5\n")
                a.read_until("\r\nCommand: ")
                a.type("qsave\n")
                a.read_until("\r\nCommand: ")
                b.type("line\n0,0\n0,10\n\n")
                b.read_until("\r\nCommand: ")
                b.host.send_signal(signal.SIGTERM)
                self.assertEqual(b.host.wait(timeout=30), -signal.SIGTERM)
                found = KEPT.search(b.stderr())
                self.assertIsNotNone(found, b.stderr())
                kept = pathlib.Path(found.group(2))
            a.type("quit\n")
            self.assertEqual(a.host.wait(timeout=30), 0)
        saved = plan.read_bytes()
        self.assertEqual(kinds(plan), ["CIRCLE", "LINE"])
        self.assertEqual(kinds(kept), ["LINE", "LINE"])
        offered = (f"图形 {plan} 有一份基于它的旧版本的未保存改动:\n{kept}(")
        # A script that does not answer it opens the drawing as it is.
        opened = run("", drawing=str(plan), env=dict(os.environ, TMPDIR=str(b.work / "tmp")))
        self.assertIn(offered, opened.err)
        self.assertIn("留下它的任务以只读方式打开了这个图形。", opened.err)
        self.assertNotIn("比它新的未保存改动", opened.err)
        # Words the offer of newer work asks too name neither offer: the
        # line is an error, and the drawing's file is what opens.
        shared = "[message 打开图形文件本身] press yes"
        opened = run(shared + "\n", drawing=str(plan), env=dict(os.environ, TMPDIR=str(b.work / "tmp")))
        self.assertEqual(opened.code, 1, opened.err)
        self.assertIn(offered, opened.err)
        self.assertIn(f"ui: error: {shared}: the kept-work question holds these words too", opened.err)
        self.assertIn(f"The work kept in {kept} stays there", opened.out)
        self.assertNotIn("is open as", opened.out)
        with OwnTerminal("cadhost-two-old-c-", str(plan), tmpdir=b.work / "tmp") as c:
            asked = c.read_until("(yes/no)> ")
            self.assertIn(offered, asked.replace("\r\n", "\n"))
            c.type("yes\n")
            c.read_until("Command: ")
            c.type("qsave\n")
            self.assertIn(f"{plan} 在打开或上次保存之后已被改动。", c.read_until("(yes/no)> "))
            c.type("\n")
            self.assertIn(f"Cannot save {plan}: it changed on disk since it was opened or last saved",
                          c.read_until("\r\nCommand: "))
            self.assertEqual(plan.read_bytes(), saved, "the other session's saved work stays")
            self.assertEqual(c.quit_without_saving(), 0)
        self.assertEqual(plan.read_bytes(), saved)

    def test_notes_of_ended_sessions_are_taken_over_and_live_ones_told(self):
        cases = [
            # what the note says, whether the script is told of another session
            ("an ended session", lambda: [USER, HOST, "2024-05-01 10:22:33", str(ended_pid()), "1"], False),
            ("a session on another host", lambda: [USER, "elsewhere", "2024-05-01 10:22:33", "1", "1"], True),
            ("this test, which runs", lambda: [USER, HOST, "2024-05-01 10:22:33", str(os.getpid()),
                                               start_of(os.getpid())], True),
        ]
        for what, lines, told in cases:
            with self.subTest(what):
                folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-note-"))
                self.addCleanup(shutil.rmtree, folder)
                make_plan(folder)
                note = "".join(line + "\n" for line in lines())
                (folder / "plan.dwl").write_text(note, encoding="utf-8")
                result = run("circle\n0,0\n5\nqsave\n", drawing=str(folder / "plan.dxf"))
                self.assertEqual(result.code, 0, result.err)
                self.assertEqual("is open in another session" in result.err, told, result.err)
                self.assertEqual(kinds(folder / "plan.dxf"), ["CIRCLE", "LINE"])
                if told:
                    self.assertEqual((folder / "plan.dwl").read_text(encoding="utf-8"), note)
                else:
                    self.assertFalse((folder / "plan.dwl").exists(), "taken over, then gone with the session")

    @unittest.skipUnless(os.geteuid() == 0 and os.path.exists(SECOND_USER[0]), "needs root and setpriv for a second user")
    def test_a_stale_note_another_user_left_in_a_shared_folder_is_said(self):
        """uid 65533 left a note that looks stale beside a drawing of uid
        65534 in a folder everyone may write, with the sticky bit: 65534 may
        not remove it. Its session says so rather than open silently, every
        time, and leaves the note as it is."""
        # The second user passes through the test's temporary folder (to the
        # program and the drawing); it may not look inside.
        own = pathlib.Path(tempfile.gettempdir())
        own.chmod(own.stat().st_mode | 0o011)
        shared = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-shared-"))
        self.addCleanup(shutil.rmtree, shared)
        shared.chmod(0o1777)
        make_plan(shared)
        plan = shared / "plan.dxf"
        os.chown(plan, 65534, 65534)
        pid = ended_pid()
        note = f"mallory\n{HOST}\n2024-05-01 10:22:33\n{pid}\n1\n"
        (shared / "plan.dwl").write_text(note, encoding="utf-8")
        os.chown(shared / "plan.dwl", 65533, 65533)
        said = (f"cadhost: {plan}: no lock note can be left beside it ({shared / 'plan.dwl'} is the note of an ended "
                f"session (mallory on {HOST}, process {pid}, since 2024-05-01 10:22:33) and cannot be removed "
                f"(Operation not permitted)); other sessions that open it are not told of this one\n")
        for attempt in ("the first session", "a later one"):
            with self.subTest(attempt):
                work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-second-"))
                self.addCleanup(shutil.rmtree, work)
                os.chown(work, 65534, 65534)
                # The suite's undo check writes into the build folder, which is not the second user's.
                env = {name: value for name, value in os.environ.items() if name != "CADHOST_UNDO_CHECK"}
                result = run("circle\n0,0\n5\nqsave\n", drawing=str(plan), workdir=work, launcher=SECOND_USER,
                             env=env)
                self.assertEqual(result.code, 0, result.err)
                self.assertIn(said, result.err)
                self.assertEqual((shared / "plan.dwl").read_text(encoding="utf-8"), note)
        self.assertEqual(kinds(plan), ["CIRCLE", "CIRCLE", "LINE"])

    def test_a_folder_that_takes_no_file_gets_no_note(self):
        mount = small_tmpfs(self)
        make_plan(mount)
        subprocess.run(["mount", "-o", "remount,ro", str(mount)], check=True)
        result = run("circle\n0,0\n5\n", drawing=str(mount / "plan.dxf"))
        self.assertEqual(result.code, 0, result.err)
        self.assertNotIn("another session", result.err)
        self.assertEqual(sorted(p.name for p in mount.iterdir()), ["plan.dxf"])


NFS_FLOCK = os.environ.get("NFS_FLOCK_SHIM", "")


@unittest.skipUnless(NFS_FLOCK and namespaces_start(),
                     "needs the network folder's flock and root for a process namespace of its own")
class NetworkFolderTest(unittest.TestCase):
    """Lock notes on a network folder, whose flock (NFS: a byte-range lock)
    takes an exclusive lock only through a descriptor open for writing."""

    def run_beside(self, plan):
        return run("circle\n0,0\n5\nqsave\n", drawing=str(plan), env=dict(os.environ, LD_PRELOAD=NFS_FLOCK))

    def test_a_session_that_looks_ended_keeps_its_note_locked_and_is_told_of(self):
        # The first session runs in a process namespace of its own: its
        # process id names another process here, so its note looks stale,
        # and only its lock tells that it lives.
        with OwnTerminal("cadhost-nfs-a-", "plan.dxf", prepare=make_plan, launcher=IN_OWN_NAMESPACE,
                         env={"LD_PRELOAD": NFS_FLOCK}) as a:
            a.read_until("Command: ")
            plan = a.work / "plan.dxf"
            note = note_of(plan)
            script = self.run_beside(plan)
            self.assertEqual(script.code, 0, script.err)
            self.assertIn(f"cadhost: {plan} is open in another session ({USER} on {HOST}, process {note[3]}, "
                          f"since {note[2]}); the script goes on\n", script.err)
            self.assertEqual(note_of(plan), note, "the live note stays")
            a.type("quit\n")
            self.assertEqual(a.host.wait(timeout=30), 0)
        self.assertFalse(plan.with_suffix(".dwl").exists(), "the note goes with its session")

    def test_the_note_of_an_ended_session_is_still_taken_over(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-nfs-ended-"))
        self.addCleanup(shutil.rmtree, folder)
        make_plan(folder)
        (folder / "plan.dwl").write_text(f"{USER}\n{HOST}\n2024-05-01 10:22:33\n{ended_pid()}\n1\n", encoding="utf-8")
        script = self.run_beside(folder / "plan.dxf")
        self.assertEqual(script.code, 0, script.err)
        self.assertNotIn("another session", script.err)
        self.assertEqual(kinds(folder / "plan.dxf"), ["CIRCLE", "LINE"])
        self.assertFalse((folder / "plan.dwl").exists(), "taken over, then gone with the session")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
