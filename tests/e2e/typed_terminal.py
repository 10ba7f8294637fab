"""A program on a pseudo-terminal of its own, typed at as a person types:
a line goes once the program shows that it is ready for it, that is once it
printed something after the line typed before (the prompt that the next
line answers) while its line editor holds the terminal. Before that the
terminal is the kernel's: it would echo the line and keep it, take Ctrl+D
for itself and drop a Ctrl+C that no prompt waits for. What the program
prints is gathered as it comes, so that it never waits for the terminal to
be read."""

import os
import select
import termios
import threading
import time

# Keys that end what a line editor reads, as a line's Enter does: Esc,
# Ctrl+C, Ctrl+D, F1 (as xterm, rxvt and the Linux console send it).
LINE_ENDING_KEYS = (b"\x1b", b"\x03", b"\x04", b"\x1bOP", b"\x1b[11~", b"\x1b[[A")


def keys_of(keys):
    """The keys as bytes, one piece per line: each piece is typed once the
    program asks for it."""
    data = keys.encode("utf-8") if isinstance(keys, str) else keys
    pieces = data.split(b"\n")
    return [piece + b"\n" for piece in pieces[:-1]] + ([pieces[-1]] if pieces[-1] else [])


def ends_line(piece):
    return piece.endswith(b"\n") or any(piece.endswith(key) for key in LINE_ENDING_KEYS)


class Terminal:
    """The base of the terminals of the end-to-end tests. A subclass opens
    the pseudo-terminal and starts the program on its slave side, then calls
    attach(master, slave, host)."""

    def attach(self, master, slave, host):
        self.master, self._slave, self.host = master, slave, host
        self._seen = bytearray()
        self._cursor = 0
        # Where the output stood when the last line was typed; None before.
        self._line_typed_at = None
        self._changed = threading.Condition()
        self._stop_read, self._stop_write = os.pipe()
        self._gatherer = threading.Thread(target=self._gather, daemon=True)
        self._gatherer.start()

    def _gather(self):
        while True:
            ready, _, _ = select.select([self.master, self._stop_read], [], [])
            if self._stop_read in ready:
                return
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                chunk = b""
            with self._changed:
                self._seen += chunk
                self._changed.notify_all()
            if not chunk:
                return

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

    def _echoed(self):
        """Where the line typed last was echoed (its line end); None before."""
        if self._line_typed_at is None:
            return 0 if self._seen else None
        at = self._seen.find(b"\n", self._line_typed_at)
        return at if at >= 0 else None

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
                # A line editor may take the terminal without printing
                # anything more: its hold is looked at again now and then.
                self._changed.wait(min(left, 0.05))
            return True

    def _ready(self):
        """The program printed something after the echo of the line typed
        last (its prompt), and its line editor holds the terminal: that
        output came after the line editor gave the terminal back, so the
        hold is the next line's."""
        echoed = self._echoed()
        shown = echoed is not None and len(self._seen) > echoed + (0 if self._line_typed_at is None else 1)
        return shown and not termios.tcgetattr(self._slave)[3] & termios.ICANON

    def wait_until_asked(self, timeout=60):
        """Until the program asks for the next line; False when it ended."""
        return self._wait(self._ready, timeout, "the session never asked for the next line")

    def wait_for_echo(self, timeout=60):
        """Until the line typed last went in (its line end shows); False
        when the program ended."""
        return self._wait(lambda: self._echoed() is not None, timeout, "the line typed last never showed")

    def type(self, keys, timeout=60):
        """Types the keys a line at a time, each once the program asks for it."""
        for piece in keys_of(keys):
            if not self.wait_until_asked(timeout):
                raise AssertionError(f"the session ended before {piece!r}; it showed last:\n{self.last_shown()}")
            self.type_ahead(piece)

    def type_ahead(self, keys):
        """Types the keys at once, whatever the program is doing."""
        data = keys.encode("utf-8") if isinstance(keys, str) else keys
        with self._changed:
            typed_at = len(self._seen)
        os.write(self.master, data)
        if ends_line(data):
            self._line_typed_at = typed_at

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
