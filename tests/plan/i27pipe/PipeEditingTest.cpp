// Lines to pipes, the pipe dialog with its database choice, EditPipe and
// the double click on a pipe.

#include "PipeTestSupport.h"

#include "plan/wiring/CDoubleClickPipe.h"
#include "plan/wiring/CEditPipeInstanceCmd.h"
#include "plan/wiring/CLineToLeadCmd.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/SelectionSets.h"

namespace {

// The tests put lines, polylines or pipes into the drawing, script the selection and the pipe
// dialog (274), then reopen the entities to see what was stored. The dialog shows elevations in
// metres and the pipe stores drawing units: at scale 100 a stored 30 shows as 3, without a scale
// record 1 m is 1000 units.
class PipeEditingTest : public PipeCommandTest {
protected:
    cad::ObjectId Polyline(const cad::Point2dArray& verts, bool bClosed)
    {
        auto* polyline = new cad::Polyline();
        for (std::size_t i = 0; i < verts.size(); ++i)
            polyline->addVertexAt(static_cast<unsigned>(i), verts[i]);
        polyline->setClosed(bClosed);
        return add(polyline);
    }
    // The elevation is given in drawing units, as the pipe stores it, not in the metres the dialog
    // shows.
    cad::ObjectId Pipe(int nCount, double dElevation)
    {
        auto* pipe = new OstrelCablePath({0, 0, 0}, {100, 0, 0});
        pipe->SetPipeType(L"焊接钢管");
        pipe->SetPipeCount(nCount);
        pipe->SetElevation(dElevation);
        pipe->SetMaterialName(L"新设焊接钢管");
        return add(pipe);
    }
    static bool Exists(const cad::ObjectId& id)
    {
        // An erased entity no longer opens in the ordinary way, so the open status tells whether
        // it is still there.
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        return entity.openStatus() == cad::Status::ok;
    }
};

TEST_F(PipeEditingTest, LineToPipeMakesOnePipePerStraightSegment)
{
    // Added first so that the line can be put on it. The colour set on the line itself must reach
    // the pipe as well.
    CLayerUtil::Add(L"弱电线", 5, db());
    auto* line = new cad::Line({0, 0, 250}, {100, 0, 250});
    line->setLayer(L"弱电线");
    line->setColorIndex(6);
    const cad::ObjectId lineId = add(line);
    const cad::ObjectId open = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, false);
    const cad::ObjectId closed = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
    answers(pick(lineId) + L"\n" + pick(open) + L"\n" + pick(closed) + L"\n\n");
    CLineToLeadCmd().Execute();
    // The pipes follow the order of the picks: 0 is the line's, 1 to 3 the open polyline's, 4 to 6
    // the closed one's. So pipes[6] is the third side, and the side from (0, 100) back to (0, 0)
    // has no pipe.
    const cad::ObjectIdArray pipes = Pipes();
    // 1 for the line, 3 for each polyline: a closed one's closing segment
    // gives none.
    ASSERT_EQ(pipes.size(), 7u);
    EXPECT_FALSE(Exists(lineId));
    EXPECT_FALSE(Exists(open));
    EXPECT_FALSE(Exists(closed));
    cad::ObjectGuard<OstrelCablePath> first(pipes[0], cad::OpenMode::forRead);
    EXPECT_EQ(first->layer(), L"弱电线");
    EXPECT_EQ(first->colorIndex(), 6);
    EXPECT_EQ(first->GetPipeType(), L"");
    EXPECT_DOUBLE_EQ(first->GetElevation(), 250.0) << "the z of its start";
    EXPECT_EQ(first->GetPipeCount(), 1);
    first.close();
    EXPECT_TRUE(SameVerts(VertsOf(pipes[6]), {{100, 100}, {0, 100}}));
}

