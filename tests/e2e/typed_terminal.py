"""A program on a pseudo-terminal of its own, typed at as a person types:
a line goes once the program reads for it. The host marks on its terminal
where each line it reads begins (the shell-integration prompt mark, OSC 133
B: docs/scripts.md, "The terminal"), after the prompt and while its line
editor holds the terminal. Each mark starts a read, which takes the oldest
line or key typed and not yet taken, or waits for one: counting both tells
for certain whether a read waits. Before a read begins the terminal is the
kernel's: it would echo the line and keep it, take Ctrl+D for itself, drop a
Ctrl+C that no prompt waits for, and a question would drop the line as
typed before it. What the program prints is gathered as it comes, so that
it never waits for the terminal to be read, and the marks are taken out of
it: no test sees them."""

import fcntl
import os
import pty
import select
import struct
import subprocess
import termios
import threading
import time

# Keys that end what a line editor reads, as a line's Enter does: Esc,
# Ctrl+C, Ctrl+D, F1 (as xterm, rxvt and the Linux console send it).
LINE_ENDING_KEYS = (b"\x1b", b"\x03", b"\x04", b"\x1bOP", b"\x1b[11~", b"\x1b[[A")
# What the host writes where a line it reads begins.
READ_MARK = b"\x1b]133;B\x07"
# The terminal the host is told it runs on: one whose lines are edited, so
# that it marks them (under TERM=dumb or no TERM it does not).
TERMINAL_TYPE = "xterm"
# How often a wait looks whether the program ended: the terminal stays open
# on this side, so its end shows nowhere else.
END_CHECK_SECONDS = 0.1


def keys_of(keys):
    """The keys as bytes, one piece per line: each piece is typed once the
    program asks for it."""
    data = keys.encode("utf-8") if isinstance(keys, str) else keys
    pieces = data.split(b"\n")
    return [piece + b"\n" for piece in pieces[:-1]] + ([pieces[-1]] if pieces[-1] else [])


def ends_line(piece):
    return piece.endswith(b"\n") or any(piece.endswith(key) for key in LINE_ENDING_KEYS)


def cut_mark_start(data):
    """How many bytes at the end of data begin a mark that the next read
    completes."""
    for size in range(len(READ_MARK) - 1, 0, -1):
        if data.endswith(READ_MARK[:size]):
            return size
    return 0


