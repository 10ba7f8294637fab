#include "UiTestFixture.h"

#include "host/ui/ColorDialog.h"
#include "host/ui/Dialog.h"
#include "host/ui/FileDialog.h"
#include "host/ui/FileFilter.h"
#include "host/ui/FolderDialog.h"
#include "host/ui/MessageBox.h"
#include "host/platform/CodePage.h"

#include <fstream>
#include <functional>

#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

class MessageAndFileDialogTest : public UiTestFixture {
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        folder = uiScratch("file_dialog");
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "a.dwg") << "x";
        std::ofstream(folder / "b.dwg") << "x";
    }
    std::wstring path(const char* name) const { return fromUtf8((folder / name).string()); }
    fs::path folder;
};

// A box the script does not answer (its end, a line that is not its
// answer, a button it does not have) confirms nothing: 取消, else 否, never
// its default, and a question so left fails the run; a box of OK alone
// asks nothing and takes OK.
TEST_F(MessageAndFileDialogTest, MessageBoxesTakeScriptedAnswersAndUnansweredConfirmNothing)
{
    struct Case {
        unsigned type;
        const wchar_t* answer;  // null: the script ended
        int expected;
        int failures;
    };
    const Case cases[] = {
        {MessageBox::yesNo, L"[message] press no", Dialog::kNo, 0},
        {MessageBox::yesNoCancel | MessageBox::iconQuestion, L"[message] press CANCEL", Dialog::kCancel, 0},
        {MessageBox::okCancel, nullptr, Dialog::kCancel, 1},
        {MessageBox::yesNoCancel, nullptr, Dialog::kCancel, 1},
        {MessageBox::yesNo, nullptr, Dialog::kNo, 1},
        {MessageBox::ok, nullptr, Dialog::kOk, 0},
        {MessageBox::yesNo, L"[message] press ok", Dialog::kNo, 1},
        {MessageBox::ok, L"[message] press yes", Dialog::kOk, 1},
        {MessageBox::yesNo, L"LINE", Dialog::kNo, 1},
    };
    for (const auto& c : cases) {
        UiDriver::install(nullptr);
        script(c.answer ? c.answer : L"");
        EXPECT_EQ(MessageBox::show(L"确认删除指定的行?", L"", c.type), c.expected) << c.type;
        EXPECT_EQ(driver().failures(), c.failures) << c.type;
        if (!c.answer) {
            EXPECT_TRUE(logged(L"message box unanswered (the script ended): " + MessageBox::buttonName(c.expected)));
        }
    }
    EXPECT_EQ(input_.peek()->text, L"LINE");  // not a message answer: left alone
    EXPECT_TRUE(logged(L"确认删除指定的行?"));
    EXPECT_TRUE(logged(L"error: message box unanswered (line 1: LINE is no answer to it): no taken"));
}

