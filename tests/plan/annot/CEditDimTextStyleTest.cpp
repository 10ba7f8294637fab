// One text look for many group labels and leaders, from the dialog.

#include "plan/shell/CEditDimTextStyleCmd.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDimensionItem.h"

#include "common/base/CIniFile.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/DrawingTestFixture.h"
#include "plan/annot/PlanAnnotTestSupport.h"

#include "host/geometry/Extents3d.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Runs the text style command over group labels and leaders through a scripted dialog, then reads
// the entities back from the drawing. SetUp must register the entity classes and load the dialog
// resources before a label is built or the command runs, and it adds the text style that the
// script selects by name. A test places its entities first, queues its answers next and calls
// Execute last, because the command takes its input from that queue. The helper dialog() writes
// the script of an accepted dialog; the refused case spells out its own.
class CEditDimTextStyleTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        RegisterAnnotationClasses();
        ASSERT_TRUE(LoadAnnotationResources());
        style_ = CTextStyleUtil::Add(L"弱电标注", L"txt.shx", L"gbcbig.shx", 1.0, db());
    }
    cad::ObjectId label(double rotation) const
    {
        CDimensionItem item;
        item.m_strText = L"WDZN-RYJS-2x1.5";
        item.m_bPlainText = true;
        auto* entity = new OstrelWcDimension(cad::Point3d(0, 0, 0), cad::Point3d(100, 100, 0), 10.0, 1.0, 0.7,
                                             OstrelWcDimension::kStartEnd, cad::ObjectId(), true, {item}, {});
        entity->SetRotation(rotation);
        return add(entity);
    }
    cad::ObjectId leader() const
    {
        return add(new OstrelLeader(cad::Point3d(0, 0, 0), cad::Point3d(100, 0, 0), 10.0, 1.0, 0.7, {L"上"}, {L"下"}));
    }
    static std::wstring dialog(const std::wstring& height, bool rotate, const std::wstring& rotation)
    {
        // The rotation is typed in degrees and is filled in even when box 686 is off, so a test
        // can show that a cleared box makes the command ignore the value.
        return L"[dialog 343]\nselect 465 = 弱电标注\nset 386 = " + height + L"\nset 615 = 0.8\ncheck 686 " +
               (rotate ? L"on" : L"off") + L"\nset 687 = " + rotation + L"\nclick ok\n[end]\n";
    }
    static double width(cad::ObjectId id)
    {
        cad::ObjectGuard<OstrelWcDimension> entity(id, cad::OpenMode::forRead);
        cad::Extents3d extents;
        entity->getGeomExtents(extents);
        return extents.maxPoint().x - extents.minPoint().x;
    }
    cad::ObjectId style_;
};

TEST_F(CEditDimTextStyleTest, LabelsAndLeadersTakeTheScaledHeightAndAnAbsoluteRotation)
{
    CDwgScaleUtil::SetScale(100, 100, db());
    const cad::ObjectId first = label(0.3);
    const cad::ObjectId second = label(2.0);
    const cad::ObjectId arrow = leader();
    answers(dialog(L"3.5", true, L"90") + L"all\n\n");
    CEditDimTextStyleCmd().Execute();
    for (const cad::ObjectId& id : {first, second}) {
        cad::ObjectGuard<OstrelWcDimension> entity(id, cad::OpenMode::forRead);
        // The dialog takes the height on paper: 3.5 at scale 100 gives 350 in the drawing.
        EXPECT_DOUBLE_EQ(entity->GetTextHeight(), 350.0);
        EXPECT_DOUBLE_EQ(entity->GetWidthFactor(), 0.8);
        EXPECT_EQ(entity->GetTextStyle(), style_);
        // The labels started at 0.3 and 2.0 and both must end at 90 degrees, so the angle replaces
        // the old one and is not added to it.
        EXPECT_NEAR(entity->GetRotation(), std::numbers::pi / 2, 1e-12);
    }
    cad::ObjectGuard<OstrelLeader> entity(arrow, cad::OpenMode::forRead);
    EXPECT_DOUBLE_EQ(entity->GetTextHeight(), 350.0);
    EXPECT_DOUBLE_EQ(entity->GetTextWidthFactor(), 0.8);
    EXPECT_NEAR(entity->GetRotation(), std::numbers::pi / 2, 1e-12);
    EXPECT_GT(entity->GetLength(), 10.0);

    const CIniFile settings(CAppDirectoryUtility::GetIniFilePath());
    std::wstring stored;
    settings.GetValueOfKey(L"EditDimTextStyleDlg", L"textHeight", stored);
    // The unscaled height is kept, with two decimals: 3.5 typed is stored as 3.50, not as 350.
    EXPECT_EQ(stored, L"3.50");
    settings.GetValueOfKey(L"EditDimTextStyleDlg", L"textStyleName", stored);
    EXPECT_EQ(stored, L"弱电标注");
}

TEST_F(CEditDimTextStyleTest, ClearedRotationKeepsRotationsButStillResizes)
{
    const cad::ObjectId id = label(0.3);
    const double before = width(id);
    answers(dialog(L"5", false, L"45") + L"all\n\n");
    CEditDimTextStyleCmd().Execute();
    cad::ObjectGuard<OstrelWcDimension> entity(id, cad::OpenMode::forRead);
    EXPECT_DOUBLE_EQ(entity->GetTextHeight(), 500.0) << "100 without a scale record";
    EXPECT_DOUBLE_EQ(entity->GetRotation(), 0.3);
    // Releases the label before width() opens the same object again.
    entity.close();
    EXPECT_GT(width(id), before + 100.0) << "the label line grows with its texts";
}

TEST_F(CEditDimTextStyleTest, RefusedOrCancelledDialogChangesNothing)
{
    const cad::ObjectId id = label(0.3);
    // A height of 0 is refused and the dialog stays open after OK, so the script needs the Cancel
    // to end it. No selection follows, as the command must stop there.
    answers(L"[dialog 343]\nset 386 = 0\nclick ok\nclick cancel\n[end]\n");
    CEditDimTextStyleCmd().Execute();
    cad::ObjectGuard<OstrelWcDimension> entity(id, cad::OpenMode::forRead);
    // 1.0 is the height label() builds with.
    EXPECT_DOUBLE_EQ(entity->GetTextHeight(), 1.0);
}

} // namespace
