#include "host/platform/LineEditor.h"

#include "host/platform/CodePage.h"
#include "host/platform/SessionSignals.h"

#include <histedit.h>
#include <locale.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace cad {

namespace {

constexpr int kLineHistorySize = 500;
constexpr wchar_t kReplacementCharacter = 0xFFFD;
// A terminal sends the sequence of a key (an arrow: Esc [ A) in one go; an
// Esc followed by nothing for this long is the Esc key itself.
constexpr int kEscapeSequenceWaitMs = 50;
// The end-of-file key where the terminal names none.
constexpr wchar_t kControlD = 0x04;
// What F1 sends (LineEditor::kHelp).
constexpr const wchar_t* kHelpKeySequences[] = {L"\033OP", L"\033[11~", L"\033[[A"};
// The shell-integration mark of where the typed input begins, after the
// prompt (OSC 133 B); terminals that do not know it end it at the BEL and
// show nothing.
constexpr const char* kInputStartMark = "\033]133;B\007";

// libedit measures and writes characters through the C library's multibyte
// functions, which follow the locale; the host keeps the "C" locale for its
// numbers, so the terminal's UTF-8 is chosen for this thread only while a
// line is edited.
locale_t lineEditorLocale()
{
    static const locale_t utf8 = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (const locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr)))
                return l;
        return static_cast<locale_t>(nullptr);
    }();
    return utf8;
}

class LineEditorLocaleScope {
public:
    LineEditorLocaleScope() : previous_(lineEditorLocale() ? uselocale(lineEditorLocale()) : nullptr) {}
    ~LineEditorLocaleScope()
    {
        if (previous_)
            uselocale(previous_);
    }
    LineEditorLocaleScope(const LineEditorLocaleScope&) = delete;
    LineEditorLocaleScope& operator=(const LineEditorLocaleScope&) = delete;

private:
    locale_t previous_;
};

// Continuation bytes that follow a UTF-8 lead byte; -1 for a byte that
// cannot start a character.
int utf8ContinuationCount(unsigned char lead)
{
    if (lead < 0x80)
        return 0;
    if ((lead & 0xE0) == 0xC0)
        return 1;
    if ((lead & 0xF0) == 0xE0)
        return 2;
    if ((lead & 0xF8) == 0xF0)
        return 3;
    return -1;
}

// A stream of its own on a copy of the descriptor, which libedit asks for
// beside the descriptor; closing it leaves the caller's descriptor open.
std::FILE* lineEditorStream(int fd, const char* mode)
{
    const int copy = ::dup(fd);
    if (copy < 0)
        return nullptr;
    std::FILE* stream = ::fdopen(copy, mode);
    if (!stream)
        ::close(copy);
    return stream;
}

// Whether TERM names a terminal that takes escape sequences: "dumb" (an
// Emacs shell buffer) or none shows them as text, as libedit assumes too.
bool takesEscapeSequences()
{
    const char* term = std::getenv("TERM");
    return term && *term && std::strcmp(term, "dumb") != 0;
}

// Until the descriptor has input, or a signal of the session came.
void pollUntilReadable(int fd)
{
    pollfd p[2] = {{fd, POLLIN, 0}, {SessionSignals::descriptor(), POLLIN, 0}};
    ::poll(p, p[1].fd >= 0 ? 2 : 1, -1);
}

} // namespace

LineEditor::LineEditor(int in, int out) : in_(in), out_(out)
{
    if (!isatty(in) || !isatty(out))
        return;
    // Read before the line editor changes the terminal's modes.
    termios modes{};
    if (tcgetattr(in, &modes) == 0 && modes.c_cc[VEOF] != _POSIX_VDISABLE)
        endOfFileKey_ = modes.c_cc[VEOF];
    else
        endOfFileKey_ = kControlD;
    inStream_ = lineEditorStream(in, "r");
    outStream_ = lineEditorStream(out, "w");
    if (!inStream_ || !outStream_)
        return;
    LineEditorLocaleScope utf8;
    edit_ = el_init_fd("cadhost", inStream_, outStream_, outStream_, in, out, out);
    if (!edit_)
        return;
    history_ = history_winit();
    HistEventW event;
    history_w(history_, &event, H_SETSIZE, kLineHistorySize);
    history_w(history_, &event, H_SETUNIQUE, 1);
    marksInputStart_ = takesEscapeSequences();
    el_wset(edit_, EL_CLIENTDATA, this);
    el_wset(edit_, EL_EDITOR, L"emacs");
    el_wset(edit_, EL_HIST, history_w, history_);
    el_wset(edit_, EL_PROMPT, &LineEditor::promptOf);
    el_wset(edit_, EL_GETCFN, &LineEditor::readCharacter);
    el_wset(edit_, EL_SIGNAL, 1);
    el_wset(edit_, EL_BIND, L"^R", L"em-inc-search-prev", nullptr);
    el_wset(edit_, EL_ADDFN, L"cad-help", L"Help on what is asked", &LineEditor::helpKey);
    for (const wchar_t* sequence : kHelpKeySequences)
        el_wset(edit_, EL_BIND, sequence, L"cad-help", nullptr);
}

