/*
 * Pins down how script text becomes lines and how a line is then understood. ScriptInput cleans,
 * marks and queues the lines, ScriptSyntax tells directives, events, points, cells and handles
 * apart, and Refusals weighs each error against the line taken last. Taking a line with next also
 * moves Refusals on, and its count is shared by the whole process, so tests that take marked lines
 * reset it when they are done.
 */
#include "UiTestFixture.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/ScriptSyntax.h"
#include "host/platform/CodePage.h"
#include "host/platform/Refusals.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace cad;

TEST(ScriptInputTest, LinesAsTyped)
{
    ScriptInput input;
    // Six lines give five: the comment is dropped, but the blank line stays as an empty answer.
    // Spaces around a line go, except after a leading quote, which makes the rest literal: its
    // semicolon starts no comment and its trailing spaces are kept.
    input.loadText(L"LINE\r\n  ; a comment\n  0,0  \n\n';literal  \n*cancel*\n");
    const std::vector<std::pair<std::wstring, bool>> expected{
        {L"LINE", false}, {L"0,0", false}, {L"", false}, {L";literal  ", true}, {L"*cancel*", false}};
    for (const auto& [text, literal] : expected) {
        const auto line = input.next();
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text, text);
        EXPECT_EQ(line->literal, literal);
    }
    EXPECT_TRUE(input.atEnd());
    EXPECT_FALSE(input.next());
}

TEST(ScriptInputTest, QueuedTextRunsBeforeTheNextScriptLineInOrder)
{
    ScriptInput input;
    input.loadText(L"first\nsecond\n");
    EXPECT_EQ(input.next()->text, L"first");
    EXPECT_EQ(input.lineNumber(), 1);
    // Despite the name, texts queued one after the other come out in the order they were queued,
    // not the last one first. The trailing space is kept, as queued text is literal.
    input.pushFront(L"SetDwgScale ");
    input.pushFront(L"[dialog 1]");
    EXPECT_EQ(input.peek()->text, L"SetDwgScale ");
    EXPECT_TRUE(input.next()->literal);
    const auto queued = input.next();
    EXPECT_EQ(queued->text, L"[dialog 1]");
    EXPECT_FALSE(queued->isBracketed());  // queued text is never a directive
    // Queued text has no line in the script, so the number is 0 until the next script line brings
    // it to 2.
    EXPECT_EQ(input.lineNumber(), 0);
    EXPECT_EQ(input.next()->text, L"second");
    EXPECT_EQ(input.lineNumber(), 2);
}

TEST(ScriptInputTest, FileWithByteOrderMarkAndTheCurrentScript)
{
    const auto file = uiScratch("script.scr");
    // The first three bytes are the UTF-8 byte order mark. It must not become part of the first
    // line, or a command there would not be recognised.
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" << "\xE7\xBA\xBF\n";  // 线
    ScriptInput input;
    std::wstring error;
    ASSERT_TRUE(input.loadFile(file, error));
    EXPECT_EQ(input.peek()->text, L"线");
    // setCurrent hands back the script it replaces. The last call sets null again, since input is
    // a local and must not stay current after the test.
    EXPECT_EQ(ScriptInput::setCurrent(&input), nullptr);
    EXPECT_EQ(ScriptInput::current(), &input);
    EXPECT_EQ(ScriptInput::setCurrent(nullptr), &input);
}

