/*
 * Drives the line editor through pipes and through a pseudo terminal, and compares the lines it
 * returns and the text it writes. In the terminal tests keys wait in a queue, and the callback
 * handed to readLine types the next chunk only when the editor is about to wait with nothing
 * pending, so no second thread is needed. Keys typed while no line is being read are written
 * directly instead. The signal test runs in a forked child, because the handlers it installs stay
 * for the life of the process.
 */
#include "host/platform/LineEditor.h"

#include "host/platform/SessionSignals.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

using namespace cad;

namespace {

// Both ends of a pipe, closed at the end of the test.
struct Pipe {
    // -1 means not open: it stays so when pipe() fails, and the closing code skips it.
    int read = -1, write = -1;
    Pipe()
    {
        int fds[2];
        if (::pipe(fds) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
    ~Pipe()
    {
        closeWrite();
        if (read >= 0)
            ::close(read);
    }
    // The reader sees the end of the input only once this end is closed. Resetting to -1 lets the
    // destructor call this again without closing a descriptor number that may by then belong to
    // something else.
    void closeWrite()
    {
        if (write >= 0)
            ::close(write);
        write = -1;
    }
    void put(const std::string& bytes) const { ASSERT_EQ(::write(write, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    // The write end may still be open, so a blocking read would hang once the pipe is empty;
    // non-blocking, it returns -1 and ends the loop.
    std::string drain() const
    {
        ::fcntl(read, F_SETFL, O_NONBLOCK);
        std::string out;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(read, buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<size_t>(n));
        return out;
    }
};

// Stand in the key queue for a signal; person() compares the whole chunk with them and raises the
// signal instead of typing the text.
const std::string kSigint = "<SIGINT>", kSigterm = "<SIGTERM>";

// A pseudo terminal of 80 columns. A person types a chunk of keys whenever
// the editor waits for a key and none is left, so that every key arrives
// while the terminal is in the editor's hands, as when a person types.
struct PseudoTerminal {
    int master = -1, slave = -1;
    std::deque<std::string> keys;
    // A failure leaves slave at -1, which the tests check before they use the terminal. O_NOCTTY
    // keeps it from becoming the controlling terminal of the test process.
    PseudoTerminal()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return;
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        winsize size{24, 80, 0, 0};
        ::ioctl(slave, TIOCSWINSZ, &size);
    }
    ~PseudoTerminal()
    {
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
    }
    // Keys typed while the host works between two lines: the terminal is
    // the kernel's then, in its canonical mode; back once it took them.
    void typeBetweenLines(const std::string& chunk) const
    {
        // In canonical mode the slave becomes readable only after a line break or Ctrl+D, so a
        // chunk without either would fail the poll after ten seconds.
        ASSERT_EQ(::write(master, chunk.data(), chunk.size()), ssize_t(chunk.size()));
        pollfd taken{slave, POLLIN, 0};
        ASSERT_EQ(::poll(&taken, 1, 10000), 1);
    }
    // What the editor wrote on the terminal, up to a text written after it.
    std::string shownUntil(const std::string& end) const
    {
        // Written through the slave, the end text queues behind everything the editor wrote, so
        // finding it on the master means that nothing earlier is still to come. Should it not
        // arrive within ten seconds of silence, all that was read is returned.
        EXPECT_EQ(::write(slave, end.data(), end.size()), ssize_t(end.size()));
        std::string out;
        char buffer[4096];
        pollfd more{master, POLLIN, 0};
        while (out.find(end) == std::string::npos && ::poll(&more, 1, 10000) == 1) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            out.append(buffer, static_cast<size_t>(n));
        }
        return out.substr(0, out.find(end));
    }
    // The callback holds a pointer to this object and reads keys when called, so the terminal must
    // outlive it, while a test may refill keys between two lines.
    LineEditor::Wait person()
    {
        return [this](int fd) {
            pollfd pending{fd, POLLIN, 0};
            // A zero timeout only looks: while input is pending nothing more is typed, so a chunk
            // is not mixed with the one before it.
            if (::poll(&pending, 1, 0) == 1 || keys.empty())
                return;
            const std::string chunk = keys.front();
            keys.pop_front();
            // A signal the terminal would send for Ctrl+C, or another process.
            if (chunk == kSigint || chunk == kSigterm) {
                ::raise(chunk == kSigint ? SIGINT : SIGTERM);
                // Nothing was typed in this case, so the editor has to notice the signal itself,
                // without a key to wake it.
                return;
            }
            ASSERT_EQ(::write(master, chunk.data(), chunk.size()), ssize_t(chunk.size()));
        };
    }
};

// TERM as given (none for nullptr) while it lives, then as it was.
class TerminalType {
public:
    // The old value is copied, because the pointer from getenv may no longer hold once the
    // variable is changed.
    explicit TerminalType(const char* type)
    {
        if (const char* now = std::getenv("TERM"))
            before_ = now;
        set(type);
    }
    // An empty before_ means TERM was not set at all, so it is removed again rather than set to an
    // empty text.
    ~TerminalType() { set(before_ ? before_->c_str() : nullptr); }
    // A copy would restore TERM a second time, at the end of its own life.
    TerminalType(const TerminalType&) = delete;
    TerminalType& operator=(const TerminalType&) = delete;

private:
    static void set(const char* type)
    {
        if (type)
            ::setenv("TERM", type, 1);
        else
            ::unsetenv("TERM");
    }
    std::optional<std::string> before_;
};

} // namespace

TEST(LineEditorTest, InputThatIsNoTerminalIsReadLineByLineAfterThePrompt)
{
    Pipe in, out;
    LineEditor editor(in.read, out.write);
    EXPECT_FALSE(editor.isEditing());
    // Four lines for four reads: the first loses its CR along with the LF, the third is empty yet
    // still a line, and the last is ended by the closed pipe. The fifth read finds nothing and
    // gives nullopt.
    in.put("LINE\r\n中文 答案\n\nlast without a break");
    in.closeWrite();
    std::vector<int> waitedOn;
    const LineEditor::Wait wait = [&](int fd) { waitedOn.push_back(fd); };

    EXPECT_EQ(editor.readLine(L"Command: ", false, wait), L"LINE");
    EXPECT_EQ(editor.readLine(L"Shown already: ", true), L"中文 答案");
    EXPECT_EQ(editor.readLine(L"(ok)> "), L"");
    EXPECT_EQ(editor.readLine(L""), L"last without a break");
    EXPECT_EQ(editor.readLine(L"> "), std::nullopt);
    EXPECT_EQ(out.drain(), "Command: (ok)> > ") << "a prompt the output shows already is not written again";
    ASSERT_FALSE(waitedOn.empty());
    EXPECT_EQ(waitedOn.front(), in.read);
}

TEST(LineEditorTest, ATerminalEditsLinesAndRecallsAndSearchesTheSessionsHistory)
{
    PseudoTerminal tty;
    ASSERT_GE(tty.slave, 0);
    LineEditor editor(tty.slave, tty.slave);
    ASSERT_TRUE(editor.isEditing());
    const std::string left = "\x1b[D", up = "\x1b[A", ctrlR = "\x12", ctrlD = "\x04";
    // Left in "helo" puts the cursor before the o, so the l makes "hello". In the Chinese line it
    // has to step over one whole character, the space, which therefore ends up behind the second
    // letter.
    tty.keys = {"circle\n", "helo" + left + "l\n", up + up + "\n", "3,3\n", ctrlR + "hel\n", "圆 " + left + "形\n", ctrlD};
    const LineEditor::Wait person = tty.person();

    EXPECT_EQ(editor.readLine(L"Command: ", false, person), L"circle");
    EXPECT_EQ(editor.readLine(L"Command: ", false, person), L"hello") << "the cursor moved left, a letter went in";
    EXPECT_EQ(editor.readLine(L"Command: ", false, person), L"circle") << "two arrows up recall the line before the last";
    EXPECT_EQ(editor.readLine(L"Point: ", false, person), L"3,3");
    EXPECT_EQ(editor.readLine(L"Command: ", false, person), L"hello") << "Ctrl+R finds the latest line with the text";
    EXPECT_EQ(editor.readLine(L"名称: ", false, person), L"圆形 ");
    EXPECT_EQ(editor.readLine(L"Command: ", false, person), std::nullopt) << "Ctrl+D on an empty line ends the input";
}

// Each line read, a line typed ahead among them, is marked once where its
// typed text begins (OSC 133 B), after its prompt, where the terminal takes
// escape sequences; a pipe gets no mark (the first test's exact output).
TEST(LineEditorTest, EachLineReadIsMarkedAfterItsPromptWhereTheTerminalTakesEscapeSequences)
{
    const std::string mark = "\x1b]133;B\x07";
    const struct {
        const char* term;
        bool marked;
    } cases[] = {{"xterm", true}, {"dumb", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term ? c.term : "no TERM");
        // Declared before the terminal and the editor, so TERM is in place when they are made and
        // is restored only after they are gone.
        const TerminalType type(c.term);
        PseudoTerminal tty;
        ASSERT_GE(tty.slave, 0);
        LineEditor editor(tty.slave, tty.slave);
        ASSERT_TRUE(editor.isEditing());
        tty.keys = {"circle\n", "3,3\n"};
        const LineEditor::Wait person = tty.person();

        EXPECT_EQ(editor.readLine(L"Command: ", false, person), L"circle");
        EXPECT_EQ(editor.readLine(L"Center: ", false, person), L"3,3");
        // This line is already waiting when its prompt is drawn, and keys is empty, so the read
        // below is served from what the kernel took; it must be marked all the same.
        tty.typeBetweenLines("5\n");
        EXPECT_EQ(editor.readLine(L"Radius: ", false, person), L"5");
        const std::string shown = tty.shownUntil("<end>");
        if (!c.marked) {
            EXPECT_EQ(shown.find(mark), std::string::npos) << shown;
            continue;
        }
        // Moves past the mark just found, so that one mark cannot count for two prompts.
        size_t from = 0;
        for (const std::string prompt : {"Command: ", "Center: ", "Radius: "}) {
            const size_t drawn = shown.find(prompt, from);
            ASSERT_NE(drawn, std::string::npos) << prompt << " in " << shown;
            const size_t marked = shown.find(mark, from);
            ASSERT_NE(marked, std::string::npos) << prompt << " in " << shown;
            EXPECT_GT(marked, drawn) << prompt << "then its mark, none before it: " << shown;
            from = marked + mark.size();
        }
        EXPECT_EQ(shown.find(mark, from), std::string::npos) << "a mark for each line read, no more: " << shown;
    }
}

TEST(LineEditorTest, CtrlDTypedBetweenLinesEndsTheInputAndANulAtThePromptIsNoKey)
{
    PseudoTerminal tty;
    ASSERT_GE(tty.slave, 0);
    LineEditor editor(tty.slave, tty.slave);
    const LineEditor::Wait person = tty.person();
    // Built by count, since a literal "\0" would convert to an empty string.
    const std::string nul(1, '\0'), ctrlD = "\x04";

    tty.keys = {nul, "line\n"};
    EXPECT_EQ(editor.readLine(L"Command: ", false, person), L"line") << "the key after the NUL is no quoted one";
    tty.typeBetweenLines("0,0\n" + ctrlD);
    EXPECT_EQ(editor.readLine(L"Point: ", false, person), L"0,0") << "a line typed ahead is kept";
    // The queue is empty by now, so the end can only come from the Ctrl+D typed between the lines.
    EXPECT_EQ(editor.readLine(L"Command: ", false, person), std::nullopt) << "the Ctrl+D typed ahead ends the input";
    tty.keys = {nul, ctrlD};
    EXPECT_EQ(editor.readLine(L"Command: ", false, person), std::nullopt) << "Ctrl+D after a NUL at the prompt";
}

// A question drops what was typed ahead (a NUL, Ctrl+D, an Enter, a whole
// answer), saying whether a whole line was among it, and reads only what is
// typed after; a pipe has no keys of a person to drop.
TEST(LineEditorTest, WhatWasTypedAheadIsDroppedBeforeAQuestion)
{
    PseudoTerminal tty;
    ASSERT_GE(tty.slave, 0);
    LineEditor editor(tty.slave, tty.slave);
    const LineEditor::Wait person = tty.person();
    // Ctrl+D alone makes the terminal readable too but brings no line break, hence the one false.
    const struct {
        const char* name;
        std::string ahead;
        bool lineAmongThem;
    } cases[] = {
        {"a NUL and Enter", std::string(1, '\0') + "\n", true},
        {"Ctrl+D and Enter", "\x04\n", true},
        {"a whole answer", "yes\n", true},
        {"Ctrl+D alone", "\x04", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tty.typeBetweenLines(c.ahead);
        EXPECT_EQ(editor.dropTypedAhead(), c.lineAmongThem);
        // Queued only after the drop: had anything typed ahead survived, the read would return
        // that instead of "no".
        tty.keys = {"no\n"};
        EXPECT_EQ(editor.readLine(L"(yes/no)> ", false, person), L"no");
    }
    Pipe in, out;
    LineEditor plain(in.read, out.write);
    in.put("yes\n");
    EXPECT_FALSE(plain.dropTypedAhead());
    EXPECT_EQ(plain.readLine(L"> "), L"yes") << "a script's lines are kept";
}

TEST(LineEditorTest, EscapeIsAKeyOfItsOwnNotAPrefixOfTheNext)
{
    PseudoTerminal tty;
    ASSERT_GE(tty.slave, 0);
    LineEditor editor(tty.slave, tty.slave);
    const std::string escape = "\x1b", left = "\x1b[D";
    // Esc ends its chunk, and "redo" is typed only when the editor waits again, so an editor
    // joining the two would lose the r. In the last chunk Esc arrives together with the rest of
    // the arrow's sequence and has to be taken as one key.
    tty.keys = {"circ" + escape, "redo\n", "helo" + left + "l\n"};
    const LineEditor::Wait person = tty.person();
    const std::wstring escapeLine(1, LineEditor::kEscape);

    EXPECT_EQ(editor.readLine(L"Command: ", false, person), escapeLine) << "what was typed before is dropped";
    EXPECT_EQ(editor.readLine(L"Command: ", false, person), L"redo") << "the key after Esc is not eaten";
    EXPECT_EQ(editor.readLine(L"Command: ", false, person), L"hello") << "keys sending Esc sequences still work";
}

// In a process of its own, whose signal handlers stay the session's: the
// number of the first check that failed, 0 when all held.
TEST(LineEditorTest, WithTheSessionsSignalsCtrlCCancelsTheLineAndSigtermEndsTheInput)
{
    // The child leaves through _exit, so it runs neither the rest of the test program nor the exit
    // handlers it inherited.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PseudoTerminal tty;
        LineEditor editor(tty.slave, tty.slave);
        // Has to come before the first signal: with the default action SIGINT would kill the
        // child, and WIFEXITED below would be false.
        SessionSignals::install();
        const LineEditor::Wait person = tty.person();
        tty.keys = {"circ", kSigint, "line\n"};
        const bool interrupted = editor.readLine(L"Command: ", false, person) == std::wstring(1, LineEditor::kInterrupt);
        // Reads "line" and not "circline": what was typed before Ctrl+C is gone.
        const bool goesOn = editor.readLine(L"Command: ", false, person) == L"line";
        ::raise(SIGINT); // while the host was busy: no prompt's
        tty.keys = {"ok\n"};
        const bool busyDropped = editor.readLine(L"Point: ", false, person) == L"ok";
        tty.keys = {"par", kSigterm, "never read\n"};
        // The ending signal is asked for only after readLine has returned without a line, as the
        // signal is raised during that read.
        const bool ended = !editor.readLine(L"Command: ", false, person) && SessionSignals::endingSignal() == SIGTERM;
        // "never read" is still in the queue here, so a read that went on would return it.
        const bool staysEnded = !editor.readLine(L"Command: ", false, person);
        // The order matters: the exit status is a check's position counted from 1, and the message
        // at the end lists them in the same order.
        const bool checks[] = {interrupted, goesOn, busyDropped, ended, staysEnded};
        for (int i = 0; i < 5; ++i)
            if (!checks[i])
                ::_exit(i + 1);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the signals ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "check " << WEXITSTATUS(status)
                                      << ": Ctrl+C, the next line, Ctrl+C while busy, SIGTERM, after SIGTERM";
}

TEST(LineEditorTest, F1AsEachKindOfTerminalSendsItIsAKeyOfItsOwnAndKeepsWhatWasTyped)
{
    const std::wstring helpLine(1, LineEditor::kHelp);
    // xterm and its kin, rxvt and VT220, the Linux console.
    for (const std::string f1 : {"\x1bOP", "\x1b[11~", "\x1b[[A"}) {
        SCOPED_TRACE(f1.substr(1));
        PseudoTerminal tty;
        ASSERT_GE(tty.slave, 0);
        LineEditor editor(tty.slave, tty.slave);
        // "cir" is typed before F1 and "cle" in the next read, which returns both as "circle". The
        // last chunk is arrow up and Enter: it recalls that line, where a stored help line would
        // have come first.
        tty.keys = {f1, "cir" + f1, "cle\n", "\x1b[A\n"};
        const LineEditor::Wait person = tty.person();

        EXPECT_EQ(editor.readLine(L"Command: ", false, person), helpLine) << "F1 on an empty line";
        EXPECT_EQ(editor.readLine(L"Command: ", false, person), helpLine);
        EXPECT_EQ(editor.readLine(L"Command: ", false, person), L"circle") << "typed before F1, typed on after it";
        EXPECT_EQ(editor.readLine(L"Command: ", false, person), L"circle") << "F1 left nothing in the history";
    }
}