// "[message KEY]" answers only the box KEY names, by a piece of its text
// (letter case and line breaks aside); a box of a kind (a question the host
// asks on its own) takes no plain answer, and only a name of its own: its
// kind, or a piece of its question's own words, never a word every
// question has nor a name it shows. A line that does not fit is an error,
// taken, and the box answers 否 though its default is 是.
TEST_F(MessageAndFileDialogTest, AnAnswerNamingItsBoxAnswersThatBoxAlone)
{
    const std::wstring offer = L"图形 /w/plan.dxf 有一份比它新的未保存改动:\n/tmp/plan_7.sv$(10:40 写入)。\n"
                               L"是否打开这份改动以恢复工作?(否:打开图形文件本身)";
    struct Case {
        const char* name;
        const wchar_t* kind;
        const std::wstring text;
        const wchar_t* line;
        int expected;
        int failures;
    };
    const Case cases[] = {
        {"a piece of the text", L"", L"确认删除指定的行?", L"[message 确认删除] press yes", Dialog::kYes, 0},
        {"case and line breaks aside", L"", L"Delete the rows\nselected?", L"[message ROWS  selected] press yes",
         Dialog::kYes, 0},
        {"written for another box", L"", L"确认删除指定的行?", L"[message 要替换它吗] press yes", Dialog::kNo, 1},
        {"named, but no button of it", L"", L"确认删除指定的行?", L"[message 确认删除] press ok", Dialog::kNo, 1},
        {"a short piece of a plain box", L"", L"确认删除指定的行?", L"[message 确认] press yes", Dialog::kYes, 0},
        {"a plain answer at a plain box", L"", L"确认删除指定的行?", L"[message] press yes", Dialog::kYes, 0},
        {"its kind", L"kept-work", offer, L"[message kept-work] press yes", Dialog::kYes, 0},
        {"its kind, case aside", L"kept-work", offer, L"[message Kept-Work] press yes", Dialog::kYes, 0},
        {"a piece of its text", L"kept-work", offer, L"[message 恢复工作] press yes", Dialog::kYes, 0},
        {"another kind", L"kept-work", offer, L"[message in-use] press yes", Dialog::kNo, 1},
        {"a plain answer at a box of a kind", L"kept-work", offer, L"[message] press yes", Dialog::kNo, 1},
        {"a word every question has", L"kept-work", offer, L"[message 是否] press yes", Dialog::kNo, 1},
        {"a name the box shows", L"kept-work", offer, L"[message plan.dxf] press yes", Dialog::kNo, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiDriver::install(nullptr);
        script(std::wstring(c.line) + L"\nLINE\n");
        EXPECT_EQ(MessageBox::ask(c.kind, c.text, MessageBox::yesNo), c.expected);
        EXPECT_EQ(driver().failures(), c.failures);
        EXPECT_EQ(input_.peek()->text, L"LINE") << "the answer is taken, fitting or not";
    }
    EXPECT_TRUE(logged(L"message box [kept-work]: 图形 /w/plan.dxf"));
}

// The host's questions of a kind (declared as it loads) may come in one
// another's place: words their last lines share, such as the offers' tail
// "(否:打开图形文件本身)", name none of them, while words of one question's
// own and its kind name that question alone.
TEST_F(MessageAndFileDialogTest, WordsTwoQuestionsOfAKindShareNameNeither)
{
    struct Question {
        const wchar_t* kind;
        std::wstring text;
    };
    const Question kept{L"kept-work", L"图形 /w/plan.dxf 有一份比它新的未保存改动:\n/tmp/plan_7.sv$(10:40 写入)。\n"
                                      L"是否打开这份改动以恢复工作?(否:打开图形文件本身)"};
    const Question older{L"old-kept-work",
                         L"图形 /w/plan.dxf 有一份基于它的旧版本的未保存改动:\n/tmp/plan_7.sv$(10:40 写入)。\n"
                         L"这份改动做出之后, 图形文件已被另行保存: 打开它就没有那之后保存的工作。\n"
                         L"是否仍打开这份旧版本上的改动?(否:打开图形文件本身)"};
    const Question inUse{L"in-use", L"图形 /w/plan.dxf 已被 alice 在 ws12 上打开(进程 4711,2024-05-01 10:22:33 起)。\n"
                                    L"是否以只读方式打开?"};
    struct Case {
        const wchar_t* key;
        // Whether it names the question: kept, older, inUse.
        bool names[3];
    };
    const Case cases[] = {
        {L"打开图形文件本身", {false, false, false}},
        {L"否:打开图形文件本身", {false, false, false}},
        {L"打开这份", {false, false, false}},
        {L"恢复工作", {true, false, false}},
        {L"旧版本上的改动", {false, true, false}},
        {L"以只读方式打开", {false, false, true}},
        {L"kept-work", {true, false, false}},
        {L"Old-Kept-Work", {false, true, false}},
    };
    for (const auto& c : cases) {
        for (int q = 0; q < 3; ++q) {
            const Question& question = q == 0 ? kept : q == 1 ? older : inUse;
            SCOPED_TRACE(std::wstring(c.key) + L" at " + question.kind);
            UiDriver::install(nullptr);
            script(L"[message " + std::wstring(c.key) + L"] press yes\nLINE\n");
            EXPECT_EQ(MessageBox::ask(question.kind, question.text, MessageBox::yesNo),
                      c.names[q] ? Dialog::kYes : Dialog::kNo);
            EXPECT_EQ(driver().failures(), c.names[q] ? 0 : 1);
            EXPECT_EQ(input_.peek()->text, L"LINE");
        }
    }
    // The refusal says why words of the question's own text do not name it.
    UiDriver::install(nullptr);
    script(L"[message 否:打开图形文件本身] press yes\n");
    EXPECT_EQ(MessageBox::ask(older.kind, older.text, MessageBox::yesNo), Dialog::kNo);
    EXPECT_TRUE(logged(L"[message 否:打开图形文件本身] press yes: the kept-work question holds these words too, so they "
                       L"name neither; name this one [message old-kept-work] or by words of its own; no taken"));
}

// An answer naming its box, read where no box asks, was written for a box
// that did not come (a first run has no earlier output to replace): it is
// passed over wherever it is read, said on standard error, and no error. A
// plain answer there still is one.
TEST_F(MessageAndFileDialogTest, ANamedAnswerThatNoBoxAsksForIsPassedOver)
{
    const std::wstring named = L"[message 要替换它吗] press yes\n";
    const std::wstring plain = L"[message] press yes\n";
    const std::function<int()> commandLine = [this] { return driver().takeEvents(); };
    const std::function<int()> modal = [] { return Dialog(104).doModal(); };
    const std::function<int()> saveDialog = [] {
        FileDialog save(FileDialog::Mode::save, L"", L"csv");
        save.setOverwritePrompt(true);
        return int(save.run());
    };
    struct Case {
        const char* name;
        std::wstring lines;
        const std::function<int()>& read;
        int expected;
        int failures;
    };
    const Case cases[] = {
        {"at the command line", named, commandLine, 1, 0},
        {"a plain answer at the command line", plain, commandLine, 1, 1},
        {"before a dialog's block", named + L"[dialog 104]\npress cancel\n[end]\n", modal, Dialog::kCancel, 0},
        {"within a dialog's block", L"[dialog 104]\n" + named + L"press cancel\n[end]\n", modal, Dialog::kCancel, 0},
        {"a plain answer within a block", L"[dialog 104]\n" + plain + L"press cancel\n[end]\n", modal,
         Dialog::kCancel, 1},
        {"before a file dialog's answer", named + L"[file] " + path("new") + L"\n", saveDialog, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiDriver::install(nullptr);
        script(c.lines + L"LINE\n");
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(driver().failures(), c.failures);
        EXPECT_EQ(input_.peek()->text, L"LINE");
    }
    EXPECT_TRUE(logged(L"[message 要替换它吗] press yes: no box asked for it; passed over"));
}

// A script that answers for its own output runs again: the first time
// nothing asks and the answer is passed over; the second time the question
// about the file the first run wrote takes it.
TEST_F(MessageAndFileDialogTest, ASaveThatAnswersForItsOwnOutputRunsAgain)
{
    const std::wstring run = L"[file] " + path("out") + L"\n[message 要替换它吗] press yes\n";
    script(run + run + L"LINE\n");
    FileDialog save(FileDialog::Mode::save, L"", L"csv");
    save.setOverwritePrompt(true);
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(save.run()) << "pass " << pass;
        std::ofstream(folder / "out.csv") << pass;
    }
    EXPECT_EQ(driver().failures(), 0);
    EXPECT_EQ(input_.peek()->text, L"LINE");
    EXPECT_TRUE(logged(path("out.csv") + L" 已存在。"));
    EXPECT_TRUE(logged(L"message box answered: yes"));
}

TEST(FileFilterTest, ParsesTheFilterText)
{
    const auto entries = FileFilter::parse(L"数据库备份文件(*.bak)|*.bak|所有文件(*.*)|*.*||");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].description, L"数据库备份文件(*.bak)");
    EXPECT_EQ(entries[0].patterns, std::vector<std::wstring>{L"*.bak"});
    EXPECT_EQ(entries[1].patterns, std::vector<std::wstring>{L"*.*"});
    const auto several = FileFilter::parse(L"Drawings|*.dwg; *.DXF|Dwg File(*.dwg)|*.dwg");
    ASSERT_EQ(several.size(), 2u);
    EXPECT_EQ(several[0].patterns.size(), 2u);
    EXPECT_TRUE(FileFilter::matches(several[0], L"plan.dxf"));
    EXPECT_FALSE(FileFilter::matches(several[0], L"plan.dwg.bak"));
    EXPECT_TRUE(FileFilter::matches(L"a?c*.txt", L"ABCdef.TXT"));
    EXPECT_TRUE(FileFilter::parse(L"").empty());
    EXPECT_TRUE(FileFilter::parse(L"no patterns").empty());
}