// The script a person names is read as named: a pipe to its end, /dev/null
// as a script without lines; what holds no script says why.
TEST(ScriptInputTest, TheScriptNamedIsReadAsNamed)
{
    const auto pipe = uiScratch("script.pipe");
    // mkfifo fails on a name that exists, so a pipe left by an earlier run goes first.
    std::filesystem::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A writer that comes after the reader opened the pipe, and writes in two pieces.
    std::thread writer([&] {
        // Opening a pipe for writing waits until a reader has it open, hence the thread: on the
        // test's own thread this would never return.
        std::ofstream out(pipe, std::ios::binary);
        // The flush sends LINE on its own, so a loader that stopped after its first read would
        // lose 0,0.
        out << "LINE\n" << std::flush;
        out << "0,0\n";
    });
    ScriptInput input;
    std::wstring error;
    EXPECT_TRUE(input.loadFile(pipe, error)) << toUtf8(error);
    // A thread must be joined before it is destroyed, or the program is terminated.
    writer.join();
    std::filesystem::remove(pipe);
    EXPECT_EQ(input.next()->text, L"LINE");
    EXPECT_EQ(input.next()->text, L"0,0");
    EXPECT_TRUE(input.atEnd());

    ASSERT_TRUE(input.loadFile("/dev/null", error));
    EXPECT_TRUE(input.atEnd());

    // The last case never ends, so only a size limit lets the load return at all.
    const struct {
        std::filesystem::path path;
        const wchar_t* error;
    } refused[] = {
        {"/no/such/script.scr", L"No such file or directory"},
        {std::filesystem::temp_directory_path(), L"it is a folder"},
        {"/dev/zero", L"it does not end within 64 MiB"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path.string());
        // Cleared so that the reason from the case before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(input.loadFile(c.path, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptInputTest, LinesMarkedRefusedAreTheirLineExpectingRefusals)
{
    ScriptInput input;
    // The mark is taken off first, in any letter case, and the rest is read as a line of its own:
    // it may be empty, a quoted literal or another directive. With the quote in front, the mark is
    // plain text and marks nothing.
    input.loadText(L"[refused] abc\n[Refused]\n[refused] 'x y \n'[refused] x\n  [refused][file] a.csv\nplain\n");
    const struct {
        const wchar_t* text;
        bool literal;
        bool marked;
    } expected[] = {
        {L"abc", false, true},          {L"", false, true},      {L"x y ", true, true},
        {L"[refused] x", true, false},  {L"[file] a.csv", false, true}, {L"plain", false, false},
    };
    // The marked lines are not refused here: that is said, not looked at.
    ::testing::internal::CaptureStderr();
    for (const auto& e : expected) {
        const auto line = input.next();
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text, e.text);
        EXPECT_EQ(line->literal, e.literal) << toUtf8(e.text);
        EXPECT_EQ(line->expectsRefusal, e.marked) << toUtf8(e.text);
    }
    EXPECT_TRUE(input.next() == std::nullopt);
    ::testing::internal::GetCapturedStderr();
    // Marked lines that nothing refused were counted above; the count must not reach the next
    // test.
    Refusals::reset();
}

// What is refused while a marked line is the last one taken is expected and
// not counted; queued text answers for the line that queued it; a marked
// line nothing refused counts once the next line is taken (or the script
// ends); a person watching counts nothing.
TEST(ScriptInputTest, RefusalsCountUnlessTheLineExpectsThem)
{
    Refusals::reset();
    ScriptInput input;
    input.loadText(L"a\n[refused] b\nc\n[refused] d\ne\n[refused] f\n");
    ::testing::internal::CaptureStderr();
    input.next();
    // True means the refusal was counted, false that it was expected or is being watched.
    EXPECT_TRUE(Refusals::report(L"first"));
    input.next();
    EXPECT_FALSE(Refusals::report(L"second", Refusals::Voice::dialogs));
    input.pushFront(L"queued");
    input.next();
    // The queued text came from b, which is marked, so this refusal is expected as well.
    EXPECT_FALSE(Refusals::report(L"third"));
    EXPECT_EQ(Refusals::count(), 1);
    input.next();  // c: b was refused
    input.next();  // d
    EXPECT_EQ(Refusals::count(), 1);
    input.next();  // e: nothing refused d
    // The count rises only now: until e is taken, something could still have refused d.
    EXPECT_EQ(Refusals::count(), 2);
    input.next();  // f
    EXPECT_FALSE(input.next());
    // The end of the script answers to its last line, until the run is done with it.
    EXPECT_FALSE(Refusals::report(L"the script ended inside a dialog block", Refusals::Voice::dialogs));
    // Closes f, which was refused just above, so the count stays at 2. The same call after g finds
    // no refusal and brings it to 3.
    Refusals::lineTaken(0, false);
    input.loadText(L"[refused] g\n");
    input.next();
    Refusals::lineTaken(0, false);  // nothing refused g
    EXPECT_EQ(Refusals::count(), 3);
    Refusals::setWatched(true);
    // Leaves no line in the expected output below, while the dialogs' voice still writes its error
    // there.
    EXPECT_FALSE(Refusals::report(L"seen by a person"));
    EXPECT_FALSE(Refusals::report(L"in a dialog, seen by a person", Refusals::Voice::dialogs));
    EXPECT_EQ(Refusals::count(), 3);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "cadhost: first\n"
                   "ui: refused as expected: second\n"
                   "cadhost: refused as expected: third\n"
                   "cadhost: line 4 is marked [refused], and nothing refused it\n"
                   "ui: refused as expected: the script ended inside a dialog block\n"
                   "cadhost: line 1 is marked [refused], and nothing refused it\n"
                   "ui: error: in a dialog, seen by a person\n");
    Refusals::reset();
}

