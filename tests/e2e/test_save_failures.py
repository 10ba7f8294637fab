"""A save that cannot be done names the file and the reason on the command
line and in cadhost's exit message, exits with 1 and leaves the file as it
was: --save, and a save of the script's own."""

import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

from e2e_support import read_dxf, run
from test_autosave_folder import ended_pid


def kinds(path):
    return sorted(e.dxftype() for e in read_dxf(path).modelspace())


def small_tmpfs(test, size="1m"):
    """A file system of its own (a tmpfs, mounted as root), gone at the
    test's end; the test is skipped where mounting is not possible."""
    if os.geteuid() != 0 or not shutil.which("mount"):
        test.skipTest("mounting a tmpfs needs root")
    point = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-tmpfs-"))
    test.addCleanup(point.rmdir)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size},mode=0755", "tmpfs", str(point)],
                             capture_output=True, text=True)
    if mounted.returncode != 0:
        test.skipTest("cannot mount a tmpfs: " + mounted.stderr.strip())
    test.addCleanup(subprocess.run, ["umount", str(point)], check=True)
    return point


def fill(folder):
    """Fills the file system of the folder up."""
    with open(folder / "filler", "wb") as filler:
        try:
            while True:
                filler.write(b"\0" * 65536)
                filler.flush()
        except OSError:
            pass


class SaveFailuresTest(unittest.TestCase):
    def test_unwritable_targets_give_the_reason(self):
        cases = [
            # The tests run as root too: the refusal is the host's own rule.
            ("read-only file", "locked.dxf", "file is read-only"),
            ("folder that does not exist", "missing/out.dxf", "cannot write (No such file or directory)"),
        ]
        for what, name, reason in cases:
            with self.subTest(what):
                work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-save-"))
                self.addCleanup(shutil.rmtree, work)
                locked = work / "locked.dxf"
                locked.write_text("old", encoding="ascii")
                locked.chmod(0o444)
                result = run(f"line\n0,0\n10,10\n\nsave\n{name}\n", save=name, workdir=work)
                message = f"{work / name}: {reason}"
                self.assertEqual(result.code, 1, result.err)
                self.assertIn(f"cadhost: cannot save {message}\n", result.err)
                self.assertIn(f"Cannot save {message}\n", result.out)
                self.assertEqual(locked.read_text(encoding="ascii"), "old")
                self.assertEqual([p.name for p in work.iterdir() if ".tmp" in p.name], [])


class SaveOntoAnotherFileTest(unittest.TestCase):
    def test_save_replaces_only_what_the_run_itself_saved_there(self):
        """--save onto a file that is there and not the drawing's own asks,
        and nothing answers it after the script: the run fails and the file
        stays. A file the run saved its drawing to, as it left it, is its own."""
        cases = [
            # what stands at out.dxf, the script, the exit status, the circles in out.dxf then
            ("an earlier run's drawing", True, "circle\n0,0\n5\n", 1, None),
            ("what the script saved the drawing to", False, "circle\n0,0\n5\nsaveas\nout.dxf\nsaveas\nsecond.dxf\n"
             "circle\n0,0\n7\n", 0, 2),
        ]
        for what, earlier, script, code, circles in cases:
            with self.subTest(what):
                work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-save-"))
                self.addCleanup(shutil.rmtree, work)
                if earlier:
                    self.assertEqual(run("line\n0,0\n10,0\n\n", save="out.dxf", workdir=work).code, 0)
                before = (work / "out.dxf").read_bytes() if earlier else None
                result = run(script, save="out.dxf", workdir=work)
                self.assertEqual(result.code, code, result.err)
                refused = f"cadhost: cannot save {work / 'out.dxf'}: the file exists and was not replaced\n"
                self.assertEqual(refused in result.err, code == 1, result.err)
                how = ("cadhost: --save replaces no file that this run did not write: remove out.dxf first, "
                       "or open it as the drawing (cadhost ... out.dxf --save out.dxf)\n")
                self.assertEqual(how in result.err, code == 1, result.err)
                if circles is None:
                    self.assertEqual((work / "out.dxf").read_bytes(), before)
                else:
                    self.assertEqual(kinds(work / "out.dxf").count("CIRCLE"), circles)