LineEditor::~LineEditor()
{
    if (edit_)
        el_end(edit_);
    if (history_)
        history_wend(history_);
    if (inStream_)
        std::fclose(inStream_);
    if (outStream_)
        std::fclose(outStream_);
}

LineEditor& LineEditor::standard()
{
    static LineEditor editor(STDIN_FILENO, STDOUT_FILENO);
    return editor;
}

std::optional<std::wstring> LineEditor::readLine(const std::wstring& prompt, bool promptShown, const Wait& wait)
{
    wait_ = wait;
    prompt_ = prompt;
    stop_ = Stop::none;
    // Ctrl+C pressed while the host was busy belongs to no prompt.
    SessionSignals::takeInterrupt();
    std::optional<std::wstring> line = edit_ ? readEdited(promptShown) : readPlain(prompt, promptShown);
    wait_ = nullptr;
    if (line && !line->empty() && line->back() == L'\r')
        line->pop_back();
    return line;
}

std::optional<std::wstring> LineEditor::readEdited(bool promptShown)
{
    // What stdio still holds must reach the terminal before libedit draws.
    std::fflush(stdout);
    if (promptShown)
        write("\r");
    LineEditorLocaleScope utf8;
    // Without the session's signals, libedit's own handlers put the
    // terminal back before Ctrl+C or SIGTERM end the process; with them
    // nothing ends it, and libedit's handlers would send each signal to the
    // whole process group again.
    el_wset(edit_, EL_SIGNAL, SessionSignals::descriptor() < 0 ? 1 : 0);
    el_resize(edit_);
    if (!typedBeforeHelp_.empty())
        el_wpush(edit_, std::exchange(typedBeforeHelp_, {}).c_str());
    typedBefore_.reset();
    int count = 0;
    const wchar_t* typed = el_wgets(edit_, &count);
    if (stop_ == Stop::help) {
        typedBeforeHelp_.assign(typed ? typed : L"", typed && count > 0 ? static_cast<size_t>(count) : 0);
        write("\n");
        return std::wstring(1, kHelp);
    }
    if (stop_ == Stop::escape || stop_ == Stop::interrupt || stop_ == Stop::ending) {
        write("\n");
        return stoppedLine();
    }
    if (!typed || count <= 0) {
        write("\n");
        return std::nullopt;
    }
    std::wstring line(typed, static_cast<size_t>(count));
    if (!line.empty() && line.back() == L'\n')
        line.pop_back();
    if (line.find_first_not_of(L" \t") != std::wstring::npos) {
        HistEventW event;
        history_w(history_, &event, H_ENTER, line.c_str());
    }
    return line;
}

std::optional<std::wstring> LineEditor::readPlain(const std::wstring& prompt, bool promptShown)
{
    if (!promptShown && !prompt.empty())
        write(toUtf8(prompt));
    std::string bytes;
    unsigned char byte = 0;
    bool any = false;
    while (readByte(byte)) {
        any = true;
        if (byte == '\n')
            return fromUtf8(bytes);
        bytes += static_cast<char>(byte);
    }
    if (stop_ != Stop::endOfInput)
        return stoppedLine();
    if (!any)
        return std::nullopt;
    return fromUtf8(bytes);
}

std::optional<std::wstring> LineEditor::stoppedLine()
{
    switch (stop_) {
    case Stop::escape: return std::wstring(1, kEscape);
    case Stop::interrupt: return std::wstring(1, kInterrupt);
    default: return std::nullopt;
    }
}

