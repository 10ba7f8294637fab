/*
 * Feeds scripted input to the command processor and compares what the commands leave behind. The
 * fixture registers TWOPOINTS (local name TP) and a logging reactor before a test and removes both
 * afterwards. The tests then look at the points in picked, the event string in the log, the
 * command line transcript and the returned status. Text given to answers() waits until run(), or a
 * prompt inside a command, takes it.
 */
#include "EditorFixture.h"

#include "host/editor/CommandFlags.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CommandStack.h"
#include "host/editor/Editor.h"
#include "host/editor/EditorReactor.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"

using namespace cad;

namespace {

// A command that asks for two points and records them.
std::vector<Point3d> picked;
int lastStatus = 0;
// Stops at the first prompt that does not return rt::normal, so picked holds accepted points alone
// and lastStatus tells how the last prompt ended.
void twoPoints()
{
    Point3d p;
    for (int i = 0; i < 2; ++i) {
        lastStatus = getPoint(nullptr, L"\nPoint: ", p);
        if (lastStatus != rt::normal)
            return;
        picked.push_back(p);
    }
}

// Joins the events into one string, so a single comparison checks names and order together, as in
// "start TWOPOINTS;end TWOPOINTS;".
class CommandLog : public EditorReactor {
public:
    void commandWillStart(const std::wstring& n) override { log += L"start " + n + L";"; }
    void commandEnded(const std::wstring& n) override { log += L"end " + n + L";"; }
    void commandCancelled(const std::wstring& n) override { log += L"cancel " + n + L";"; }
    void unknownCommand(const std::wstring& n) override { log += L"unknown " + n + L";"; }
    std::wstring log;
};

} // namespace

class EditorCommandTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        picked.clear();
        CommandStack::instance().addCommand(L"TESTS", L"TWOPOINTS", L"TP", cmdflag::modal, twoPoints);
        Editor::instance().addReactor(&log_);
    }
    void TearDown() override
    {
        // The reactor was handed over by address and is a member of the test object, so it has to
        // be removed before that object is destroyed.
        Editor::instance().removeReactor(&log_);
        CommandStack::instance().removeGroup(L"TESTS");
        EditorFixture::TearDown();
    }
    CommandLog log_;
};

TEST_F(EditorCommandTest, RegistryRefusesDuplicatesAndFindsByEitherName)
{
    auto& stack = CommandStack::instance();
    // The name differs from TWOPOINTS in case alone and is still refused, so names compare without
    // case. The cast pins the status's numeric value, not just its enumerator.
    EXPECT_EQ(static_cast<int>(stack.addCommand(L"TESTS", L"twopoints", L"OTHER", 0, twoPoints)), 23);
    // The clash is with the local name TP of another group: a different group does not make a
    // taken name free.
    EXPECT_EQ(stack.addCommand(L"MORE", L"ANOTHER", L"tp", 0, twoPoints), Status::duplicateKey);
    ASSERT_EQ(stack.addCommand(L"MORE", L"-TWOPOINTS", L"-TP", 0, twoPoints), Status::ok);
    EXPECT_EQ(stack.lookupCmd(L"tp")->globalName, L"TWOPOINTS");
    EXPECT_EQ(stack.lookupCmd(L"_TwoPoints")->globalName, L"TWOPOINTS");
    EXPECT_FALSE(stack.lookupCmd(L"_tp")); // "_" asks for the global name
    EXPECT_EQ(stack.lookupCmd(L"-twopoints")->globalName, L"-TWOPOINTS");
    // "-TP" is a local name and the underscore asks for a global one, so nothing is found.
    EXPECT_EQ(stack.lookupCmd(L"_-tp"), std::nullopt);
    stack.removeGroup(L"MORE");
    EXPECT_EQ(stack.lookupCmd(L"-tp")->globalName, L"TWOPOINTS"); // falls back to the plain form
}

TEST_F(EditorCommandTest, CommandLoopRunsNamesAndReportsUnknownOnes)
{
    answers(L"nothing\ntp\n1,1\n2,2\n");
    CommandProcessor::instance().run();
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[1], Point3d(2, 2, 0));
    EXPECT_NE(transcript().find(L"Unknown command \"nothing\""), std::wstring::npos);
    // The unknown name is logged as typed and gets no start or end, while "tp" is logged under its
    // global name.
    EXPECT_EQ(log_.log, L"unknown nothing;start TWOPOINTS;end TWOPOINTS;");
}

TEST_F(EditorCommandTest, SentTextRunsAfterTheCommandAndBeforeTheNextLine)
{
    CommandStack::instance().addCommand(L"TESTS", L"SENDER", L"SENDER", 0, [] {
        // This queues the text. It supplies one point for a command that asks for two, so the
        // second prompt goes on to the script's 4,4.
        DocumentManager::instance().sendStringToExecute(nullptr, L"tp 3,3 ", false, true, true);
        picked.push_back(Point3d(-1, -1, 0));
    });
    answers(L"sender\n4,4\n");
    CommandProcessor::instance().run();
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(picked[0], Point3d(-1, -1, 0)); // the sender finished first
    EXPECT_EQ(picked[1], Point3d(3, 3, 0));   // then the sent text
    EXPECT_EQ(picked[2], Point3d(4, 4, 0));   // then the script
}

TEST_F(EditorCommandTest, EscapeInSentTextCancels)
{
    // The newline ends the command name, so the escape character meets the first point prompt and
    // no point is stored.
    CommandProcessor::instance().sendString(L"tp\n\x1b", true);
    CommandProcessor::instance().run();
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(lastStatus, rt::cancel);
    EXPECT_NE(log_.log.find(L"cancel TWOPOINTS;"), std::wstring::npos);
}

TEST_F(EditorCommandTest, HostCommandCallWithTokensAndPause)
{
    answers(L"7,7\n");
    // The first prompt takes the point token; the pause hands the second prompt to the script.
    const int rc = CommandProcessor::instance().command({L"TWOPOINTS", Point3d(5, 6, 0), CommandToken::pause()});
    EXPECT_EQ(rc, rt::normal);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0], Point3d(5, 6, 0));
    EXPECT_EQ(picked[1], Point3d(7, 7, 0)); // the pause took the script's answer
    // Tokens that run out inside a prompt cancel it; they never reach the script.
    answers(L"9,9\n");
    // One point for two prompts: the second finds no token left and cancels.
    EXPECT_EQ(CommandProcessor::instance().command({L"TWOPOINTS", L"1,2"}), rt::cancel);
    EXPECT_EQ(script_.peek()->text, L"9,9");
    EXPECT_EQ(CommandProcessor::instance().command({L"NOSUCHCOMMAND"}), rt::error);
}

TEST_F(EditorCommandTest, ExceptionsLeavingACommandArePrinted)
{
    CommandStack::instance().addCommand(L"TESTS", L"THROWER", L"THROWER", 0,
                                        [] { throw std::runtime_error("broken"); });
    answers(L"thrower\n");
    CommandProcessor::instance().run();
    EXPECT_NE(transcript().find(L"command THROWER: broken"), std::wstring::npos);
    // The exception must not leave the document busy or locked, or later commands would meet that
    // state.
    EXPECT_TRUE(doc_->isQuiescent());
    EXPECT_EQ(doc_->lockMode(), DocLockMode::notLocked);
}
