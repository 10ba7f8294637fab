/*
 * The label commands are run on conduits of known length, and the labels they leave in model space
 * are read back as text. A label states pipe count, specification and length in whole metres, and
 * it carries its conduit's handle, which the update command follows to restate it. The info
 * command needs a drawing scale, so the tests that expect labels set scale 1 first, while the
 * count mark works without one.
 */
#include "plan/wiring/CBatchLabelLeadInfoCmd.h"
#include "plan/wiring/CLabelLeadCountCmd.h"
#include "plan/wiring/CLabelLeadInfoCmd.h"
#include "plan/wiring/CUpdatePipeLabelCmd.h"

#include "PipeLibTestSupport.h"

#include "appcommon/CWcDimensionXDataUtil.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/BlockTableRecordIterator.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"

#include <numbers>

// The conduit label commands on a drawing without a scale record until a
// test gives it information scale 1: a conduit of two SC20 pipes, 14.2 m
// long on plan, labels 2*SC20-15m.
class CPipeLabelCmdTest : public PipeLibTest {
protected:
    CPipeLabelCmdTest() : PipeLibTest("pipelib-labels") {}
    void SetUp() override
    {
        PipeLibTest::SetUp();
        // The plan length is 14200 mm; 14.2 m is rounded up to the 15m of the label. The middle
        // vertex lies on the straight line between the ends.
        pipe_ = addPipe({{0, 0}, {7000, 0}, {14200, 0}}, 0, {.count = 2});
    }
    template <class T> std::vector<cad::ObjectId> IdsOf() const
    {
        std::vector<cad::ObjectId> ids;
        cad::ObjectGuard<cad::BlockTableRecord> space(db()->modelSpaceId(), cad::OpenMode::forRead);
        // Ids come in the order the iterator gives them; the tests count on that being the order
        // in which the labels were added.
        for (auto it = space->newIterator(); !it->done(); it->step())
            if (cad::ObjectGuard<T>(it->getEntityId(), cad::OpenMode::forRead))
                ids.push_back(it->getEntityId());
        return ids;
    }
    static std::wstring TextOf(cad::ObjectId labelId)
    {
        cad::ObjectGuard<OstrelWcDimension> label(labelId, cad::OpenMode::forRead);
        return label->GetAllDimString();
    }
    cad::ObjectId pipe_;
};

TEST_F(CPipeLabelCmdTest, LabelsStateTheQuantityAndPointAtTheirPipe)
{
    CDwgScaleUtil::SetScale(1, 1, db());
    const cad::ObjectId bare = addPipe({{0, 1000}, {1000, 1000}}, 0, {.spec = L""});
    // One run of the command takes all three rounds: a cancelled text point returns to the conduit
    // pick, and the empty answer at the end leaves the command.
    answers(pick(pipe_) + L"\n100,100\n300,300\n" + // to the right
            pick(pipe_) + L"\n100,100\n*cancel*\n" + // cancelled: back to the pick
            pick(bare) + L"\n100,1100\n-300,1300\n" + // to the left
            L"\n");
    CLabelLeadInfoCmd().Execute();
    const std::vector<cad::ObjectId> labels = IdsOf<OstrelWcDimension>();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(TextOf(labels[0]), L"2*SC20-15m");
    EXPECT_EQ(TextOf(labels[1]), L"1*焊接钢管-1m");
    cad::ObjectGuard<OstrelWcDimension> right(labels[0], cad::OpenMode::forRead);
    cad::ObjectGuard<OstrelWcDimension> left(labels[1], cad::OpenMode::forRead);
    // The direction follows the second point: from x = 100 to 300 gives rotation 0, from 100 to
    // -300 gives pi.
    EXPECT_NEAR(right->GetRotation(), 0.0, 1e-12);
    EXPECT_NEAR(left->GetRotation(), std::numbers::pi, 1e-12);
    cad::Handle linked;
    // One link is read with GetAppName and the other with the literal name. Drawings keep that
    // name, so a changed constant has to fail here.
    ASSERT_TRUE(CXDataUtil::GetEntityHandle(right.object(), CWcDimensionXDataUtil::GetAppName().c_str(), linked));
    EXPECT_EQ(linked, pipe_.handle());
    ASSERT_TRUE(CXDataUtil::GetEntityHandle(left.object(), L"cable_App", linked));
    EXPECT_EQ(linked, bare.handle());
}

TEST_F(CPipeLabelCmdTest, OneRunLabelsEachConduitWithTheRisesAtItsOwnEnds)
{
    CDwgScaleUtil::SetScale(1, 1, db());
    // 3 m up from a tray at 1 m: 3 + 2; 2 m down to a device at 1 m: 2 + 2.
    const cad::ObjectId toTray = addPipe({{0, 5000}, {3000, 5000}}, 3000);
    addTray({3000, 5000, 1000}, {3000, 7000, 1000});
    const cad::ObjectId toDevice = addPipe({{0, 8000}, {2000, 8000}}, 3000);
    addDevice({0, 8000, 0}, {DeviceAt(1.0)});
    // The three conduits share one run, so a rise carried over from one to the next would show in
    // the following length.
    answers(pick(pipe_) + L"\n100,100\n300,300\n" + pick(toTray) + L"\n100,5100\n300,5300\n" + pick(toDevice) +
            L"\n500,8100\n700,8300\n\n");
    CLabelLeadInfoCmd().Execute();
    std::vector<std::wstring> texts;
    for (const cad::ObjectId& id : IdsOf<OstrelWcDimension>())
        texts.push_back(TextOf(id));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"2*SC20-15m", L"1*SC20-5m", L"1*SC20-4m"}));
}

