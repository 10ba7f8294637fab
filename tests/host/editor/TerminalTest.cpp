// A person at the terminal: the command line reads the lines the person
// types (a list here), the terminal driver asks for dialogs and boxes, and
// what both show goes through the command line, which keeps the lines of
// the screen: the terminal already shows a typed line and its line break.

#include "EditorFixture.h"

#include "host/editor/BuiltinCommands.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CommandStack.h"
#include "host/editor/ResultCode.h"
#include "host/editor/TerminalLineSource.h"
#include "host/editor/UnsavedChanges.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/HelpCommand.h"
#include "host/platform/LineEditor.h"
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
        typedLine_ = typedLine;
        readAgain();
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

    // A terminal's input that ended is read again, as the session does
    // when the person keeps a drawing open.
    void readAgain() { CommandLine::instance().setSource(std::make_unique<TerminalLineSource>(typedLine_)); }

    std::deque<std::wstring> typed;
    int answer = 0;

private:
    TerminalLineSource::Reader typedLine_;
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

// Esc and Ctrl+C as the line editor gives them.
const std::wstring kEsc(1, LineEditor::kEscape), kCtrlC(1, LineEditor::kInterrupt);

TEST_F(TerminalTest, EscAndCtrlCCancelThePromptAndTheCommand)
{
    const struct {
        const char* what;
        std::deque<std::wstring> typed;
        const wchar_t* shown;
    } cases[] = {
        {"Esc at a point prompt", {L"tp", L"1,1", kEsc}, L"Point: 1,1\nPoint: \n*Cancel*\nCommand: "},
        {"Ctrl+C at a point prompt", {L"tp", kCtrlC}, L"Command: tp\nPoint: \n*Cancel*\nCommand: "},
        {"Esc at the idle command prompt", {kEsc, L"tp", L""}, L"Command: \n*Cancel*\nCommand: tp\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CommandLine::instance().clearTranscript();
        typed = c.typed;
        readAgain();
        CommandProcessor::instance().run();
        EXPECT_NE(transcript().find(c.shown), std::wstring::npos) << toUtf8(transcript());
        EXPECT_EQ(transcript().find(L"Unknown command"), std::wstring::npos);
    }
}

TEST_F(TerminalTest, EscAndCtrlCAtAMessageBoxTakeItsCancellingButton)
{
    for (const std::wstring& key : {kEsc, kCtrlC}) {
        typed = {L"askbox", key};
        readAgain();
        CommandProcessor::instance().run();
        EXPECT_EQ(answer, Dialog::kNo) << "a yes/no box has no 取消: 否";
        EXPECT_FALSE(UiDriver::current().lastBoxUnanswered());
    }
}

TEST_F(TerminalTest, CtrlCAtTheIdleCommandPromptAsksAsQuitDoes)
{
    BuiltinCommands::registerAll();
    typed = {L"line", L"0,0", L"10,0", L"", kCtrlC, L"cancel", L"circle", L"0,0", L"5"};
    CommandProcessor::instance().run();
    EXPECT_NE(transcript().find(UnsavedChanges::question(*doc_)), std::wstring::npos) << toUtf8(transcript());
    EXPECT_FALSE(CommandProcessor::instance().quitRequested()) << "取消: the session goes on";
    EXPECT_NE(transcript().find(L"Command: circle"), std::wstring::npos);
    typed = {kCtrlC, L"no"};
    readAgain();
    CommandProcessor::instance().run();
    EXPECT_TRUE(CommandProcessor::instance().quitRequested());
}

TEST_F(TerminalTest, TheSaveQuestionUnansweredKeepsTheDrawingsFileAndEndsTheSession)
{
    BuiltinCommands::registerAll();
    // The input ends at the question: the terminal hung up, or Ctrl+D.
    typed = {L"line", L"0,0", L"10,0", L"", L"quit"};
    CommandProcessor::instance().run();
    EXPECT_TRUE(UnsavedChanges::wasUnanswered());
    EXPECT_TRUE(CommandProcessor::instance().quitRequested());
    EXPECT_TRUE(doc_->isModified());
    EXPECT_EQ(transcript().find(L"图形另存为"), std::wstring::npos) << "the default 是 did not save";
    EXPECT_EQ(DocumentManager::instance().documentCount(), 1);
}

TEST_F(TerminalTest, F1IsHelpOnTheRunningCommandAndThePromptAsksAgain)
{
    HelpCommand::setFolder(L"/opt/app");
    const std::wstring f1(1, LineEditor::kHelp);
    typed = {f1, L"tp", L"1,1", f1, L"2,2", L""};
    CommandProcessor::instance().run();
    HelpCommand::setFolder(L".");
    EXPECT_NE(transcript().find(L"Command: \nHelp: /opt/app/HostHelp.html\nCommand: tp\n"), std::wstring::npos)
        << "between commands: the index\n"
        << toUtf8(transcript());
    EXPECT_NE(transcript().find(L"Point: \nTESTS  TWOPOINTS  TP\nHelp: /opt/app/HostHelp.html#TWOPOINTS\nPoint: 2,2\n"),
              std::wstring::npos)
        << "within the command: its entry, and the point is still asked for\n"
        << toUtf8(transcript());
}