TEST_F(MessageAndFileDialogTest, OpenSaveAndMultipleOpen)
{
    script(L"[file] " + path("a.dwg") + L"\n"
           L"[file] " + path("new") + L"\n"
           L"[file] " + path("a.dwg") + L"|" + path("b.dwg") + L"\n"
           L"[file] " + path("missing.dwg") + L"\n"
           L"[file] *cancel*\n");
    FileDialog open(FileDialog::Mode::open, L"图形文件(*.dwg)|*.dwg|所有文件(*.*)|*.*||", L"dwg");
    ASSERT_TRUE(open.run());
    EXPECT_EQ(open.path(), path("a.dwg"));
    EXPECT_EQ(open.filterIndex(), 0);

    FileDialog save(FileDialog::Mode::save, L"Excel(*.xlsx)|*.xlsx||", L"xlsx");
    ASSERT_TRUE(save.run());
    EXPECT_EQ(save.path(), path("new.xlsx"));

    FileDialog many(FileDialog::Mode::openMultiple, L"图形文件(*.dwg)|*.dwg||", L"dwg");
    ASSERT_TRUE(many.run());
    EXPECT_EQ(many.paths(), (std::vector<std::wstring>{path("a.dwg"), path("b.dwg")}));

    EXPECT_FALSE(open.run());  // missing file
    EXPECT_FALSE(open.run());  // cancelled
    EXPECT_FALSE(open.run());  // unanswered
}

