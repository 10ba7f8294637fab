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
#include "host/platform/Shell.h"
#include "host/ui/ApplicationFrame.h"
#include "host/ui/Control.h"
#include "host/ui/Dialog.h"
#include "host/ui/MessageBox.h"
#include "host/ui/Resources.h"
#include "host/ui/TerminalDriver.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <unistd.h>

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
        CommandStack::instance().addCommand(L"TESTS", L"TWOPOINTS", L"TP", 0, [this] { takePoints(); });
        CommandStack::instance().addCommand(L"TESTS", L"ASKBOX", L"ASKBOX", 0, [this] {
            answer = MessageBox::show(L"删除选中的设备吗?", L"", MessageBox::yesNo);
        });
        // A modal dialog (104: the edit box 434, OK), then points.
        CommandStack::instance().addCommand(L"TESTS", L"ASKNAME", L"ASKNAME", 0, [this] {
            NameDialog dialog;
            if (dialog.doModal() == Dialog::kOk)
                name = dialog.name;
            takePoints();
        });
        // A modeless dialog (103), shown while points are asked, hidden after.
        CommandStack::instance().addCommand(L"TESTS", L"SHOWLIST", L"SHOWLIST", 0, [this] {
            if (!list_) {
                list_ = std::make_unique<Dialog>(103);
                list_->create();
            }
            list_->show(true);
            takePoints();
            list_->show(false);
        });
        // A modal dialog (103) whose button 1302 asks for points in the drawing.
        CommandStack::instance().addCommand(L"TESTS", L"PICKIN", L"PICKIN", 0, [this] {
            Dialog dialog(103);
            dialog.bindClicked(1302, [this] { takePoints(); });
            answer = dialog.doModal();
        });
        const char* source = std::getenv("WCS_SOURCE_DIR");
        Resources::instance().setFolder(std::filesystem::path(source ? source : ".") / "resources");
        ASSERT_TRUE(Resources::instance().load(L"HostTest"));
    }
    void TearDown() override
    {
        if (list_)
            list_->destroy();
        CommandStack::instance().removeGroup(L"TESTS");
        UiDriver::install(nullptr);
        CommandLine::instance().setSource(nullptr);
        EditorFixture::TearDown();
    }

    // A terminal's input that ended is read again, as the session does
    // when the person keeps a drawing open.
    void readAgain() { CommandLine::instance().setSource(std::make_unique<TerminalLineSource>(typedLine_)); }

    void takePoints()
    {
        Point3d p;
        while (getPoint(nullptr, L"\nPoint: ", p) == rt::normal)
            points.push_back(p);
    }
    // Runs the command line on the typed lines; the lines the driver
    // refused meanwhile.
    int refusedOfRun(std::deque<std::wstring> lines)
    {
        typed = std::move(lines);
        readAgain();
        const int before = UiDriver::current().failures();
        CommandProcessor::instance().run();
        return UiDriver::current().failures() - before;
    }
    // How often the transcript shows the text.
    size_t shown(const std::wstring& text) const
    {
        size_t count = 0;
        for (size_t at = 0; (at = transcript().find(text, at)) != std::wstring::npos; at += text.size())
            ++count;
        return count;
    }

    struct NameDialog : Dialog {
        NameDialog() : Dialog(104) {}
        void onOK() override
        {
            name = control(434)->text();
            Dialog::onOK();
        }
        std::wstring name;
    };

    std::deque<std::wstring> typed;
    int answer = 0;
    std::wstring name;
    std::vector<Point3d> points;
    std::unique_ptr<Dialog> list_;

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

