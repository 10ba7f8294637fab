/*
 * Runs command scripts against the fixture's document and tells from the entities left in model
 * space what each undo step took back. The drawing and its undo history carry over from one run()
 * to the next within a test, so later counts depend on earlier scripts. The unit of undo is a
 * group: usually one command, but also everything between undo begin and end, or everything done
 * under one write lock.
 */
#include "EditorFixture.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/UndoHistory.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/editor/BuiltinCommands.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CommandStack.h"
#include "host/editor/CommandToken.h"
#include "host/editor/CommandFlags.h"
#include "host/editor/Document.h"
#include "host/editor/UserInput.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"

using namespace cad;

class UndoCommandsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        BuiltinCommands::registerAll();
    }
    // An empty line in a script is a plain Enter, which ends LINE's points or a selection.
    void run(const std::wstring& script)
    {
        answers(script);
        CommandProcessor::instance().run();
    }
    std::size_t entityCount()
    {
        ObjectGuard<BlockTableRecord> ms(db()->modelSpaceId(), OpenMode::forRead);
        return ms->entityIds().size();
    }
    // Gives the first circle in model space order. With no circle it returns a point where no test
    // puts one, so the comparison fails cleanly.
    Point3d circleCenter()
    {
        ObjectGuard<BlockTableRecord> ms(db()->modelSpaceId(), OpenMode::forRead);
        for (const ObjectId& id : ms->entityIds())
            if (auto* c = Circle::cast(id.object()))
                return c->center();
        return Point3d(-1, -1, -1);
    }
};

TEST_F(UndoCommandsTest, UTakesBackOneCommandAndRedoGivesItBack)
{
    // Three points make two lines, the circle is the third entity, and MOVE shifts them all by 100
    // in x, taking the centre from 5,5 to 105,5.
    run(L"line\n0,0\n10,0\n10,10\n\ncircle\n5,5\n2\nmove\nall\n\n0,0\n100,0\n");
    ASSERT_EQ(entityCount(), 3u);
    ASSERT_EQ(circleCenter(), Point3d(105, 5, 0));

    run(L"u\n");
    EXPECT_EQ(circleCenter(), Point3d(5, 5, 0));
    EXPECT_NE(transcript().find(L"Undo: MOVE"), std::wstring::npos);
    run(L"u\n");
    EXPECT_EQ(entityCount(), 2u); // the circle is gone, the two lines stay
    // Redo gives back only what the last U took. The move undone before it stays undone, so the
    // centre is 5,5 and not 105,5.
    run(L"redo\n");
    EXPECT_EQ(entityCount(), 3u);
    EXPECT_EQ(circleCenter(), Point3d(5, 5, 0));
}

TEST_F(UndoCommandsTest, UndoTakesANumberOfCommandsAndSaysWhenNothingIsLeft)
{
    run(L"line\n0,0\n10,0\n\nline\n0,5\n10,5\n\nline\n0,9\n10,9\n\n");
    run(L"undo\n2\n");
    EXPECT_EQ(entityCount(), 1u);
    // One line is left, so asking for five takes that one and reports the end.
    run(L"undo\n5\n");
    EXPECT_EQ(entityCount(), 0u);
    EXPECT_NE(transcript().find(L"Everything has been undone."), std::wstring::npos);
}

TEST_F(UndoCommandsTest, AChangeAfterUEndsRedo)
{
    run(L"circle\n0,0\n1\nu\ncircle\n9,9\n1\nredo\n");
    EXPECT_EQ(entityCount(), 1u);
    EXPECT_NE(transcript().find(L"Nothing to redo"), std::wstring::npos);
}

TEST_F(UndoCommandsTest, BeginAndEndMakeOneGroupAndBackReturnsToTheMark)
{
    // The mark is set after the first circle, the second circle stands alone, and the third circle
    // and the line fall between begin and end.
    run(L"circle\n0,0\n1\nundo\nmark\ncircle\n5,0\n1\nundo\nbe\ncircle\n9,0\n1\nline\n0,0\n1,1\n\nundo\ne\n");
    ASSERT_EQ(entityCount(), 4u);
    run(L"u\n");
    EXPECT_EQ(entityCount(), 2u); // the group of the third circle and the line
    run(L"undo\nback\n");
    EXPECT_EQ(entityCount(), 1u);
    EXPECT_EQ(circleCenter(), Point3d(0, 0, 0));
}

TEST_F(UndoCommandsTest, ACancelledCommandKeepsWhatItPostedAndUTakesItBackWhole)
{
    // Four points post three lines before the cancel, and all three are in one group.
    run(L"line\n0,0\n10,0\n10,10\n20,10\n*cancel*\n");
    ASSERT_EQ(entityCount(), 3u);
    run(L"u\n");
    EXPECT_EQ(entityCount(), 0u);
}