TEST_F(MessageAndFileDialogTest, SaveOverAnExistingFileAsksFirst)
{
    // A drawing typed as ".dwg" is written as ".dxf": the question is about
    // the file the save would replace.
    std::ofstream(folder / "c.dxf") << "x";
    script(L"[file] " + path("c.dwg") + L"\n[message] press yes\n[file] " + path("c.dwg") + L"\n[file] *cancel*\n");
    FileDialog save(FileDialog::Mode::save, L"", L"dwg");
    save.setOverwritePrompt(true);
    EXPECT_TRUE(save.run());
    EXPECT_FALSE(save.keptFile());
    EXPECT_FALSE(save.run());  // the question unanswered: No
    EXPECT_TRUE(save.keptFile());
    EXPECT_TRUE(logged(path("c.dxf") + L" 已存在。"));
    // A cancel keeps no file: the user chose not to save.
    EXPECT_FALSE(save.run());
    EXPECT_FALSE(save.keptFile());
}

TEST_F(MessageAndFileDialogTest, TheQuestionNamesTheFileALinkWouldHaveReplaced)
{
    // The archive is kept in one folder and linked from another: saving
    // through the link replaces the file, and the question says which.
    fs::create_directories(folder / "kept");
    std::ofstream(folder / "kept" / "archive.bak") << "old";
    fs::create_symlink(folder / "kept" / "archive.bak", folder / "link.bak");
    script(L"[file] " + path("link.bak") + L"\n[message 要替换它吗] press no\n");
    FileDialog save(FileDialog::Mode::save, L"", L"bak");
    save.setOverwritePrompt(true);
    EXPECT_FALSE(save.run());
    EXPECT_TRUE(logged(path("kept/archive.bak") + L" 已存在。"));
    EXPECT_FALSE(logged(path("link.bak") + L" 已存在"));

    // Another user's link in a folder open to all is refused at once, named.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a link to a second user";
    fs::create_directories(folder / "shared");
    fs::permissions(folder / "shared", fs::perms(01777));
    const fs::path planted = folder / "shared" / "backup.bak";
    fs::create_symlink(folder / "kept" / "archive.bak", planted);
    ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0);
    script(L"[file] " + path("shared/backup.bak") + L"\n[message] press ok\n");
    EXPECT_FALSE(save.run());
    EXPECT_TRUE(logged(path("shared/backup.bak") + L": the link " + path("shared/backup.bak") +
                       L" belongs to another user in a folder everyone may write; it is not followed"));
    EXPECT_EQ(driver().failures(), 0);
}

TEST_F(MessageAndFileDialogTest, FolderAndColourDialogs)
{
    script(L"[folder] " + fromUtf8(folder.string()) + L"/\n[folder] " + path("a.dwg") +
           L"\n[color] 5\n[color] ByLayer\n[color] ByLayer\n");
    EXPECT_EQ(FolderDialog::choose(), fromUtf8(folder.string()));
    EXPECT_FALSE(FolderDialog::choose());  // a file is no folder
    EXPECT_EQ(ColorDialog::choose(1, false), 5);
    EXPECT_EQ(ColorDialog::choose(1, true), 256);
    EXPECT_FALSE(ColorDialog::choose(1, false));
}