// A module's message leaves its line open, as the command line's texts do:
// a dialog, a box or a file's place shown next starts on the line below.
TEST_F(TerminalTest, WhatFollowsAMessageLeftOpenStartsBelowIt)
{
    const std::wstring cleaned = L"\n系统自动清理了0条无效连接信息(一般是由于连接关系的设备实体被删除)!";
    const std::filesystem::path report =
        std::filesystem::temp_directory_path() / ("计算连接线缆长度-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(report) << "x";
    typed = {L"press ok", L"ok"};
    CommandLine::instance().print(cleaned);
    Dialog(104).doModal();
    CommandLine::instance().print(cleaned);
    MessageBox::show(L"删除选中的设备吗?", L"", MessageBox::ok);
    CommandLine::instance().print(cleaned);
    // The driver's note on standard error shares the screen.
    UiDriver::current().log(L"menu: 连接子设备");
    EXPECT_TRUE(CommandLine::instance().atLineStart()) << "the note goes below the message";
    CommandLine::instance().print(cleaned);
    shellOpen(fromFsPath(report), L"report");
    std::filesystem::remove(report);
    for (const std::wstring& next : {std::wstring(L"[选择文件夹] (dialog 104)\n"), std::wstring(L"删除选中的设备吗?\n"),
                                     L"The report is at " + fromFsPath(report) + L"\n"})
        EXPECT_NE(transcript().find(L"被删除)!\n" + next), std::wstring::npos) << toUtf8(transcript());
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

// The end of input (Ctrl+D, or a signal that ends the reading) leaves the
// box as Esc does, never with its default 是, and counts as no answer.
TEST_F(TerminalTest, EscCtrlCAndTheEndOfInputAtAMessageBoxTakeItsCancellingButton)
{
    const struct {
        std::deque<std::wstring> typed;
        bool unanswered;
    } ways[] = {{{L"askbox", kEsc}, false}, {{L"askbox", kCtrlC}, false}, {{L"askbox"}, true}};
    for (const auto& way : ways) {
        answer = 0;
        typed = way.typed;
        readAgain();
        CommandProcessor::instance().run();
        EXPECT_EQ(answer, Dialog::kNo) << "a yes/no box has no 取消: 否";
        EXPECT_EQ(UiDriver::current().lastBoxUnanswered(), way.unanswered);
    }
}

// A dialog filled in, then the input ends: it is cancelled, not confirmed
// with its default button (OK would take the typed name).
TEST_F(TerminalTest, TheEndOfInputInADialogCancelsIt)
{
    typed = {L"askname", L"set 434 = 新名"};
    CommandProcessor::instance().run();
    EXPECT_NE(transcript().find(L"434 edit: 新名"), std::wstring::npos) << toUtf8(transcript());
    EXPECT_EQ(name, L"");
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

// A script's lines typed as they stand do what the script does: the block
// answers the dialog it names, its [end] comes after the dialog closed and
// never reaches the prompt that follows, a comment answers nothing; the
// lines a person types without the brackets keep working.
TEST_F(TerminalTest, AScriptsLinesTypedAsTheyStandAnswerTheDialogAndThePrompts)
{
    const struct {
        const char* what;
        std::deque<std::wstring> typed;
    } cases[] = {
        {"a script's block", {L"askname", L"[dialog 104]", L"set 434 = 前端", L"press ok", L"[end]", L"1,1", L"2,2", L""}},
        {"the block's [end] before the dialog closes",
         {L"askname", L"[dialog 104]", L"set 434 = 前端", L"[end]", L"press ok", L"1,1", L"2,2", L""}},
        {"without brackets", {L"askname", L"set 434 = 前端", L"press ok", L"1,1", L"2,2", L""}},
        {"comments between the lines",
         {L"; the library", L"askname", L"[dialog 104]", L"; its name", L"set 434 = 前端", L"press ok", L"[end]",
          L"  ; two points", L"1,1", L"2,2", L""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        name.clear();
        points.clear();
        CommandLine::instance().clearTranscript();
        EXPECT_EQ(refusedOfRun(c.typed), 0);
        EXPECT_EQ(name, L"前端");
        EXPECT_EQ(points.size(), 2u) << toUtf8(transcript());
        EXPECT_EQ(transcript().find(L"Unknown command"), std::wstring::npos) << toUtf8(transcript());
        EXPECT_EQ(transcript().find(L"*Cancel*"), std::wstring::npos) << toUtf8(transcript());
    }
    EXPECT_NE(transcript().find(L"Point:   ; two points\nPoint: 1,1\n"), std::wstring::npos)
        << "the prompt asks again below a comment\n"
        << toUtf8(transcript());
}

// The [end] of a block whose dialog closed is taken wherever the person
// types it next, the command prompt included; an [end] or [resume] that
// nothing waits for is refused and the prompt asks again.
TEST_F(TerminalTest, BlockEndsAreTakenAfterTheirDialogAndRefusedWhereNothingWaits)
{
    EXPECT_EQ(refusedOfRun({L"askname", L"[dialog 104]", L"set 434 = 前端", L"press ok", L"", L"[end]", L"tp",
                            L"[end]", L"[resume]", L"3,3", L""}),
              3)
        << "the stray [end] at Command:, [end] and [resume] at TP's";
    EXPECT_EQ(name, L"前端");
    ASSERT_EQ(points.size(), 1u) << "the empty line ended ASKNAME's points, [end] answered none\n"
                                 << toUtf8(transcript());
    EXPECT_EQ(points[0], Point3d(3, 3, 0));
    EXPECT_NE(transcript().find(L"Point: [end]\nPoint: [resume]\nPoint: 3,3\n"), std::wstring::npos)
        << toUtf8(transcript());
}

// An action whose handler asks in the drawing: the points are typed at
// the editor's prompt, and [resume] there ends the editor's turn: it
// cancels the prompt and goes back to the dialog, which takes the next line.
TEST_F(TerminalTest, ResumeTypedAtAHandlersPromptGoesBackToTheDialog)
{
    EXPECT_EQ(refusedOfRun({L"pickin", L"[dialog 103]", L"press 1302", L"1,1", L"2,2", L"[resume]", L"press cancel",
                            L"[end]", L"tp", L"4,4", L""}),
              0);
    EXPECT_EQ(answer, Dialog::kCancel);
    EXPECT_EQ(points, (std::vector<Point3d>{{1, 1, 0}, {2, 2, 0}, {4, 4, 0}})) << toUtf8(transcript());
}

// A modeless dialog is printed each time it shows, "?" in its block or at
// a prompt prints it again, and the prompt the block interrupted is shown
// again after it.
TEST_F(TerminalTest, AModelessDialogIsPrintedEachTimeItShowsAndThePromptAfterItsBlock)
{
    EXPECT_EQ(
        refusedOfRun({L"showlist", L"[dialog 103]", L"?", L"[end]", L"1,1", L"", L"showlist", L"?", L"2,2", L""}), 0);
    EXPECT_EQ(points.size(), 2u);
    EXPECT_EQ(shown(L"[结果列表] (dialog 103)"), 4u) << "shown twice, and once for each ?\n" << toUtf8(transcript());
    EXPECT_NE(transcript().find(L"1302 button"), std::wstring::npos);
    const size_t afterBlock = transcript().find(L"(dialog 103)", transcript().find(L"(dialog 103)") + 1);
    EXPECT_NE(transcript().find(L"\nPoint: 1,1", afterBlock), std::wstring::npos)
        << "the point prompt again after the block\n"
        << toUtf8(transcript());
}