bool LineEditor::stoppedBySignal()
{
    // All at once: a SIGTERM whose wake-up went with the taking of a Ctrl+C
    // would otherwise wait for the next key.
    const SessionSignals::Noted noted = SessionSignals::takeNoted();
    if (noted.ending != 0) {
        stop_ = Stop::ending;
        return true;
    }
    if (noted.interrupted) {
        stop_ = Stop::interrupt;
        return true;
    }
    if (noted.terminalChanged && edit_) {
        // Back from a stop the terminal may be as the shell left it.
        el_wset(edit_, EL_PREP_TERM, 0);
        el_wset(edit_, EL_PREP_TERM, 1);
        el_resize(edit_);
        el_wset(edit_, EL_REFRESH);
    }
    return false;
}

bool LineEditor::isEscapeAlone() const
{
    pollfd more{in_, POLLIN, 0};
    return ::poll(&more, 1, kEscapeSequenceWaitMs) == 0;
}

bool LineEditor::readByte(unsigned char& byte)
{
    countTypedBefore();
    for (;;) {
        if (stoppedBySignal())
            return false;
        if (wait_)
            wait_(in_);
        else
            pollUntilReadable(in_);
        if (stoppedBySignal())
            return false;
        // Woken by a signal already taken: wait again.
        pollfd ready{in_, POLLIN, 0};
        if (::poll(&ready, 1, 0) <= 0)
            continue;
        const ssize_t n = ::read(in_, &byte, 1);
        if (n == 1)
            return true;
        if (n == 0 || errno != EINTR) {
            stop_ = Stop::endOfInput;
            return false;
        }
    }
}

bool LineEditor::dropTypedAhead()
{
    if (!::isatty(in_))
        return false;
    // Between lines the terminal is in its canonical mode: whole lines count.
    int held = 0;
    const bool any = ::ioctl(in_, FIONREAD, &held) == 0 && held > 0;
    ::tcflush(in_, TCIFLUSH);
    typedBeforeHelp_.clear();
    return any;
}

void LineEditor::write(const std::string& bytes) const
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(out_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

void LineEditor::countTypedBefore()
{
    if (typedBefore_ || !edit_)
        return;
    // The line editor holds the terminal now: the count is of every byte,
    // the kernel's end-of-file marks included.
    int held = 0;
    typedBefore_ = ::ioctl(in_, FIONREAD, &held) == 0 ? held : 0;
    if (marksInputStart_) {
        // After the prompt, which libedit may still hold, and after the
        // count: a key typed once the mark shows is typed at the prompt.
        std::fflush(outStream_);
        write(kInputStartMark);
    }
}

bool LineEditor::wasTypedBefore()
{
    if (!typedBefore_ || *typedBefore_ == 0)
        return false;
    --*typedBefore_;
    return true;
}

int LineEditor::readCharacter(editline* edit, wchar_t* character)
{
    LineEditor* self = nullptr;
    el_wget(edit, EL_CLIENTDATA, &self);
    unsigned char lead = 0;
    for (;;) {
        if (!self || !self->readByte(lead))
            return 0;
        const bool typedBefore = self->wasTypedBefore();
        if (lead != 0)
            break;
        // libedit would take a NUL as its quoted-insert key.
        if (typedBefore) {
            *character = self->endOfFileKey_;
            return 1;
        }
    }
    if (lead == kEscape && self->isEscapeAlone()) {
        self->stop_ = Stop::escape;
        return 0;
    }
    const int more = utf8ContinuationCount(lead);
    std::string bytes(1, static_cast<char>(lead));
    for (int i = 0; i < more; ++i) {
        unsigned char next = 0;
        if (!self->readByte(next))
            break;
        self->wasTypedBefore();
        bytes += static_cast<char>(next);
    }
    const std::wstring decoded = more < 0 ? std::wstring() : fromUtf8(bytes);
    *character = decoded.size() == 1 ? decoded.front() : kReplacementCharacter;
    return 1;
}

unsigned char LineEditor::helpKey(editline* edit, wint_t)
{
    LineEditor* self = nullptr;
    el_wget(edit, EL_CLIENTDATA, &self);
    if (!self)
        return CC_ERROR;
    self->stop_ = Stop::help;
    return CC_NEWLINE;
}

wchar_t* LineEditor::promptOf(editline* edit)
{
    LineEditor* self = nullptr;
    el_wget(edit, EL_CLIENTDATA, &self);
    static wchar_t none[] = L"";
    return self ? self->prompt_.data() : none;
}

} // namespace cad