class Terminal:
    """The base of the terminals of the end-to-end tests: a subclass starts
    its program with start()."""

    def start(self, command, env=None, size=None, **popen):
        """Starts the command on a new pseudo-terminal (its standard input
        and output; stderr=subprocess.STDOUT puts its standard error there
        too), in env (this process's environment by default) with TERM
        naming a terminal that edits lines; size: (rows, columns)."""
        master, slave = pty.openpty()
        if size:
            fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", *size, 0, 0))
        environment = dict(os.environ if env is None else env, TERM=TERMINAL_TYPE)
        host = subprocess.Popen(command, stdin=slave, stdout=slave, env=environment, **popen)
        self._attach(master, slave, host)

    def _attach(self, master, slave, host):
        self.master, self._slave, self.host = master, slave, host
        self._seen = bytearray()
        self._cursor = 0
        # Lines and keys typed that no read took yet; whether a read began
        # that took nothing yet; where the output stood when the last of
        # them was typed (0 before any: the program's first line then).
        self._pending = 0
        self._open = False
        self._last_typed_at = 0
        self._changed = threading.Condition()
        self._stop_read, self._stop_write = os.pipe()
        self._gatherer = threading.Thread(target=self._gather, daemon=True)
        self._gatherer.start()

    def _gather(self):
        cut = b""
        while True:
            ready, _, _ = select.select([self.master, self._stop_read], [], [])
            if self._stop_read in ready:
                return
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                chunk = b""
            with self._changed:
                data = cut + chunk
                cut = data[len(data) - cut_mark_start(data):] if chunk else b""
                self._take_in(data[:len(data) - len(cut)])
                self._changed.notify_all()
            if not chunk:
                return

    def _take_in(self, data):
        """Output as it came, each mark counted where it stands."""
        shown, *after_marks = data.split(READ_MARK)
        self._seen += shown
        for shown in after_marks:
            if self._pending:
                self._pending -= 1
            else:
                self._open = True
            self._seen += shown

    def _typed(self, data):
        """Counts the lines and keys that end a read among data, before it
        is written: a read that takes them may be marked at once."""
        for piece in keys_of(data):
            if not ends_line(piece):
                continue
            self._last_typed_at = len(self._seen)
            if self._open:
                self._open = False
            else:
                self._pending += 1

    def shown(self):
        """Everything the program printed so far."""
        with self._changed:
            return bytes(self._seen).decode("utf-8", "replace")

    def last_shown(self, size=3000):
        return self.shown()[-size:]

    def read_until(self, text, timeout=60):
        """What the program printed since the last call, up to and including
        text, once it shows."""
        wanted = text.encode("utf-8")
        end = time.monotonic() + timeout
        with self._changed:
            while (at := self._seen.find(wanted, self._cursor)) < 0:
                left = end - time.monotonic()
                if left <= 0 or not self._gatherer.is_alive():
                    raise AssertionError(f"waited for {text!r}; the session showed last:\n{self.last_shown()}")
                self._changed.wait(min(left, 0.5))
            stop = at + len(wanted)
            out = bytes(self._seen[self._cursor:stop]).decode("utf-8", "replace")
            self._cursor = stop
            return out

    def _wait(self, condition, timeout, what):
        """Until condition() holds (True) or the program ended (False)."""
        end = time.monotonic() + timeout
        with self._changed:
            while not condition():
                if self.host.poll() is not None:
                    return False
                left = end - time.monotonic()
                if left <= 0:
                    raise AssertionError(f"{what}; the session showed last:\n{self.last_shown()}")
                self._changed.wait(min(left, END_CHECK_SECONDS))
            return True

    def wait_until_asked(self, timeout=60):
        """Until a read of the program waits for the next line; False when
        it ended."""
        return self._wait(lambda: self._open, timeout, "the session never asked for the next line")

    def wait_until_taken(self, timeout=60):
        """Until a read took every line typed and a line end shows after
        the last one (the line editor's as its read ends, or the kernel's
        echo of a line typed ahead): the program works on it, or asks
        already. False when it ended."""
        return self._wait(self._taken, timeout, "the session never read the lines typed")

    def _taken(self):
        return self._pending == 0 and self._seen.find(b"\n", self._last_typed_at) >= 0

    def type(self, keys, timeout=60):
        """Types the keys a line at a time, each once the program asks for it."""
        for piece in keys_of(keys):
            if not self.wait_until_asked(timeout):
                raise AssertionError(f"the session ended before {piece!r}; it showed last:\n{self.last_shown()}")
            self._check_read_for(piece)
            self.type_ahead(piece)

    def end_input(self, timeout=60):
        """Ctrl+D at each read until the program ends."""
        while self.wait_until_asked(timeout):
            self._check_read_for(b"\x04")
            self.type_ahead(b"\x04")

    def _check_read_for(self, piece):
        """A read waits: the terminal is in the line editor's hands, out of
        its canonical mode. Else the count of reads and lines is wrong, and a
        line typed now would go before the read meant for it."""
        if termios.tcgetattr(self._slave)[3] & termios.ICANON:
            raise AssertionError(f"the harness would type {piece!r} before the host reads for it: a read it "
                                 "counted as waiting is over (the terminal is in its canonical mode); a fault of "
                                 f"the test's typing, not of the drawings. The session showed last:\n"
                                 f"{self.last_shown()}")

    def type_ahead(self, keys):
        """Types the keys at once, whatever the program is doing: each line
        or key that ends a read goes to the next read that begins, or to
        the one waiting. (A question drops what was typed before it: keys
        typed ahead of one would stay counted.)"""
        data = keys.encode("utf-8") if isinstance(keys, str) else keys
        with self._changed:
            self._typed(data)
        os.write(self.master, data)

    def _stop(self):
        if self._gatherer.is_alive():
            os.write(self._stop_write, b"x")
            self._gatherer.join()

    def drain(self):
        """Once the program ended: everything it printed is gathered."""
        if self._slave is not None:
            os.close(self._slave)
            self._slave = None
        self._gatherer.join(timeout=30)

    def hang_up(self):
        """Closes the terminal's master side, as a terminal window closing."""
        self._stop()
        os.close(self.master)
        self.master = os.open("/dev/null", os.O_RDONLY)

    def close(self):
        if self.host.poll() is None:
            self.host.kill()
            self.host.wait()
        self._stop()
        for fd in (self._slave, self.master, self._stop_read, self._stop_write):
            if fd is not None:
                os.close(fd)
        self._slave = None
