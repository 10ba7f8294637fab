"""What is no file as a drawing: a named pipe (another user's, in a shared
folder) or a device is refused at once by SAVEAS, OPEN and the command line's
drawing, so no session waits for good on a pipe's other end or reads without
end; so are they as the workbook, the comma-separated file and the backup
that DingEImport, ImportTable and ImportDatabase are given through their
file dialogs, and a sparse file past the limit of its kind is refused
unread; numbers no drawing may hold are refused when read or typed, so
a drawing that opens saves to a file that opens again; and a signal that
comes while the host reads a large drawing keeps the other drawing's
changes."""

import os
import pathlib
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

from e2e_support import CADHOST, address_space_limit, large_drawing, own_libraries, own_path, read_dxf, run
from test_terminal_signals import KEPT, OwnTerminal, kinds, plan_with_a_line

NOBODY = 65534
RELEASE = pathlib.Path(CADHOST).parent
# The modules of the importers, in the order the staged module list loads them.
IMPORTERS = [RELEASE / f"{name}.so" for name in ("VrelCommonLib_x64", "VrelCommonDB_x64", "OstrelWeakCurrentDB_x64",
                                                 "OstrelWeakCurrentPlane_x64", "OstrelWeakCurrent_x64")]


def shared_folder(test):
    """A folder open to all with the sticky bit (as /tmp)."""
    root = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-special-"))
    test.addCleanup(shutil.rmtree, root)
    root.chmod(0o755)
    shared = root / "shared"
    shared.mkdir()
    shared.chmod(0o1777)
    return shared


def others_pipe(folder, name):
    """A named pipe nobody writes or reads; another user's where the test may
    hand it over."""
    pipe = folder / name
    os.mkfifo(pipe, 0o666)
    if os.geteuid() == 0:
        os.chown(pipe, NOBODY, NOBODY)
    return pipe


def others_sparse_file(path, head, size):
    """A file that starts with head and claims size bytes on no disk space;
    another user's where the test may hand it over."""
    with open(path, "wb") as file:
        file.write(head)
        file.truncate(size)
    if os.geteuid() == 0:
        os.chown(path, NOBODY, NOBODY)
    return path


def assert_sigterm_keeps_the_changes(test, term):
    """SIGTERM ends the host with the signal, the changed drawing (a line
    and a circle) is kept where its message says, and no lock note stays."""
    term.host.send_signal(signal.SIGTERM)
    test.assertEqual(term.host.wait(timeout=60), -signal.SIGTERM)
    kept = KEPT.search(term.stderr())
    test.assertIsNotNone(kept, term.stderr())
    test.assertEqual(kept.group(1), "ended by SIGTERM")
    test.assertEqual(kinds(kept.group(2)), ["CIRCLE", "LINE"])
    test.assertEqual(list(term.work.glob("*.dwl")), [], "the session's lock notes went with it")