TEST_F(PipeEditingTest, EditPipeShowsTheFirstAndGivesAllTheSameValues)
{
    CDwgScaleUtil::SetScale(100, 100, db());
    const cad::ObjectId a = Pipe(2, 30);
    const cad::ObjectId b = Pipe(3, 50);
    const cad::ObjectId c = Pipe(4, 70);
    // The three pipes differ in count and elevation, so the values expected in the boxes can only
    // be those of the first one picked. Typing 2.5 m gives 2.5 * 1000 / 100 = 25 units.
    answers(pick(a) + L"\n" + pick(b) + L"\n" + pick(c) + L"\n\n[dialog 274]\nexpect caption = 编辑导线\n"
            L"expect 217 = 3\nexpect 491 = 2\nexpect 435 = 新设焊接钢管\nset 217 = 2.5\nset 491 = 5\n"
            L"set 402 = 0.5\nset 394 = SC25\nset 440 = m\nset 444 = [数量]*1.1\nset 441 = 暗敷\nclick ok\n[end]\n");
    CEditPipeInstanceCmd().Execute();
    for (const cad::ObjectId& id : {a, b, c}) {
        cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forRead);
        EXPECT_DOUBLE_EQ(pipe->GetElevation(), 25.0);
        EXPECT_EQ(pipe->GetPipeCount(), 5);
        EXPECT_DOUBLE_EQ(pipe->GetLineWidth(), 0.5);
        EXPECT_EQ(pipe->GetSpec(), L"SC25");
        EXPECT_EQ(pipe->GetFormula(), L"[数量]*1.1");
        EXPECT_EQ(pipe->GetRemark(), L"暗敷");
        // Its box was left untouched, so the value shown there is written back as it was.
        EXPECT_EQ(pipe->GetMaterialName(), L"新设焊接钢管");
        EXPECT_EQ(pipe->GetPipeType(), L"焊接钢管") << "the type stays";
    }
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(PipeEditingTest, OutOfRangeValuesKeepTheDialogOpenAndCancelChangesNothing)
{
    const cad::ObjectId a = Pipe(2, 30);
    // Counts of 0 and 101 and a width of 100.5 lie just outside what the dialog accepts.
    for (const wchar_t* edit : {L"set 491 = 0", L"set 491 = 101", L"set 402 = 100.5"}) {
        // MessageBoxes reads the whole transcript, so the box of the previous round has to go
        // before this one is counted.
        cad::UiDriver::current().clearTranscript();
        // After the message the dialog has to be open still, or the click on cancel would find
        // nothing to press.
        answers(pick(a) + L"\n\n[dialog 274]\n" + edit + L"\nclick ok\n[message] press ok\nclick cancel\n[end]\n");
        CEditPipeInstanceCmd().Execute();
        EXPECT_EQ(MessageBoxes().size(), 1u) << edit;
        cad::ObjectGuard<OstrelCablePath> pipe(a, cad::OpenMode::forRead);
        EXPECT_EQ(pipe->GetPipeCount(), 2);
        EXPECT_DOUBLE_EQ(pipe->GetElevation(), 30.0);
    }
    // A text in the elevation box is refused as it is set: nothing waits for OK.
    cad::UiDriver::current().clearTranscript();
    // The driver counts the refused text as a failure of the script. That is expected here, so the
    // test looks at the difference and not at zero.
    const int before = cad::UiDriver::current().failures();
    answers(pick(a) + L"\n\n[dialog 274]\nset 217 = abc\nclick ok\n[end]\n");
    CEditPipeInstanceCmd().Execute();
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(cad::UiDriver::current().failures() - before, 1);
    cad::ObjectGuard<OstrelCablePath> pipe(a, cad::OpenMode::forRead);
    EXPECT_DOUBLE_EQ(pipe->GetElevation(), 30.0);
}

TEST_F(PipeEditingTest, ADatabaseRowFillsEverythingButTheCount)
{
    PipeTypes({{L"焊接钢管", 3.0}, {L"镀锌钢管", -0.7, 8, false}});
    const cad::ObjectId a = Pipe(2, 30);
    // The text typed into box 394 is there to be overwritten: SC20 afterwards shows that the
    // chosen row replaces what was entered by hand. The list dialog opens from inside the pipe
    // dialog, so its section is nested.
    answers(pick(a) + L"\n\n[dialog 274]\nset 394 = 手写\nclick 678\n[dialog 338]\nexpect caption = 选择防护管线\n"
                      L"list 679 select 新设镀锌钢管\nclick ok\n[end]\nexpect 394 = SC20\nexpect 435 = 新设镀锌钢管\n"
                      L"expect 217 = -0.7\nexpect 402 = 0.3\nexpect 491 = 2\nclick ok\n[end]\n");
    CEditPipeInstanceCmd().Execute();
    cad::ObjectGuard<OstrelCablePath> pipe(a, cad::OpenMode::forRead);
    EXPECT_EQ(pipe->GetMaterialName(), L"新设镀锌钢管") << "disabled rows are listed too";
    // No scale record in this drawing, so -0.7 m becomes -700 units.
    EXPECT_DOUBLE_EQ(pipe->GetElevation(), -700.0);
    EXPECT_EQ(pipe->GetPipeCount(), 2);
    EXPECT_EQ(pipe->GetRemark(), L"吊顶内明敷");
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(PipeEditingTest, DoubleClickEditsThePipe)
{
    CDwgScaleUtil::SetScale(100, 100, db());
    const cad::ObjectId a = Pipe(2, 30);
    answers(L"[dialog 274]\nexpect 217 = 3\nset 491 = 7\nset 217 = 4.5\nclick ok\n[end]\n");
    cad::Entity* entity = nullptr;
    ASSERT_EQ(cad::openObject(entity, a, cad::OpenMode::forRead), cad::Status::ok);
    // The entity is handed over open for reading, as the test opened it. The edit may close it or
    // leave it open, so it is closed below only if it still is open; the guard that follows needs
    // it released.
    CDoubleClickPipe().startEdit(entity, cad::Point3d());
    if (entity->isReadEnabled() || entity->isWriteEnabled())
        entity->close();
    cad::ObjectGuard<OstrelCablePath> pipe(a, cad::OpenMode::forRead);
    EXPECT_EQ(pipe->GetPipeCount(), 7);
    EXPECT_DOUBLE_EQ(pipe->GetElevation(), 45.0);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

} // namespace
