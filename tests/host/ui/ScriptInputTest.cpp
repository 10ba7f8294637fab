#include "UiTestFixture.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/ScriptSyntax.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace cad;

TEST(ScriptInputTest, LinesAsTyped)
{
    ScriptInput input;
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
    input.pushFront(L"SetDwgScale ");
    input.pushFront(L"[dialog 1]");
    EXPECT_EQ(input.peek()->text, L"SetDwgScale ");
    EXPECT_TRUE(input.next()->literal);
    const auto queued = input.next();
    EXPECT_EQ(queued->text, L"[dialog 1]");
    EXPECT_FALSE(queued->isBracketed());  // queued text is never a directive
    EXPECT_EQ(input.lineNumber(), 0);
    EXPECT_EQ(input.next()->text, L"second");
    EXPECT_EQ(input.lineNumber(), 2);
}

TEST(ScriptInputTest, FileWithByteOrderMarkAndTheCurrentScript)
{
    const auto file = uiScratch("script.scr");
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" << "\xE7\xBA\xBF\n";  // 线
    ScriptInput input;
    std::wstring error;
    ASSERT_TRUE(input.loadFile(file, error));
    EXPECT_EQ(input.peek()->text, L"线");
    EXPECT_FALSE(input.loadFile("/no/such/script.scr", error));
    EXPECT_EQ(error, L"No such file or directory");
    EXPECT_FALSE(input.loadFile("/dev/zero", error));
    EXPECT_EQ(error, L"it is a device, not a regular file");
    EXPECT_EQ(ScriptInput::setCurrent(&input), nullptr);
    EXPECT_EQ(ScriptInput::current(), &input);
    EXPECT_EQ(ScriptInput::setCurrent(nullptr), &input);
}

TEST(ScriptSyntaxTest, BracketedLines)
{
    const auto b = ScriptSyntax::bracket({L"[Dialog 200|CSelectDwgDlg]", false, 1});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->tag, L"dialog");
    EXPECT_EQ(b->argument, L"200|CSelectDwgDlg");
    const auto m = ScriptSyntax::bracket({L"[message] press yes", false, 1});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tag, L"message");
    EXPECT_EQ(m->rest, L"press yes");
    EXPECT_FALSE(ScriptSyntax::bracket({L"[message] x", true, 1}));
    EXPECT_FALSE(ScriptSyntax::bracket({L"[unclosed", false, 1}));
}

TEST(ScriptSyntaxTest, EventLinesAndAnswerEnds)
{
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
    EXPECT_EQ(p, Point3d(1.5, -2, 0));
    EXPECT_FALSE(relative);
    ASSERT_TRUE(ScriptSyntax::parsePoint(L"@3,4,5", p, relative));
    EXPECT_TRUE(relative);
    EXPECT_EQ(p, Point3d(3, 4, 5));
    EXPECT_FALSE(ScriptSyntax::parsePoint(L"3", p, relative));
    EXPECT_FALSE(ScriptSyntax::parsePoint(L"a,b", p, relative));
    int row = 0, col = 0;
    EXPECT_TRUE(ScriptSyntax::parseCell(L"2,3", row, col));
    EXPECT_EQ(row * 10 + col, 23);
    EXPECT_FALSE(ScriptSyntax::parseCell(L"2", row, col));
    std::wstring handle;
    EXPECT_TRUE(ScriptSyntax::parseHandle(L"#1a2F", handle));
    EXPECT_EQ(handle, L"1a2F");
}
