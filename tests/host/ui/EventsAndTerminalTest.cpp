#include "SampleDialog.h"
#include "UiTestFixture.h"

#include "host/platform/CodePage.h"
#include "host/ui/ColorDialog.h"
#include "host/ui/DockPanel.h"
#include "host/ui/EditBox.h"
#include "host/ui/FileDialog.h"
#include "host/ui/Keys.h"
#include "host/ui/MenuBar.h"
#include "host/ui/MessageBox.h"
#include "host/ui/ProgressMeter.h"
#include "host/ui/StatusBar.h"
#include "host/ui/StatusPane.h"
#include "host/ui/ApplicationFrame.h"
#include "host/ui/TerminalDriver.h"
#include "host/ui/Toolbar.h"
#include "host/ui/UiHooks.h"

#include <algorithm>
#include <deque>

using namespace cad;

class EventsTest : public UiTestFixture {
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        UiHooks::instance().onSendCommand = [this](const std::wstring& t) { sent.push_back(t); };
        UiHooks::instance().onHover = [this](const Point3d& p) { sent.push_back(L"hover " + std::to_wstring(int(p.x))); };
        UiHooks::instance().onKey = [this](int key) { sent.push_back(L"key " + std::to_wstring(key)); };
        UiHooks::instance().onDoubleClickEntity = [this](const std::wstring& h) { sent.push_back(L"dbl " + h); };
    }
    void TearDown() override
    {
        UiHooks::instance() = UiHooks();
        UiTestFixture::TearDown();
    }
    std::vector<std::wstring> sent;
};