class NoFileTest(unittest.TestCase):
    def test_pipes_and_devices_are_refused_at_once_and_the_session_goes_on(self):
        shared = shared_folder(self)
        pipe = others_pipe(shared, "plan.dxf")
        (shared / "zero.dxf").symlink_to("/dev/zero")
        # The script expects the refusals: otherwise the failed save would
        # stop it and fail the run, as every failed save of a script does.
        result = run(f"line\n0,0\n10,10\n\nsaveas\n[refused] {pipe}\nopen\n[refused] {pipe}\n"
                     f"open\n[refused] {shared / 'zero.dxf'}\ncircle\n0,0\n5\nsaveas\n{shared / 'kept.dxf'}\n",
                     workdir=shared.parent / "work")
        self.assertEqual(result.code, 0, result.err)
        self.assertIn(f"cadhost: refused as expected: cannot save {pipe}: it is a named pipe, not a regular file\n",
                      result.err)
        self.assertIn(f"cadhost: refused as expected: the drawing file {pipe} is a named pipe, not a file\n",
                      result.err)
        self.assertIn(f"Cannot save {pipe}: it is a named pipe, not a regular file\n", result.out)
        self.assertIn(f"the drawing file {pipe} is a named pipe, not a file\n", result.out)
        self.assertIn(f"the drawing file {shared / 'zero.dxf'} is a device, not a file\n", result.out)
        self.assertTrue(stat.S_ISFIFO(os.lstat(pipe).st_mode), "the pipe stays")
        self.assertEqual(kinds(shared / "kept.dxf"), ["CIRCLE", "LINE"], "the session went on with its drawing")
        self.assertEqual([p.name for p in shared.iterdir() if ".tmp" in p.name], [])

    def test_a_pipe_given_on_the_command_line_fails_the_run(self):
        shared = shared_folder(self)
        pipe = others_pipe(shared, "plan.dxf")
        result = run("", drawing=str(pipe), save="out.dxf", workdir=shared.parent / "work")
        self.assertEqual(result.code, 1)
        self.assertIn(f"cadhost: the drawing file {pipe} is a named pipe, not a file\n", result.err)
        self.assertFalse((shared.parent / "work" / "out.dxf").exists())

    def test_a_missing_drawing_says_why_and_fails_a_script_and_a_person_starts_empty(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-missing-"))
        self.addCleanup(shutil.rmtree, work)
        def said(folder):
            return f"cannot open the drawing file {folder / 'missing.dxf'}: No such file or directory"

        result = run("circle\n0,0\n5\n", drawing="missing.dxf", save="out.dxf", workdir=work)
        self.assertEqual(result.code, 1)
        self.assertIn(f"cadhost: {said(work)}\n", result.err)
        self.assertFalse((work / "out.dxf").exists())
        with OwnTerminal("cadhost-tty-missing-", "missing.dxf") as term:
            term.read_until(said(term.work))
            term.read_until("Command: ")
            term.type(f"circle\n0,0\n5\nsaveas\n{term.work / 'new.dxf'}\nquit\n")
            self.assertEqual(term.host.wait(timeout=60), 0)
            self.assertEqual(kinds(term.work / "new.dxf"), ["CIRCLE"])
            self.assertFalse((term.work / "missing.dxf").exists())

    def test_open_of_a_pipe_on_the_terminal_keeps_the_session_and_its_signals(self):
        """Before, OPEN waited in open() for good and SIGTERM did nothing."""
        with plan_with_a_line("cadhost-tty-pipe-") as term:
            pipe = others_pipe(term.work, "other.dxf")
            term.type(f"open\n{pipe}\n")
            term.read_until("is a named pipe, not a file")
            assert_sigterm_keeps_the_changes(self, term)


class NamedScriptTest(unittest.TestCase):
    """The script named on the command line is read as named: a pipe (the
    standard input, a process substitution, a named pipe another program
    writes) to its end, /dev/null as a script without lines."""

    def test_the_script_named_is_read_whatever_it_is(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-script-"))
        self.addCleanup(shutil.rmtree, work)
        host = own_path(CADHOST)
        circle = "circle\n0,0\n5\n"
        (work / "acad.rx").write_text("", encoding="utf-8")
        os.mkfifo(work / "script.pipe")
        cases = [
            # what, the command before --save, the standard input, the drawing saved, its entities
            ("/dev/null", f"exec {host} --script /dev/null", "", "null.dxf", []),
            ("/dev/stdin", f"exec {host} --script /dev/stdin", circle, "stdin.dxf", ["CIRCLE"]),
            ("a process substitution", f"exec {host} --script <(printf '{circle}')", "", "substituted.dxf", ["CIRCLE"]),
            ("a named pipe another program writes", f"printf '{circle}' > script.pipe & exec {host} --script script.pipe",
             "", "piped.dxf", ["CIRCLE"]),
        ]
        for what, command, stdin, saved, entities in cases:
            with self.subTest(what):
                done = subprocess.run(["bash", "-c", f"{command} --save {saved}"], cwd=work, input=stdin.encode(),
                                      capture_output=True, timeout=300, env=own_libraries(None))
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assertEqual(kinds(work / saved), entities)

    def test_a_folder_is_no_script(self):
        done = run(None, extra_args=["--script", "/tmp"], stdin="")
        self.assertEqual(done.code, 1)
        self.assertIn("cadhost: cannot read the script /tmp: it is a folder\n", done.err)


def refusal(path, kind):
    return f"Cannot read {path}: it is {kind}, not a regular file\n"


@unittest.skipUnless(all(m.exists() for m in IMPORTERS), "the modules are not staged in the release folder")
class ImportersTest(unittest.TestCase):
    def test_what_the_importers_file_dialogs_give_is_read_only_when_it_is_a_regular_file(self):
        """Before, each run waited in open() for good (SIGTERM restarted the
        wait), and ImportTable read a link to /dev/zero into gigabytes."""
        shared = shared_folder(self)
        (shared / "zero.csv").symlink_to("/dev/zero")
        cases = [
            # command, the answers before and after the file, the name, what is there, what the run says
            ("DingEImport", "[message] press ok\n", "[refused] [message] press ok\n", "norms.xls", "a named pipe",
             "ui: message box: Unknown error 0x800A03EC"),
            ("ImportTable", "", "", "table.csv", "a named pipe", "提取到的有效行数为0."),
            ("ImportDatabase", "", "", "backup.bak", "a named pipe", "选择的bak文件不是本软件的数据库备份文件."),
            ("ImportTable", "", "", "zero.csv", "a device", "提取到的有效行数为0."),
        ]
        script = ""
        for command, before, after, name, kind, _ in cases:
            if kind == "a named pipe":
                others_pipe(shared, name)
            script += f"{command}\n{before}[refused] [file] {shared / name}\n{after}"
        work = shared.parent / "work"
        result = run(script + f"circle\n0,0\n5\nsaveas\n{work / 'kept.dxf'}\n", modules=IMPORTERS, workdir=work)
        # Each refusal is expected where the file is named; unmarked, it fails the run.
        self.assertEqual(result.code, 0, result.err[-3000:])
        for command, _, _, name, kind, said in cases:
            with self.subTest(command=command, name=name):
                self.assertEqual(result.out.count(refusal(shared / name, kind)), 1, result.out)
                self.assertIn(said, result.out + result.err)
        self.assertEqual(kinds(work / "kept.dxf"), ["CIRCLE"], "the session went on")
        self.assertTrue(all(stat.S_ISFIFO(os.lstat(shared / c[3]).st_mode) for c in cases if c[4] == "a named pipe"))

    def test_another_users_sparse_file_past_its_limit_is_refused_unread(self):
        """A sparse file claims 4 GiB on no disk space. Before, ImportTable
        held about five bytes a byte of it and the session was killed for
        memory with its changes; the workbook was read whole for its check.
        Each is refused before it is read, naming the file and the limit,
        in a session whose address space stays within 3 GiB."""
        shared = shared_folder(self)
        cases = [
            # command, the answers before and after the file, the name, its first bytes, its limit, what the run says
            ("ImportTable", "", "", "table.csv", b"a,b,c\r\n", "32 MiB", "提取到的有效行数为0."),
            ("DingEImport", "[message] press ok\n", "[refused] [message] press ok\n", "norms.xls", b"\xD0\xCF\x11\xE0",
             "128 MiB", "ui: message box"),
        ]
        script = ""
        for command, before, after, name, head, _, _ in cases:
            others_sparse_file(shared / name, head, 4 << 30)
            script += f"{command}\n{before}[refused] [file] {shared / name}\n{after}"
        work = shared.parent / "work"
        with address_space_limit(3 << 30):
            result = run(script + f"circle\n0,0\n5\nsaveas\n{work / 'kept.dxf'}\n", modules=IMPORTERS, workdir=work)
        self.assertEqual(result.code, 0, result.err[-3000:])
        for command, _, _, name, _, limit, said in cases:
            with self.subTest(command=command):
                self.assertEqual(result.out.count(f"Cannot read {shared / name}: it holds 4294967296 bytes, more "
                                                  f"than the {limit} such a file may hold\n"), 1, result.out)
                self.assertIn(said, result.out + result.err)
                self.assertEqual(os.stat(shared / name).st_size, 4 << 30, "the file stays as it was")
        self.assertEqual(kinds(work / "kept.dxf"), ["CIRCLE"], "the session went on")

    def test_a_pipe_given_to_an_importer_on_the_terminal_leaves_the_session_its_signals(self):
        def with_modules(work):
            (work / "acad.rx").write_text("".join(own_path(m) + "\n" for m in IMPORTERS), encoding="utf-8")

        with plan_with_a_line("cadhost-tty-import-", prepare=with_modules) as term:
            pipe = others_pipe(term.work, "table.csv")
            term.type(f"ImportTable\n{pipe}\n")
            term.read_until("is a named pipe, not a regular file")
            assert_sigterm_keeps_the_changes(self, term)


class SignalWhileReadingTest(unittest.TestCase):
    def test_sigterm_while_a_large_drawing_opens_keeps_the_changed_one(self):
        """The signal is taken between the records read, not at a prompt
        that comes only once the drawing is read."""
        with plan_with_a_line("cadhost-tty-large-") as term:
            large = term.work / "large.dxf"
            large_drawing(large, 400000)
            term.type(f"open\n{large}\n")
            term.read_until("large.dxf")
            assert_sigterm_keeps_the_changes(self, term)
            self.assertEqual(kinds(term.work / "plan.dxf"), ["LINE"])


def sample_plan_with_text_height(work, height):
    """A small plan with one text of the given height (group 40)."""
    path = work / "plan.dxf"
    path.write_text("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n0\n"
                    f"0\nTEXT\n8\n0\n10\n5\n20\n5\n40\n{height}\n1\nAXIS\n0\nENDSEC\n0\nEOF\n", encoding="ascii")
    return path


class NumbersTest(unittest.TestCase):
    def test_a_text_1e308_high_is_refused_with_its_line(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-numbers-"))
        self.addCleanup(shutil.rmtree, work)
        plan = sample_plan_with_text_height(work, "1e308")
        line = plan.read_text(encoding="ascii").split("\n").index("40") + 1
        result = run("", drawing=str(plan), save="a.dxf", workdir=work)
        self.assertEqual(result.code, 1)
        self.assertIn(f"line {line}: group 40 holds 1e308, beyond the largest number a drawing holds (1e100)",
                      result.out)
        self.assertFalse((work / "a.dxf").exists())

    def test_what_opens_and_is_zoomed_saves_to_a_file_that_opens_again(self):
        """A text as high as a drawing may hold, the view zoomed to it, and a
        height typed past the bound: every file saved opens again."""
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-numbers-"))
        self.addCleanup(shutil.rmtree, work)
        plan = sample_plan_with_text_height(work, "1e99")
        result = run("zoom\ne\ntext\n0,0\n[refused] 1e200\n1e99\n0\nsecond\nqsave\n", drawing=str(plan), workdir=work)
        self.assertEqual(result.code, 0, result.err)
        again = run("zoom\ne\n", drawing=str(plan), save="again.dxf", workdir=work)
        self.assertEqual(again.code, 0, again.out + again.err)
        texts = sorted(e.dxf.height for e in read_dxf(work / "again.dxf").modelspace() if e.dxftype() == "TEXT")
        self.assertEqual(texts, [1e99, 1e99])


@unittest.skipUnless(os.geteuid() == 0 and os.path.exists("/usr/bin/setpriv"), "needs root and setpriv")
class SecondUserReadsNothingTest(unittest.TestCase):
    def test_the_drawing_never_reaches_the_reader_of_another_users_pipe(self):
        """The other user (uid 65534) waits at its pipe's other end: before,
        the whole drawing went to them. It reaches the shared folder only
        through a descriptor the test hands it."""
        shared = shared_folder(self)
        pipe = others_pipe(shared, "plan.dxf")
        folder = os.open(shared, os.O_RDONLY | os.O_DIRECTORY)
        self.addCleanup(os.close, folder)
        reader = subprocess.Popen(["/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                   "/usr/bin/timeout", "60", "/usr/bin/python3", "-c",
                                   "import os, sys\n"
                                   f"pipe = os.open('plan.dxf', os.O_RDONLY, dir_fd={folder})\n"
                                   "sys.stdout.buffer.write(os.read(pipe, 1 << 20))\n"],
                                  pass_fds=(folder,), cwd="/", stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.addCleanup(reader.kill)
        result = run(f"line\n0,0\n10,10\n\nsaveas\n{pipe}\n", workdir=shared.parent / "work")
        self.assertIn("it is a named pipe, not a regular file", result.out)
        # The reader gets the end of the pipe once a writer comes and goes;
        # only this one comes, as soon as the reader waits (opened without
        # waiting, so a reader that failed leaves no test waiting).
        for _ in range(3000):
            self.assertIsNone(reader.poll(), "the reader ended before a writer came")
            try:
                os.close(os.open(pipe, os.O_WRONLY | os.O_NONBLOCK))
                break
            except OSError:
                time.sleep(0.01)
        self.assertEqual(reader.communicate(timeout=30)[0], b"")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