class ScriptRunAgainTest(unittest.TestCase):
    def test_a_script_whose_save_under_another_name_fails_stops_there(self):
        """Run again, the script's SAVEAS meets what its first run wrote. It
        stops there: going on, its QSAVE would write the plan it opened, and
        what it wrote beside its drawing would land beside the plan; --save
        and --render write nothing either."""
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-again-"))
        self.addCleanup(shutil.rmtree, work)
        plan = work / "plan.dxf"
        self.assertEqual(run("line\n0,0\n10,0\n\n", save=str(plan), workdir=work).code, 0)
        script = "circle\n0,0\n5\nsaveas\nout.dxf\ncircle\n0,0\n7\nqsave\n"
        first = run(script, drawing=str(plan), save="final.dxf", render="final.png", workdir=work)
        self.assertEqual(first.code, 0, first.err)
        before = {name: (work / name).read_bytes() for name in ("plan.dxf", "out.dxf", "final.dxf", "final.png")}
        again = run(script, drawing=str(plan), save="final.dxf", render="final.png", workdir=work)
        self.assertEqual(again.code, 1, again.err)
        self.assertIn(f"cadhost: cannot save {work / 'out.dxf'}: the file exists and was not replaced; the script "
                      f"stops here (line 5), its drawing still {plan}\n", again.err)
        self.assertIn("cadhost: --save and --render write nothing: the script stopped\n", again.err)
        self.assertEqual(again.out.count("Command: circle"), 1, "nothing after the failed save ran")
        self.assertEqual({name: (work / name).read_bytes() for name in before}, before)


class ScriptSaveFailuresTest(unittest.TestCase):
    def read_only(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-save-"))
        self.addCleanup(shutil.rmtree, folder)
        self.make_plan(folder)
        (folder / "plan.dxf").chmod(0o444)
        return folder

    def full_disk(self):
        folder = small_tmpfs(self)
        self.make_plan(folder)
        fill(folder)
        return folder

    def make_plan(self, folder):
        made = run("line\n0,0\n10,0\n\n", save=str(folder / "plan.dxf"))
        self.assertEqual(made.code, 0, made.err)

    def test_a_failed_save_fails_the_script(self):
        cases = [
            # where the drawing is, the reason
            ("a read-only drawing", self.read_only, "file is read-only"),
            ("a full disk", self.full_disk, "cannot write (No space left on device)"),
        ]
        for what, place, reason in cases:
            with self.subTest(what):
                folder = place()
                plan = folder / "plan.dxf"
                before = plan.read_bytes()
                names = sorted(p.name for p in folder.iterdir())
                # QSAVE fails, then QUIT's question, answered 是, saves and fails again.
                result = run("line\n0,0\n10,10\n\nqsave\nquit\n[message 是否将改动保存到] press yes\n", drawing=str(plan))
                message = f"{plan}: {reason}"
                self.assertEqual(result.code, 1, result.err)
                self.assertEqual(result.err.count(f"cadhost: cannot save {message}\n"), 2, result.err)
                self.assertEqual(result.out.count(f"Cannot save {message}\n"), 2, result.out)
                self.assertEqual(plan.read_bytes(), before)
                self.assertEqual(sorted(p.name for p in folder.iterdir()), names, "no temporary, no note left")

    def test_kept_work_opened_on_a_full_disk_stays_kept_when_its_save_fails(self):
        """The work a session kept beside the drawing (NAME.sv$, marked by a
        session that has ended) is opened in its place; the disk is full, so
        QSAVE fails: the drawing and the kept work both stay as they were."""
        folder = small_tmpfs(self)
        self.make_plan(folder)
        plan = folder / "plan.dxf"
        scratch = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-kept-"))
        self.addCleanup(shutil.rmtree, scratch)
        changed = run("circle\n0,0\n5\n", drawing=str(plan), save=str(scratch / "changed.dxf"))
        self.assertEqual(changed.code, 0, changed.err)
        kept = folder / "plan.sv$"
        mark = f"999\ncadhost-kept {socket.gethostname()} {ended_pid()} 1 {plan}\n"
        kept.write_bytes(mark.encode("ascii") + (scratch / "changed.dxf").read_bytes())
        later = plan.stat().st_mtime + 60
        os.utime(kept, (later, later))
        fill(folder)
        before, kept_before = plan.read_bytes(), kept.read_bytes()
        result = run("[message kept-work] press yes\nqsave\n", drawing=str(plan))
        self.assertEqual(result.code, 1, result.err)
        self.assertIn(f"The work kept in {kept} is open as {plan}", result.out)
        self.assertIn(f"cadhost: cannot save {plan}: cannot write (No space left on device)\n", result.err)
        self.assertEqual(plan.read_bytes(), before)
        self.assertEqual(kept.read_bytes(), kept_before)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