TEST_F(EventsTest, EventLinesOutsideDialogs)
{
    Toolbar& bar = Toolbar::create(L"弱电", L"VRELSM");
    bar.addButton(-1, L"桥架", L"绘制桥架", L"DrawBridge ");
    bar.addSeparator(-1);
    Menu& menu = MenuBar::instance().addMenu(L"弱电(&W)");
    menu.appendCommand(L"选项", L"WeakCurrentOption ");
    StatusPane pane;
    int clicks = 0;
    pane.clickHook = [&](UiPoint) { ++clicks; };
    StatusBar::current().add(&pane);
    struct Panel : DockPanel {
        bool closing = false;
        void onClosing() override { closing = true; }
    } panel;
    panel.create(L"系统关系");

    script(L"[toolbar] 弱电>桥架\n"
           L"[menu] 弱电>选项\n"
           L"[pane] 0 click\n"
           L"[panel 系统关系] close\n"
           L"hover 12,3\n"
           L"key Escape\n"
           L"dblclick #2F\n"
           L"wait 10\n"
           L"[toolbar] 弱电>没有\n"
           L"[message] press ok\n"
           L"LINE\n");
    EXPECT_EQ(driver().takeEvents(), 10);
    EXPECT_EQ(sent, (std::vector<std::wstring>{L"DrawBridge ", L"WeakCurrentOption ", L"hover 12", L"key 27", L"dbl 2F"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(panel.closing);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(driver().failures(), 2);  // the missing button, the stray message answer
    EXPECT_EQ(input_.peek()->text, L"LINE");

    StatusBar::current().remove(&pane);
    MenuBar::instance().removeMenu(L"弱电");
    Toolbar::remove(L"弱电");
}

TEST(ProgressMeterTest, KeepsItsState)
{
    ProgressMeter::start(L"创建实体空间索引", 0, 200);
    ProgressMeter::setPos(50);
    EXPECT_TRUE(ProgressMeter::isActive());
    EXPECT_EQ(ProgressMeter::percent(), 25);
    ProgressMeter::setPos(500);
    EXPECT_EQ(ProgressMeter::pos(), 200);
    ProgressMeter::stop();
    EXPECT_FALSE(ProgressMeter::isActive());
    EXPECT_EQ(ProgressMeter::setPos(1), -1);
}

class TerminalDriverTest : public UiTestFixture {
protected:
    // The person types these lines, one at each prompt; then the input ends.
    static TerminalDriver::Reader typing(std::deque<std::wstring>& typed)
    {
        return [&typed](const std::wstring&) -> std::optional<std::wstring> {
            if (typed.empty())
                return std::nullopt;
            std::wstring line = std::move(typed.front());
            typed.pop_front();
            return line;
        };
    }
};

TEST_F(TerminalDriverTest, PersonFillsADialogAndAnswersAMessageBox)
{
    std::deque<std::wstring> typed{L"set 1001 = 0", L"press ok", L"maybe", L"ok", L"set 1001 = 7", L"?", L"press ok"};
    std::wstring shown;
    UiDriver::install(std::make_unique<TerminalDriver>(
        [&](const std::wstring& prompt) -> std::optional<std::wstring> {
            shown += prompt;
            if (typed.empty())
                return std::nullopt;
            const std::wstring line = typed.front();
            typed.pop_front();
            return line;
        },
        [&](const std::wstring& text) { shown += text; }));
    SampleDialog dialog;
    EXPECT_EQ(dialog.doModal(), Dialog::kOk);
    EXPECT_EQ(dialog.quantity, 7);
    EXPECT_NE(shown.find(L"[控件测试] (dialog 100)"), std::wstring::npos);
    EXPECT_NE(shown.find(L"1001 edit: 7"), std::wstring::npos);
    EXPECT_NE(shown.find(L"(ok)> "), std::wstring::npos);
    EXPECT_NE(shown.find(L"1020 grid: "), std::wstring::npos);
    EXPECT_TRUE(typed.empty());
}

// Nobody can answer any more (the input ended, or a signal ended the
// session and with it the reading): nothing is confirmed. A dialog whose
// default button is OK is cancelled; a box answers 取消, else 否, whatever
// its default, and only a box of OK alone takes OK; each counts as
// unanswered.
TEST_F(TerminalDriverTest, EndOfInputConfirmsNothing)
{
    UiDriver::install(std::make_unique<TerminalDriver>([](const std::wstring&) { return std::nullopt; },
                                                       [](const std::wstring&) {}));
    Dialog dialog(104);
    EXPECT_EQ(dialog.doModal(), Dialog::kCancel);
    const struct {
        unsigned type;
        int answer;
    } boxes[] = {
        {MessageBox::yesNo, Dialog::kNo},
        {MessageBox::yesNo | MessageBox::defaultButton2, Dialog::kNo},
        {MessageBox::yesNoCancel, Dialog::kCancel},
        {MessageBox::okCancel, Dialog::kCancel},
        {MessageBox::retryCancel, Dialog::kCancel},
        {MessageBox::ok, Dialog::kOk},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.type);
        EXPECT_EQ(MessageBox::show(L"确认删除指定的行?", L"", box.type), box.answer);
        EXPECT_TRUE(UiDriver::current().lastBoxUnanswered());
    }
}

// Keys typed while the host worked are no answer to a box asked after
// them: the terminal's keys are dropped before the question shows, and
// the person is told when a line was among them. A line naming another
// box is refused; one naming this box (its text or its kind) answers it.
TEST_F(TerminalDriverTest, ABoxTakesOnlyWhatIsTypedOnceItAsksAndNamedLinesForIt)
{
    std::deque<std::wstring> typed{L"[message 要替换它吗] press yes", L"[message kept-work] press no",
                                   L"[message 恢复工作] press yes"};
    std::wstring shown;
    int drops = 0;
    UiDriver::install(std::make_unique<TerminalDriver>(
        typing(typed), [&](const std::wstring& text) { shown += text; },
        [&] {
            ++drops;
            return true;
        }));
    const std::wstring offer = L"图形 /w/plan.dxf 有一份比它新的未保存改动。\n是否打开这份改动以恢复工作?";
    const unsigned noByDefault = MessageBox::yesNo | MessageBox::defaultButton2;
    EXPECT_EQ(MessageBox::ask(L"kept-work", offer, noByDefault), Dialog::kNo);
    EXPECT_EQ(MessageBox::ask(L"kept-work", offer, noByDefault), Dialog::kYes);
    EXPECT_TRUE(typed.empty());
    EXPECT_EQ(drops, 2) << "once before each question";
    EXPECT_NE(shown.find(L"not an answer here: [message 要替换它吗] press yes"), std::wstring::npos) << toUtf8(shown);
    const std::wstring told = L"(what was typed before this question is not its answer: dropped)";
    const size_t toldAt = shown.find(told);
    ASSERT_NE(toldAt, std::wstring::npos);
    EXPECT_LT(shown.find(L"恢复工作?"), toldAt) << "told below the question";
    EXPECT_FALSE(UiDriver::current().lastBoxUnanswered());
}

// Typed at the terminal, a line naming a box that no box asks for is passed
// over as in a script, at the command line and at a dialog's prompt; a plain
// one at the command line is an error.
TEST_F(TerminalDriverTest, ANamedAnswerThatNoBoxAsksForIsPassedOver)
{
    const std::wstring named = L"[message 要替换它吗] press yes";
    std::deque<std::wstring> typed{named, L"press cancel"};
    UiDriver::install(std::make_unique<TerminalDriver>(typing(typed), [](const std::wstring&) {}));
    EXPECT_TRUE(driver().handleEvent(ScriptLine{named, false, 0}));
    EXPECT_EQ(driver().failures(), 0);
    Dialog dialog(104);
    EXPECT_EQ(dialog.doModal(), Dialog::kCancel);
    EXPECT_TRUE(typed.empty());
    EXPECT_EQ(driver().failures(), 0);
    EXPECT_EQ(std::count(driver().transcript().begin(), driver().transcript().end(),
                         named + L": no box asked for it; passed over"),
              2);
    EXPECT_TRUE(driver().handleEvent(ScriptLine{L"[message] press yes", false, 0}));
    EXPECT_EQ(driver().failures(), 1);
}

TEST_F(TerminalDriverTest, DriversWithoutAScreenOfTheirOwnAnswerTheStandardDensity)
{
    EXPECT_EQ(UiDriver::current().logicalPixelsPerInchX(), 96);
    UiDriver::install(std::make_unique<TerminalDriver>([](const std::wstring&) { return std::nullopt; },
                                                       [](const std::wstring&) {}));
    EXPECT_EQ(UiDriver::current().logicalPixelsPerInchX(), 96);
}

TEST_F(TerminalDriverTest, TheMainWindowsTitleIsShownAndKept)
{
    std::wstring shown;
    UiDriver::install(std::make_unique<TerminalDriver>([](const std::wstring&) { return std::nullopt; },
                                                       [&](const std::wstring& text) { shown += text; }));
    ApplicationFrame::instance().setTitle(L"澜图工坊2015");
    EXPECT_EQ(ApplicationFrame::instance().title(), L"澜图工坊2015");
    EXPECT_EQ(shown, L"\n[澜图工坊2015]\n") << "on a line of its own";
    EXPECT_EQ(UiDriver::current().transcript().back(), L"frame title: 澜图工坊2015");
    ApplicationFrame::instance().setTitle(L"");
}

// A box takes a button as its prompt lists it, or as a script presses it;
// anything else is refused with a word and asked again.
TEST_F(TerminalDriverTest, MessageBoxesTakeTheButtonsTheirPromptLists)
{
    struct Case {
        const char* name;
        unsigned type;
        std::deque<std::wstring> typed;
        int answer;
        int refused;
    };
    for (Case c : {Case{"a bare name", MessageBox::ok, {L"ok"}, Dialog::kOk, 0},
                   Case{"press and a name", MessageBox::ok, {L"press ok"}, Dialog::kOk, 0},
                   Case{"a script's answer", MessageBox::yesNo, {L"[message] press no"}, Dialog::kNo, 0},
                   Case{"letter case ignored", MessageBox::yesNoCancel, {L"PRESS Cancel"}, Dialog::kCancel, 0},
                   Case{"wrong answers first", MessageBox::yesNo, {L"press maybe", L"ok", L"press yes"}, Dialog::kYes, 2},
                   Case{"empty: the default", MessageBox::yesNo | MessageBox::defaultButton2, {L""}, Dialog::kNo, 0}}) {
        SCOPED_TRACE(c.name);
        std::wstring shown;
        UiDriver::install(
            std::make_unique<TerminalDriver>(typing(c.typed), [&](const std::wstring& text) { shown += text; }));
        EXPECT_EQ(MessageBox::show(L"删除吗?", L"", c.type), c.answer);
        EXPECT_TRUE(c.typed.empty());
        int refused = 0;
        for (size_t at = 0; (at = shown.find(L"not a button of this box", at)) != std::wstring::npos; ++at)
            ++refused;
        EXPECT_EQ(refused, c.refused);
    }
}

// The answers to boxes typed as a script writes them, with their tags, or
// bare; a line with another box's tag is refused and asked again.
TEST_F(TerminalDriverTest, BoxesTakeTheirAnswersWithTheirTagsOrBare)
{
    const std::wstring table = fromUtf8(uiScratch("typed").string()) + L".csv";
    std::deque<std::wstring> typed{L"[file] " + table, table,    L"[file] *cancel*", L"[color] 红",
                                   L"3",               L"[file] 7", L"[color] 7",       L"[message] press no"};
    std::wstring shown;
    UiDriver::install(std::make_unique<TerminalDriver>(typing(typed), [&](const std::wstring& text) { shown += text; }));
    FileDialog save(FileDialog::Mode::save, L"", L"csv");
    for (int tagged = 0; tagged < 2; ++tagged) {
        ASSERT_TRUE(save.run());
        EXPECT_EQ(save.path(), table);
    }
    EXPECT_FALSE(save.run()) << "[file] *cancel*";
    EXPECT_EQ(ColorDialog::choose(1, false), 1) << "红";
    EXPECT_EQ(ColorDialog::choose(1, false), 3);
    EXPECT_EQ(ColorDialog::choose(1, false), 7);
    EXPECT_NE(shown.find(L"not an answer here: [file] 7"), std::wstring::npos) << toUtf8(shown);
    EXPECT_EQ(MessageBox::show(L"删除吗?", L"", MessageBox::yesNo), Dialog::kNo);
    EXPECT_TRUE(typed.empty());
}

// At the terminal, as in a script, a box in metres refuses a number whose
// millimetres no drawing holds, and takes the next line.
TEST_F(TerminalDriverTest, ABoxInMetresRefusesWhatTheDrawingCannotHoldInMillimetres)
{
    std::deque<std::wstring> typed{L"set 1002 = 1e99", L"set 1002 = 9e96", L"press ok"};
    UiDriver::install(std::make_unique<TerminalDriver>(typing(typed), [](const std::wstring&) {}));
    MetresSampleDialog dialog;
    EXPECT_EQ(dialog.doModal(), Dialog::kOk);
    EXPECT_DOUBLE_EQ(dialog.length, 9e96);
    EXPECT_EQ(driver().failures(), 1);
    EXPECT_TRUE(logged(L"error: dialog 100: set 1002 = 1e99: box 1002 takes a number: 请输入一个数字。"));
}

// A refused line at a dialog's prompt is said, and the prompt asks again: a
// text in a number box names the box and what it takes; a line that is no
// action at all (a point meant for the drawing) says that the dialog still
// shows and how to leave it, a modal dialog by its buttons, a block typed
// for a modeless one by its [end].
TEST_F(TerminalDriverTest, RefusedLinesSayWhyAndTheDialogsPromptAsksAgain)
{
    std::deque<std::wstring> typed{L"set 1002 = abc", L"2000,2000", L"press ok"};
    std::vector<std::wstring> prompts;
    UiDriver::install(std::make_unique<TerminalDriver>(
        [&](const std::wstring& prompt) {
            prompts.push_back(prompt);
            return typing(typed)(prompt);
        },
        [](const std::wstring&) {}));
    SampleDialog dialog;
    EXPECT_EQ(dialog.doModal(), Dialog::kOk);
    EXPECT_DOUBLE_EQ(dialog.length, 2.5) << "the box kept its number";
    EXPECT_EQ(prompts, std::vector<std::wstring>(3, L"dialog 100> "));
    EXPECT_EQ(driver().failures(), 2);
    EXPECT_TRUE(logged(L"error: dialog 100: set 1002 = abc: box 1002 takes a number: 请输入一个数字。"));
    EXPECT_TRUE(logged(L"error: dialog 100: 2000,2000: no action 2000,2000"));
    EXPECT_TRUE(logged(L"; dialog 100 still shows and takes actions: press ok or press cancel closes it"));
    EXPECT_FALSE(logged(L"message box")) << "nothing waits for OK to refuse the text";

    std::deque<std::wstring> block{L"2000,2000", L"[end]"};
    UiDriver::install(std::make_unique<TerminalDriver>(typing(block), [](const std::wstring&) {}));
    Dialog toolbar(104);
    ASSERT_TRUE(toolbar.create());
    EXPECT_TRUE(driver().handleEvent(ScriptLine{L"[dialog 104]", false, 0}));
    EXPECT_TRUE(logged(L"; dialog 104 still shows and takes actions: [end] (or Esc) ends its block, and the prompt "
                       L"it interrupted asks again"));
    EXPECT_TRUE(block.empty());
    EXPECT_TRUE(toolbar.isOpen());
    toolbar.destroy();
}

// A dialog without a caption of its own is headed by the window it shows
// in: the dock panel that holds it (or the dialog it is a page of), or the
// dialog whose page it is.
TEST_F(TerminalDriverTest, ACaptionlessDialogIsHeadedByTheWindowItShowsIn)
{
    DockPanel panel;
    panel.create(L"系统关系");
    Dialog sheet(101);
    Dialog page(102, &sheet);
    panel.setContent(&sheet);
    EXPECT_TRUE(TerminalDriver::describe(sheet).starts_with(L"[系统关系] (dialog 101)\n"));
    EXPECT_TRUE(TerminalDriver::describe(page).starts_with(L"[系统关系] (dialog 102)\n"));

    script(L"");
    SampleDialog dialog;
    ASSERT_TRUE(dialog.create());
    EXPECT_TRUE(TerminalDriver::describe(dialog.page2).starts_with(L"[控件测试] (dialog 102)\n"));
    dialog.destroy();
}