TEST_F(CPipeLabelCmdTest, UpdateRestatesLinkedLabelsOnly)
{
    CDwgScaleUtil::SetScale(1, 1, db());
    answers(pick(pipe_) + L"\n100,100\n300,300\n\n");
    CLabelLeadInfoCmd().Execute();
    const cad::ObjectId linked = IdsOf<OstrelWcDimension>().at(0);
    // A label of no conduit, and one whose conduit goes.
    CDimensionItem note;
    note.m_strText = L"备注";
    note.m_bPlainText = true;
    // This label gets a null conduit id and plain text, so there is nothing to restate it from.
    const cad::ObjectId free = add(new OstrelWcDimension({0, 5000, 0}, {100, 5100, 0}, 10, 3.5, 0.7,
                                                         OstrelWcDimension::kMiddle, cad::ObjectId(), true, {note}, {}));
    const cad::ObjectId gone = addPipe({{0, 8000}, {1000, 8000}}, 0);
    answers(pick(gone) + L"\n100,8100\n300,8300\n\n");
    CLabelLeadInfoCmd().Execute();
    // The newest label is the last one in model space, hence back().
    const cad::ObjectId orphan = IdsOf<OstrelWcDimension>().back();
    {
        // The block closes both write guards before the labels are read and the update command
        // opens the conduits itself.
        cad::ObjectGuard<OstrelCablePath> pipe(pipe_, cad::OpenMode::forWrite);
        pipe->SetPipeCount(3);
        cad::ObjectGuard<cad::Entity> erased(gone, cad::OpenMode::forWrite);
        erased->erase();
    }
    EXPECT_EQ(TextOf(linked), L"2*SC20-15m"); // not followed until asked
    // "all" also selects the free label and the orphan, so they keep their texts because the
    // command passes over them, not because they were not picked.
    answers(L"all\n\n");
    CUpdatePipeLabelCmd().Execute();
    EXPECT_EQ(TextOf(linked), L"3*SC20-15m");
    EXPECT_EQ(TextOf(free), L"备注");
    EXPECT_EQ(TextOf(orphan), L"1*SC20-1m");
}

TEST_F(CPipeLabelCmdTest, WithoutADrawingScaleNothingIsAsked)
{
    answers(pick(pipe_) + L"\n");
    CLabelLeadInfoCmd().Execute();
    EXPECT_TRUE(printed(L"绘图比例未设置,请设置绘图比例后重试."));
    EXPECT_TRUE(IdsOf<OstrelWcDimension>().empty());
}

TEST_F(CPipeLabelCmdTest, CountMarkOnlyOnTheEndToEndLine)
{
    // An offset of 0.01 is already too far from the line between the conduit's ends.
    answers(pick(pipe_) + L"\n5000,0.01\n"); // off the line: ends without a mark
    CLabelLeadCountCmd().Execute();
    EXPECT_TRUE(IdsOf<cad::Line>().empty());
    answers(pick(pipe_) + L"\n5000,0\n\n");
    CLabelLeadCountCmd().Execute();
    const std::vector<cad::ObjectId> lines = IdsOf<cad::Line>();
    const std::vector<cad::ObjectId> texts = IdsOf<cad::Text>();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    cad::ObjectGuard<cad::Line> slash(lines[0], cad::OpenMode::forRead);
    // The slash is 20 long at 45 degrees, so each half spans 10 / sqrt(2), about 7.07, in x and y:
    // from (5007.07, 7.07) to (4992.93, -7.07).
    const double half = 10.0 / std::numbers::sqrt2;
    EXPECT_TRUE(slash->startPoint().isEqualTo({5000 + half, half, 0}, cad::Tol(1e-6, 1e-6)));
    EXPECT_TRUE(slash->endPoint().isEqualTo({5000 - half, -half, 0}, cad::Tol(1e-6, 1e-6)));
    cad::ObjectGuard<cad::Text> count(texts[0], cad::OpenMode::forRead);
    // The mark's text is the pipe count that SetUp gave the conduit.
    EXPECT_EQ(count->textString(), L"2");
}

TEST_F(CPipeLabelCmdTest, BatchLabelIsWithdrawn)
{
    // No scale is set and no answers are queued; the message is the command's whole effect.
    CBatchLabelLeadInfoCmd().Execute();
    EXPECT_TRUE(printed(L"此命令已取消."));
    EXPECT_TRUE(IdsOf<OstrelWcDimension>().empty());
}
