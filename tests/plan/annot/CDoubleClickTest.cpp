// Double-click editing of block references and group labels.

#include "plan/shell/CDoubleClickBlkRef.h"
#include "plan/shell/CDoubleClickDimension.h"

#include "common/drawing/BlockTestSupport.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "plan/annot/PlanAnnotTestSupport.h"

#include "appcommon/CDimensionItem.h"

#include <gtest/gtest.h>

namespace {

// Runs the double-click handlers on entities placed in the test database and checks what they
// leave there. A test first queues its dialog script with answers(), because the script is read
// while startEdit runs. doubleClick then opens the entity for read and hands it to the handler,
// and the result is read back through a new guard. A label starts with the subsystem FAS, so a
// change of subsystem shows up.
class CDoubleClickTest : public BlockTest {
protected:
    void SetUp() override
    {
        BlockTest::SetUp();
        RegisterAnnotationClasses();
        ASSERT_TRUE(LoadAnnotationResources());
    }
    cad::ObjectId label(double height) const
    {
        CDimensionItem item;
        item.m_strText = L"见系统图";
        item.m_bPlainText = true;
        auto* entity = new OstrelWcDimension(cad::Point3d(0, 0, 0), cad::Point3d(100, 100, 0), 10.0, height, 0.7,
                                             OstrelWcDimension::kStartEnd, cad::ObjectId(), false, {item}, {});
        entity->SetSubSystemName(L"FAS");
        return add(entity);
    }
    // An ASSERT in here leaves this helper alone; the calling test goes on to its own checks.
    template <class Handler> static void doubleClick(cad::ObjectId id)
    {
        cad::Entity* entity = nullptr;
        ASSERT_EQ(cad::openObject(entity, id, cad::OpenMode::forRead), cad::Status::ok);
        Handler().startEdit(entity, cad::Point3d());
        // A handler may close the entity itself or leave it open, so it is closed only when still
        // open. A leftover open state could block the guard that a test opens next.
        if (entity->isReadEnabled() || entity->isWriteEnabled())
            entity->close();
    }
};

TEST_F(CDoubleClickTest, BlockReferencesSayNotAvailable)
{
    define(L"B", {circle(0, 0, 10)});
    const cad::ObjectId id = CBlockUtil::InsertBlockRef(CBlockUtil::GetBlkDefId(L"B", db()), cad::Point3d(), 0.0);
    doubleClick<CDoubleClickBlkRef>(id);
    EXPECT_EQ(messageBoxes(), std::vector<std::wstring>{L"未实现"});
}

TEST_F(CDoubleClickTest, LabelShowsThePaperHeightAndStoresTheScaledOne)
{
    struct Case {
        int labelScale; // 0: no scale record
        double stored;
        const wchar_t* shown;
        const wchar_t* typed;
        double expected;
    };
    const cad::ObjectId style = CTextStyleUtil::Add(L"弱电标注", L"txt.shx", L"gbcbig.shx", 1.0, db());
    // Dividing by the label scale gives the shown height and multiplying stores the typed one: at
    // 100, 350 shows as 3.5 and a typed 5 becomes 500. At 1 both are the same number.
    for (const Case& c : {Case{100, 350, L"3.5", L"5", 500}, Case{0, 350, L"3.5", L"4", 400},
                          Case{1, 3, L"3", L"2.5", 2.5}}) {
        if (c.labelScale > 0)
            CDwgScaleUtil::SetScale(100, c.labelScale, db());
        const cad::ObjectId id = label(c.stored);
        answers(std::wstring(L"[dialog 203]\nexpect caption = 编辑智能标注\nexpect 386 = ") + c.shown +
                L"\nselect 465 = 弱电标注\nset 386 = " + c.typed + L"\nselect 466 = 广播\nclick ok\n[end]\n");
        doubleClick<CDoubleClickDimension>(id);
        cad::ObjectGuard<OstrelWcDimension> edited(id, cad::OpenMode::forRead);
        EXPECT_DOUBLE_EQ(edited->GetTextHeight(), c.expected);
        EXPECT_EQ(edited->GetTextStyle(), style);
        EXPECT_EQ(edited->GetSubSystemName(), L"广播");
        EXPECT_FALSE(edited->HasLeadLine()) << "the lead line is not written back";
    }
    // The expect lines are checked inside the driver, so its failure count is what brings a wrong
    // caption or shown height into the test result.
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CDoubleClickTest, CancelledLabelDialogChangesNothing)
{
    const cad::ObjectId id = label(350);
    // The 9 is typed before the cancel, so a handler that wrote edits straight to the label would
    // fail the height check below.
    answers(L"[dialog 203]\nset 386 = 9\nclick cancel\n[end]\n");
    doubleClick<CDoubleClickDimension>(id);
    cad::ObjectGuard<OstrelWcDimension> edited(id, cad::OpenMode::forRead);
    EXPECT_DOUBLE_EQ(edited->GetTextHeight(), 350.0);
}

} // namespace