TEST(ScriptSyntaxTest, BracketedLines)
{
    const auto b = ScriptSyntax::bracket({L"[Dialog 200|CSelectDwgDlg]", false, 1});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->tag, L"dialog");
    // The tag is put in lower case, but the argument keeps its letters, as it may hold a name.
    EXPECT_EQ(b->argument, L"200|CSelectDwgDlg");
    const auto m = ScriptSyntax::bracket({L"[message] press yes", false, 1});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tag, L"message");
    EXPECT_EQ(m->rest, L"press yes");
    // The same kind of line marked literal is an answer to be typed, not a directive.
    EXPECT_FALSE(ScriptSyntax::bracket({L"[message] x", true, 1}));
    EXPECT_FALSE(ScriptSyntax::bracket({L"[unclosed", false, 1}));
}

TEST(ScriptSyntaxTest, EventLinesAndAnswerEnds)
{
    // A known word is not enough, its argument must fit too: a relative point, an unknown key, a
    // handle that is not hexadecimal or a wait without a time is no event. [end] and [resume] are
    // none either; they end the answers instead.
    const std::pair<const wchar_t*, bool> lines[] = {
        {L"[dialog 103]", true}, {L"[menu] 文件>打开", true}, {L"[toolbar] 弱电>桥架", true},
        {L"[pane] 0 click", true}, {L"hover 10,20", true},    {L"hover @1,2", false},
        {L"key Delete", true},   {L"key Nothing", false},     {L"dblclick #2F", true},
        {L"dblclick #XY", false}, {L"wait 500", true},        {L"wait", false},
        {L"[end]", false},       {L"[resume]", false},        {L"LINE", false},
        {L"10,20", false},
    };
    for (const auto& [text, event] : lines)
        EXPECT_EQ(ScriptSyntax::isUiEvent({text, false, 1}), event) << static_cast<const void*>(text);
    EXPECT_TRUE(ScriptSyntax::endsAnswers({L"[resume]", false, 1}));
    EXPECT_TRUE(ScriptSyntax::endsAnswers({L"[end]", false, 1}));
    EXPECT_FALSE(ScriptSyntax::endsAnswers({L"[end]", true, 1}));
}

TEST(ScriptSyntaxTest, PointsCellsAndHandles)
{
    Point3d p;
    bool relative = false;
    ASSERT_TRUE(ScriptSyntax::parsePoint(L"1.5,-2", p, relative));
    // A point of two numbers gets 0 as its z.
    EXPECT_EQ(p, Point3d(1.5, -2, 0));
    EXPECT_FALSE(relative);
    ASSERT_TRUE(ScriptSyntax::parsePoint(L"@3,4,5", p, relative));
    // The @ is only reported through the flag; the numbers come back as written, and adding them
    // to a base point is left to the caller.
    EXPECT_TRUE(relative);
    EXPECT_EQ(p, Point3d(3, 4, 5));
    EXPECT_FALSE(ScriptSyntax::parsePoint(L"3", p, relative));
    EXPECT_FALSE(ScriptSyntax::parsePoint(L"a,b", p, relative));
    int row = 0, col = 0;
    EXPECT_TRUE(ScriptSyntax::parseCell(L"2,3", row, col));
    // Checks both numbers at once: row 2 and column 3 give 2 * 10 + 3 = 23, and swapped they would
    // give 32.
    EXPECT_EQ(row * 10 + col, 23);
    EXPECT_FALSE(ScriptSyntax::parseCell(L"2", row, col));
    std::wstring handle;
    EXPECT_TRUE(ScriptSyntax::parseHandle(L"#1a2F", handle));
    // The handle comes back without its #, in the letter case it was typed in.
    EXPECT_EQ(handle, L"1a2F");
}
