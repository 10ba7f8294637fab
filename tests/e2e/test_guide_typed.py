"""The designer's guide typed at the terminal: the lines of each step of
docs/guide.md (a sample step: its whole sample), typed one by one into
cadhost on a pseudo-terminal as a person types them, give the drawing and
the files the step's script gives. Two copies of the application folder go
through the page side by side (its shell lines run in both), one whose
steps run as scripts, one whose steps are typed; each step's
saved drawing, with every file the step names but the PDF, must be the same
in both, and the typed run must refuse no line. Each line is typed once the
host asks for it; one step's lines go ahead, each as soon as the host took
the one before, and its Ctrl+D while the host still works on its last line:
what is typed ahead must do what it does typed at its prompt. Then both go
through the page once more, in the same folders: each step meets the files
it wrote the first time and answers for them as its script does."""

import pathlib
import shutil
import subprocess
import tempfile
import time
import unittest

from e2e_support import SOURCE_DIR, copy_app
from test_guide import STAGED, blocks
from typed_terminal import Terminal

# What the host says of a line it could not take.
REFUSALS = ("Unknown command", "ui: error", "nothing is waiting for", "not an answer here", "*Invalid")
# Header variables that tell when the drawing was written.
CLOCK_VARIABLES = {"$TDCREATE", "$TDUCREATE", "$TDUPDATE", "$TDUUPDATE", "$TDINDWG", "$TDUSRTIMER"}
# How long the host may take over one line on a busy machine.
TIMEOUT = 300
# The step typed ahead (its picture names it): the host works while its
# lines come.
TYPED_AHEAD = "guide-links.png"


class TypingTerminal(Terminal):
    """cadhost on a pseudo-terminal of its own, in a release folder, with
    arguments, standard error going to a file."""

    def __init__(self, release, args, errors):
        self._errors = open(errors, "wb")
        self.start([str(release / "cadhost"), *args], size=(50, 200), cwd=release, stderr=self._errors)

    def type_lines(self, lines):
        """Each line once the host asks for it."""
        for line in lines:
            self.type(line + "\n", timeout=TIMEOUT)

    def type_lines_ahead(self, lines):
        """Each line as soon as the host took the one before, as a person
        who types on while the host works: the line waits in the terminal
        until the host reads again."""
        for line in lines:
            self.wait_until_taken(TIMEOUT)
            self.type_ahead(line + "\n")

    def finish(self, ahead=False):
        """Ctrl+D until the session ends: the end of input takes the
        defaults of what still asks (a box the script leaves to its
        default), then ends the session at the command prompt. Typed
        ahead, the first Ctrl+D goes while the host still works on the last
        line. What the session printed."""
        if ahead:
            self.wait_until_taken(TIMEOUT)
            self.type_ahead(b"\x04")
        self.end_input(TIMEOUT)
        try:
            self.host.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise AssertionError("the session did not end at the end of its input; it showed last:\n"
                                 + self.last_shown()) from None
        self.drain()
        self._errors.close()
        return self.shown()


def comparable(drawing):
    """The drawing file's lines without the times of its writing."""
    lines = pathlib.Path(drawing).read_bytes().decode("gbk", "replace").splitlines()
    kept = []
    skip = 0
    for i, line in enumerate(lines):
        if skip:
            skip -= 1
            continue
        if line.strip() in CLOCK_VARIABLES and i > 0 and lines[i - 1].strip() == "9":
            kept.pop()
            skip = 2
            continue
        kept.append(line)
    return kept


def written(path, started):
    """Whether the file is there, written since the moment started."""
    return path.is_file() and path.stat().st_mtime >= started - 1


def step_lines(named, script):
    """The lines the step types: its sample's, or the block's as it stands."""
    if "sample" in named:
        script = (SOURCE_DIR / "samples" / named["sample"]).read_text(encoding="utf-8")
    return script.rstrip("\n").split("\n")


@unittest.skipUnless(STAGED, "the application folder is not staged")
class GuideTypedTest(unittest.TestCase):
    def test_each_step_typed_gives_what_its_script_gives(self):
        scratch = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-guide-typed-"))
        apps = {way: copy_app(f"cadhost-guide-{way}-") for way in ("scripted", "typed")}
        for app in apps.values():
            (app / "Output").mkdir(exist_ok=True)
        try:
            for again in (False, True):
                for line, kind, options, script in blocks():
                    named = dict(options)
                    with self.subTest(f"guide.md:{line}" + (", again" if again else "")):
                        if kind == "shell":
                            for app in apps.values():
                                subprocess.run(["sh", "-e", "-c", script], cwd=app / "Sys18", check=True,
                                               timeout=60)
                        else:
                            self.check_step(line, named, options, step_lines(named, script), apps, scratch, again)
        finally:
            for app in apps.values():
                shutil.rmtree(app.parent, ignore_errors=True)
            shutil.rmtree(scratch, ignore_errors=True)

    def check_step(self, line, named, options, lines, apps, scratch, again):
        # The drawing the step saves, else the one it ends with (written at
        # the session's end, a file of each pass).
        saved = named.get("save", f"../step-{line}{'-again' if again else ''}.dxf")
        args = [] if "save" in named else ["--save", saved]
        files = [value for key, value in options if key == "file" and not value.endswith(".pdf")]
        made = {}
        for way, app in apps.items():
            release = app / "Sys18"
            # What a step must leave is made by that step (its drawing it
            # opens first, to save it again); again, it meets what it made.
            for name in files if not again else ():
                (release / name).unlink(missing_ok=True)
            started = time.time()
            if way == "scripted":
                (release / "step.scr").write_text("\n".join(lines) + "\n", encoding="utf-8")
                completed = subprocess.run([str(release / "cadhost"), "--script", "step.scr", *args],
                                           cwd=release, capture_output=True, timeout=600)
                self.assertEqual(completed.returncode, 0, completed.stderr.decode("utf-8", "replace"))
            else:
                errors = scratch / f"{line}{'-again' if again else ''}.err"
                ahead = named.get("picture") == TYPED_AHEAD
                terminal = TypingTerminal(release, args, errors)
                try:
                    if ahead:
                        terminal.type_lines_ahead(lines)
                    else:
                        terminal.type_lines(lines)
                    shown = terminal.finish(ahead)
                finally:
                    terminal.close()
                said = shown + errors.read_text(encoding="utf-8", errors="replace")
                self.assertEqual(terminal.host.returncode, 0, said[-3000:])
                refused = [text for text in said.splitlines() if any(word in text for word in REFUSALS)]
                self.assertEqual(refused, [], said[-3000:])
            made[way] = {name: (release / name).read_bytes() if written(release / name, started) else None
                         for name in files}
            self.assertTrue(written(release / saved, started), f"{way}: {saved} not saved")
            made[way]["drawing"] = comparable(release / saved)
        for name in made["scripted"]:
            self.assertEqual(made["typed"][name], made["scripted"][name], name)


if __name__ == "__main__":
    unittest.main()
