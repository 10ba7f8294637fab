// Label items: their lines, the widest line, and the XData that ties a
// conduit label to its conduit path.

#include "appcommon/CDimensionItem.h"
#include "appcommon/CDimensionItemUtil.h"
#include "appcommon/CWcDimensionXDataUtil.h"

#include "common/drawing/CTextUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/entities/Line.h"

namespace {

// The text is the same 原文 for every item, so a line that shows it can only come from the
// plain-text path and not from the counted format.
CDimensionItem Item(const wchar_t* kind, int count, const wchar_t* spec, const wchar_t* material, double length,
                    bool plain = false)
{
    CDimensionItem item;
    item.m_strText = L"原文";
    item.m_strKind = kind;
    item.m_nCount = count;
    item.m_strSpec = spec;
    item.m_strMaterialName = material;
    item.m_dLength = length;
    item.m_strUnit = L"m";
    item.m_bPlainText = plain;
    return item;
}

} // namespace

TEST(CDimensionItemTest, ANewItemIsEmpty)
{
    const CDimensionItem item;
    EXPECT_TRUE(item.m_strText.empty() && item.m_strMaterialName.empty() && item.m_strSpec.empty() &&
                item.m_strUnit.empty() && item.m_strRemark.empty() && item.m_strKind.empty() &&
                item.m_strSubSystemName.empty());
    EXPECT_EQ(item.m_dLength, 0.0);
    EXPECT_EQ(item.m_nCount, 0);
    EXPECT_FALSE(item.m_bPlainText);
    EXPECT_EQ(item.GetText(), L"");
}

// A counted line is count*name-length with m at the end. The name is the specification or, if that
// is empty, the material name.
TEST(CDimensionItemTest, LinesOfCablesAndMaterialsAreCounted)
{
    struct Case {
        CDimensionItem item;
        const wchar_t* line;
    };
    // Lengths are rounded to whole numbers: 35.6 gives 36, 12.4 gives 12, and 0.4 gives 0 and is
    // still printed.
    const Case cases[] = {
        {Item(L"线缆", 4, L"RVV-2x1.5", L"电源线", 35.6), L"4*RVV-2x1.5-36m"},
        {Item(L"线缆", 4, L"", L"电源线", 35.6), L"4*电源线-36m"},
        {Item(L"防护材料", 1, L"SC20", L"钢管", 12.4), L"1*SC20-12m"},
        {Item(L"防护材料", 2, L"SC20", L"", 0.4), L"2*SC20-0m"},
        // Any other kind, or a plain-text item, shows the text alone.
        {Item(L"其他", 4, L"RVV-2x1.5", L"电源线", 35.6), L"原文"},
        {Item(L"", 4, L"RVV-2x1.5", L"电源线", 35.6), L"原文"},
        {Item(L"线缆", 4, L"RVV-2x1.5", L"电源线", 35.6, true), L"原文"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item.GetText(), c.line) << c.item.m_strKind;

    // A copy is a whole value.
    CDimensionItem copy = cases[0].item;
    // Changing the count of the copy must alter the copy's line only; the original is checked
    // again below.
    copy.m_nCount = 5;
    EXPECT_EQ(copy.GetText(), L"5*RVV-2x1.5-36m");
    EXPECT_EQ(cases[0].item.GetText(), L"4*RVV-2x1.5-36m");
}

class CDimensionItemUtilTest : public DrawingTest {};

// GetMaxTextWidth has to measure the lines as GetText builds them, not the raw fields, because the
// label is sized from the result.
TEST_F(CDimensionItemUtilTest, TheWidestLineSizesTheLabel)
{
    // Without items the width is exactly 0.
    EXPECT_EQ(CDimensionItemUtil::GetMaxTextWidth({}, 3, 0.7, cad::ObjectId()), 0.0);

    const std::vector<CDimensionItem> items{Item(L"线缆", 4, L"RVV-2x1.5", L"", 35.6),
                                            Item(L"线缆", 12, L"RVVP-4x2.5", L"", 135.6),
                                            Item(L"其他", 0, L"", L"", 0)};
    // The expected value is measured here line by line. The second item should win, with its
    // longer count, specification and length (135.6 becomes 136).
    double widest = 0;
    for (const wchar_t* line : {L"4*RVV-2x1.5-36m", L"12*RVVP-4x2.5-136m", L"原文"}) {
        double width = 0, height = 0, bottom = 0;
        ASSERT_TRUE(CTextUtil::GetTextHeightAndWidth(line, 3, 0.7, cad::ObjectId(), width, height, bottom));
        widest = std::max(widest, width);
    }
    // Rules out that the comparison below passes merely because both sides are 0.
    EXPECT_GT(widest, 0);
    EXPECT_DOUBLE_EQ(CDimensionItemUtil::GetMaxTextWidth(items, 3, 0.7, cad::ObjectId()), widest);
    // Half the width factor must give a narrower result, which shows that the factor reaches the
    // measurement.
    EXPECT_LT(CDimensionItemUtil::GetMaxTextWidth(items, 3, 0.35, cad::ObjectId()), widest);
}

// A label finds its conduit path through a handle kept in the label's XData under the application
// name from CWcDimensionXDataUtil.
TEST_F(CDimensionItemUtilTest, ConduitLabelsCarryTheirPathsHandle)
{
    EXPECT_EQ(CWcDimensionXDataUtil::GetAppName(), L"cable_App");
    const cad::ObjectId path = add(new cad::Line(cad::Point3d(), cad::Point3d(10, 0, 0)));
    const cad::ObjectId label = add(new cad::Line(cad::Point3d(), cad::Point3d(0, 10, 0)));
    const cad::ObjectId bare = add(new cad::Line(cad::Point3d(), cad::Point3d(5, 5, 0)));
    const std::wstring app = CWcDimensionXDataUtil::GetAppName();
    CXDataUtil::SetEntityHandle(label, app.c_str(), path.handle());

    cad::ObjectGuard<cad::Entity> labelled(label, cad::OpenMode::forRead);
    // The whole list is compared: the handle is stored as a number in a 1071 item, not as text,
    // and a second 1071 item holding 0 follows it.
    EXPECT_EQ(labelled->xData(app),
              (cad::ResBuf{cad::TypedValue(1001, app), cad::TypedValue(1071, static_cast<int>(path.handle().value())),
                           cad::TypedValue(1071, 0)}));
    cad::Handle handle;
    ASSERT_TRUE(CXDataUtil::GetEntityHandle(labelled.object(), app.c_str(), handle));
    EXPECT_EQ(handle, path.handle());
    cad::ObjectGuard<cad::Entity> unlabelled(bare, cad::OpenMode::forRead);
    // An entity without this XData gives false, so a caller can tell a plain entity from a label.
    EXPECT_FALSE(CXDataUtil::GetEntityHandle(unlabelled.object(), app.c_str(), handle));
}
