// A person at the terminal: the command line reads the lines the person
// types (a list here), the terminal driver asks for dialogs and boxes, and
// what both show goes through the command line, which keeps the lines of
// the screen: the terminal already shows a typed line and its line break.

#include "EditorFixture.h"

#include "host/editor/CommandProcessor.h"
#include "host/editor/CommandStack.h"
#include "host/editor/ResultCode.h"
#include "host/editor/TerminalLineSource.h"
#include "host/editor/UserInput.h"
#include "host/platform/CodePage.h"
#include "host/ui/ApplicationFrame.h"
#include "host/ui/Dialog.h"
#include "host/ui/MessageBox.h"
#include "host/ui/TerminalDriver.h"

#include <deque>

using namespace cad;

class TerminalTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ScriptInput::setCurrent(nullptr);
        auto typedLine = [this]() -> std::optional<std::wstring> {
            if (typed.empty())
                return std::nullopt;
            const std::wstring line = typed.front();
            typed.pop_front();
            return line;
        };
        CommandLine::instance().setSource(std::make_unique<TerminalLineSource>(typedLine));
        UiDriver::install(std::make_unique<TerminalDriver>([typedLine](const std::wstring&) { return typedLine(); }));
        CommandStack::instance().addCommand(L"TESTS", L"TWOPOINTS", L"TP", 0, [] {
            Point3d p;
            while (getPoint(nullptr, L"\nPoint: ", p) == rt::normal) {
            }
        });
        CommandStack::instance().addCommand(L"TESTS", L"ASKBOX", L"ASKBOX", 0, [this] {
            answer = MessageBox::show(L"删除选中的设备吗?", L"", MessageBox::yesNo);
        });
    }
    void TearDown() override
    {
        CommandStack::instance().removeGroup(L"TESTS");
        UiDriver::install(nullptr);
        CommandLine::instance().setSource(nullptr);
        EditorFixture::TearDown();
    }

    std::deque<std::wstring> typed;
    int answer = 0;
};

TEST_F(TerminalTest, TypedLinesStayOnTheirPromptsLineAndOutputStartsBelowThem)
{
    typed = {L"tp", L"1,1", L"2,2", L"", L"askbox", L"press no"};
    CommandProcessor::instance().run();
    EXPECT_EQ(answer, Dialog::kNo);
    EXPECT_NE(transcript().find(L"Command: tp\nPoint: 1,1\nPoint: 2,2\nPoint: \nCommand: askbox\n删除选中的设备吗?\n"),
              std::wstring::npos)
        << toUtf8(transcript());
    EXPECT_EQ(transcript().find(L"\n\n"), std::wstring::npos) << "no empty line between them";
}

TEST_F(TerminalTest, TheMainWindowsTitleGetsALineOfItsOwn)
{
    CommandLine::instance().print(L"系统自动清理了0条无效连接信息!");
    ApplicationFrame::instance().setTitle(L"澜图工坊2015");
    CommandLine::instance().print(L"\nCommand: ");
    EXPECT_EQ(transcript(), L"系统自动清理了0条无效连接信息!\n[澜图工坊2015]\nCommand: ");
    UiDriver::install(nullptr);
    ApplicationFrame::instance().setTitle(L"");
}