// A command that draws and sets a header variable, then gives it all back
// when its prompt is cancelled (a placement cancelled at its first point):
// the drawing is as it was, DBMOD included, and U finds nothing of it. Run
// inside another command it gives nothing back, as the outer one's changes
// share its undo group.
TEST_F(UndoCommandsTest, ACommandGivingBackWhatItChangedLeavesTheDrawingAsItWas)
{
    bool reverted = false;
    CommandStack::instance().addCommand(L"UNDOTEST", L"DRAWTHENBACK", L"DRAWTHENBACK", cmdflag::modal, [&] {
        {
            // The guard's block ends before the prompt, so model space is no longer held open when
            // the command reverts.
            ObjectGuard<BlockTableRecord> ms(db()->modelSpaceId(), OpenMode::forWrite);
            auto* line = new Line(Point3d(0, 0, 0), Point3d(5, 5, 0));
            ASSERT_EQ(ms->appendEntity(line), Status::ok);
            line->close();
        }
        ASSERT_EQ(db()->setTextsize(7.5), Status::ok);
        Point3d at;
        if (getPoint(nullptr, L"\nPoint: ", at) != rt::normal)
            reverted = CommandProcessor::instance().revertRunningCommand();
    });
    const double textSize = db()->textsize();
    run(L"drawthenback\n*cancel*\n");
    EXPECT_TRUE(reverted);
    EXPECT_EQ(entityCount(), 0u);
    EXPECT_EQ(db()->textsize(), textSize);
    EXPECT_EQ(doc_->modifiedFlags(), 0);
    // This really calls undo, which would change the drawing if a group were left, so it comes
    // after the other checks.
    EXPECT_FALSE(db()->undoHistory().undo().has_value()) << "nothing to undo";

    run(L"circle\n0,0\n1\ndrawthenback\n*cancel*\n");
    EXPECT_EQ(entityCount(), 1u) << "the circle stays";
    EXPECT_NE(doc_->modifiedFlags(), 0) << "the circle's change stays counted";

    CommandStack::instance().addCommand(L"UNDOTEST", L"OUTER", L"OUTER", cmdflag::modal, [] {
        CommandProcessor::instance().command({CommandToken(L"_.DRAWTHENBACK")});
    });
    // Starts as true so that the false below can only come from the inner command's refused
    // revert.
    reverted = true;
    // The script has no line for the inner prompt, so getPoint is cancelled and the revert is
    // tried. It is refused and the new line stays beside the circle, which makes two entities.
    run(L"outer\n");
    EXPECT_FALSE(reverted) << "inside another command";
    EXPECT_EQ(entityCount(), 2u);
    // DRAWTHENBACK refers to this test's locals, so it must leave the shared command stack before
    // they go.
    CommandStack::instance().removeGroup(L"UNDOTEST");
}

TEST_F(UndoCommandsTest, AWriteLockOutsideCommandsIsOneGroup)
{
    DocumentManager& docs = DocumentManager::instance();
    // The three circles are added through separate opens, yet share the group that lasts until the
    // unlock. The name given here is what U prints.
    ASSERT_EQ(docs.lockDocument(doc_, DocLockMode::write, L"PANEL"), Status::ok);
    for (int i = 0; i < 3; ++i) {
        ObjectGuard<BlockTableRecord> ms(db()->modelSpaceId(), OpenMode::forWrite);
        auto* circle = new Circle(Point3d(i, 0, 0), Vector3d::kZAxis, 1);
        ms->appendEntity(circle);
        circle->close();
    }
    docs.unlockDocument(doc_);
    ASSERT_EQ(entityCount(), 3u);
    run(L"u\n");
    EXPECT_EQ(entityCount(), 0u);
    EXPECT_NE(transcript().find(L"Undo: PANEL"), std::wstring::npos);
}

TEST_F(UndoCommandsTest, UndoLimitBoundsTheGroupsKept)
{
    ASSERT_EQ(setVar(L"UNDOLIMIT", TypedValue(5003, 1)), rt::normal);
    // With a limit of 1 the second circle's group pushes out the first's, so the second U finds
    // nothing and one circle stays.
    run(L"circle\n0,0\n1\ncircle\n5,0\n1\nu\nu\n");
    EXPECT_EQ(entityCount(), 1u);
    ASSERT_EQ(setVar(L"UNDOLIMIT", TypedValue(5003, 50)), rt::normal);
    TypedValue limit;
    getVar(L"UNDOLIMIT", limit);
    EXPECT_EQ(limit.asInt(), 50);
}
