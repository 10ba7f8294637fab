/*
 * Checks how cables turn into label texts, dimension items and drawn cable dimensions. The first
 * tests stay with plain vectors and compare texts and fields; the later ones make a dimension
 * entity, recorded in a pen or posted to the drawing, and read it back. What they read back is
 * mainly how the items fall into the dimension's two lists, the point it stands at, its sub-system
 * and its colour. Expected points are the midpoints of the two points passed in, except where a
 * dimension is placed at one given point.
 */
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "main/sysdwg/SysDwgTestSupport.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "appcommon/projectdb/CLinkCable.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "entities/device/OstrelWcDimension.h"
#include "host/geometry/Tol.h"

#include <gtest/gtest.h>

namespace {

using CSystemDrawingUtilCablesTest = SysDwgTest;

// CAT6 stands first so that the two orders can be told apart: label texts sort 2x1.5 ahead of it,
// while merged dimension items keep it first. The two 2x1.5 cables add up to 2 + 1 = 3.
const std::vector<CLinkCable> kMixedCables{{L"UTP", L"CAT6", 1}, {L"RVV", L"2x1.5", 2}, {L"RVV", L"2x1.5", 1}};

TEST_F(CSystemDrawingUtilCablesTest, LabelTextsAddCountsOfASpecAndSortTheSpecs)
{
    struct Case {
        const char* what;
        std::vector<CLinkCable> cables;
        const wchar_t* text;
    };
    // A length of 35.4 shows as 35m. Specs are compared with case, so CAT6 (2) and cat6 (1) stay
    // two lines, and the capitals sort first. No cables give an empty text, without a stray
    // separator.
    for (const Case& c : {Case{"equal models added, models sorted", kMixedCables, L"3*2x1.5-35m\\P1*CAT6-35m"},
                          Case{"models differing in case", {{L"A", L"cat6", 1}, {L"B", L"CAT6", 2}},
                               L"2*CAT6-35m\\P1*cat6-35m"},
                          Case{"no cables", {}, L""}})
        EXPECT_EQ(CSystemDrawingUtil::GetCableLabelText(35.4, c.cables), c.text) << c.what;
    // The line already in the vector must survive: the call appends to it and does not clear it
    // first.
    std::vector<std::wstring> lines{L"kept"};
    CSystemDrawingUtil::GetCableLabelLines(35.4, kMixedCables, lines);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"kept", L"3*2x1.5-35m", L"1*CAT6-35m"}));
}

TEST_F(CSystemDrawingUtilCablesTest, DimensionItemsOneACableOrOneASpecInOrderOfFirstOccurrence)
{
    // One item per cable, unmerged and in cable order, so the item at index 2 is the second RVV
    // cable with its own count of 1.
    const std::vector<CDimensionItem> each = CSystemDrawingUtil::GetCableDimensionItems(kMixedCables, L"AFC", 35.4);
    ASSERT_EQ(each.size(), 3u);
    EXPECT_EQ(each[2].m_nCount, 1);
    // Five blank items go in and two come out, so the merged form replaces the contents of its
    // output vector, unlike GetCableLabelLines, which appends.
    std::vector<CDimensionItem> merged(5);
    CSystemDrawingUtil::GetMergedCableDimensionItems(L"AFC", 35.4, kMixedCables, merged);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].m_strSpec, L"CAT6");
    EXPECT_EQ(merged[0].m_nCount, 1);
    EXPECT_EQ(merged[1].m_strSpec, L"2x1.5");
    EXPECT_EQ(merged[1].m_nCount, 3);
    EXPECT_EQ(merged[1].m_strText, L"RVV");
    // Without a catalogue row the cable's name stands for its material.
    EXPECT_EQ(merged[1].m_strMaterialName, L"RVV");
    EXPECT_EQ(merged[1].m_strUnit, L"m");
    EXPECT_EQ(merged[1].m_strKind, L"线缆");
    EXPECT_EQ(merged[1].m_strSubSystemName, L"AFC");
    EXPECT_EQ(merged[1].m_dLength, 35.4);
    // The item keeps the full length of 35.4; it is shortened to 35m when the text is made.
    EXPECT_EQ(merged[1].GetText(), L"3*2x1.5-35m");
}

TEST_F(CSystemDrawingUtilCablesTest, ACableDimensionSplitsItsItemsAtTheMiddleOfItsPoints)
{
    // The last two fields are the sizes expected of the dimension's two lists; together they equal
    // the number of items passed in.
    struct Case {
        std::size_t items;
        bool firstTakesMore;
        std::size_t first, second;
    };
    // The flag matters for odd counts: three items split 2 and 1 with it, 1 and 2 without it, and
    // a single item goes wholly to one side. Four split evenly, and zero items still draw a
    // dimension, with both lists empty.
    for (const Case& c : {Case{1, true, 1, 0}, Case{1, false, 0, 1}, Case{3, true, 2, 1}, Case{3, false, 1, 2},
                          Case{4, true, 2, 2}, Case{0, true, 0, 0}}) {
        const std::vector<CDimensionItem> items(c.items, CDimensionItem());
        CRecordingPen pen;
        CSystemDrawingUtil::AddCableDimension(pen, items, L"AFC", {0, 0, 0}, {100, 40, 0}, 300, 0.7, cad::ObjectId(),
                                              L"AFC网络系统图", 1, c.firstTakesMore);
        ASSERT_EQ(pen.Strokes().size(), 1u);
        // The pointer is borrowed from the recorded stroke, so it is used while the pen is still
        // in scope.
        const auto* dim = dynamic_cast<const OstrelWcDimension*>(pen.Strokes()[0].entity.get());
        ASSERT_TRUE(dim);
        std::vector<CDimensionItem> first, second;
        dim->GetAllDimensionItems(first, second);
        EXPECT_EQ(first.size(), c.first) << c.items << " items, " << c.firstTakesMore;
        EXPECT_EQ(second.size(), c.second) << c.items << " items, " << c.firstTakesMore;
        // Halfway between (0, 0) and (100, 40) is (50, 20).
        EXPECT_EQ(dim->GetSatrtPoint(), cad::Point3d(50, 20, 0));
        EXPECT_EQ(dim->GetSubSystemName(), L"AFC");
        EXPECT_EQ(dim->colorIndex(), 1);
        EXPECT_EQ(pen.Strokes()[0].layer, L"AFC网络系统图");
    }
}

// Sets text, spec and sub-system and leaves the other fields at their defaults. The sub-system is
// a parameter so that a test can tell the item's own from the one given to the dimension.
CDimensionItem CableItem(const wchar_t* spec, const wchar_t* subSystem)
{
    CDimensionItem item;
    item.m_strText = L"RVV";
    item.m_strSpec = spec;
    item.m_strSubSystemName = subSystem;
    return item;
}

TEST_F(CSystemDrawingUtilCablesTest, APostedCableDimensionOfOneItemPutsItInTheListTheFlagSays)
{
    struct Case {
        bool firstTakesMore;
        std::size_t first, second;
    };
    for (const Case& c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
        // The item says 门禁 while the call says AFC, so the sub-system read back shows which of the
        // two the dimension took.
        const cad::ObjectId id = CSystemDrawingUtil::AddSingleItemDimension(
            CableItem(L"2x1.5", L"门禁"), L"AFC", {0, 0, 0}, {100, 40, 0}, 300, 0.7, cad::ObjectId(), L"0", 1,
            c.firstTakesMore);
        cad::ObjectGuard<OstrelWcDimension> dim(id, cad::OpenMode::forRead);
        ASSERT_TRUE(dim) << c.firstTakesMore;
        std::vector<CDimensionItem> first, second;
        dim->GetAllDimensionItems(first, second);
        EXPECT_EQ(first.size(), c.first) << c.firstTakesMore;
        EXPECT_EQ(second.size(), c.second) << c.firstTakesMore;
        EXPECT_EQ(dim->GetSatrtPoint(), cad::Point3d(50, 20, 0));
        EXPECT_EQ(dim->GetSubSystemName(), L"AFC") << "the name given, not the item's";
        EXPECT_EQ(dim->colorIndex(), 1);
        EXPECT_EQ(dim->layer(), L"0");
    }
    // One dimension for each of the two passes, and no extra one posted along the way.
    EXPECT_EQ(idsOf<OstrelWcDimension>().size(), 2u);
}

// Every item in the upper list at the point, in the colour given; upright
// ones (turned a quarter) take the first item's sub-system.
TEST_F(CSystemDrawingUtilCablesTest, ADimensionAtAPointIsTurnedUprightUnlessHorizontal)
{
    // The two items differ in sub-system, so a result of 门禁 can come from the first item but not
    // from the second.
    const std::vector<CDimensionItem> items{CableItem(L"2x1.5", L"门禁"), CableItem(L"CAT6", L"AFC")};
    struct Case {
        bool horizontal;
        double rotation;
        const wchar_t* subSystem;
    };
    for (const Case& c : {Case{true, 0.0, L""}, Case{false, cad::kPi / 2.0, L"门禁"}}) {
        const cad::ObjectId id = CSystemDrawingUtil::AddDimensionAtPoint({10, 20, 0}, items, c.horizontal, 250, 0.8,
                                                                         cad::ObjectId(), 5, L"0");
        cad::ObjectGuard<OstrelWcDimension> dim(id, cad::OpenMode::forRead);
        ASSERT_TRUE(dim) << c.horizontal;
        std::vector<CDimensionItem> upper, lower;
        dim->GetAllDimensionItems(upper, lower);
        ASSERT_EQ(upper.size(), 2u) << c.horizontal;
        EXPECT_EQ(upper[1].m_strSpec, L"CAT6");
        // The items are not divided here; the split used for cable dimensions would have put one
        // in each list.
        EXPECT_TRUE(lower.empty());
        EXPECT_EQ(dim->GetSatrtPoint(), cad::Point3d(10, 20, 0));
        EXPECT_DOUBLE_EQ(dim->GetRotation(), c.rotation) << c.horizontal;
        EXPECT_EQ(dim->GetSubSystemName(), c.subSystem) << c.horizontal;
        EXPECT_DOUBLE_EQ(dim->GetTextHeight(), 250);
        EXPECT_DOUBLE_EQ(dim->GetWidthFactor(), 0.8);
        EXPECT_FALSE(dim->HasLeadLine());
        EXPECT_EQ(dim->colorIndex(), 5);
    }
}

// A link's label posted: one item per cable of the link, in the link's
// order, each with the sub-system and the route length given; the id is the
// label's.
TEST_F(CSystemDrawingUtilCablesTest, APostedLinkCableDimensionListsTheLinksCables)
{
    CDeviceLink link;
    // Cables are separated by semicolons and their name, spec and count by commas: "RVV,2x1.5,2"
    // is read as spec 2x1.5, count 2. RVV occurs twice with different specs and gives two items.
    link.cables = L"RVV,2x1.5,2;CAT6,4P,1;RVV,2x1.0,1";
    const cad::ObjectId id = CSystemDrawingUtil::AddLinkCableDimension(
        link, 12.5, L"门禁", {0, 0, 0}, {0, 80, 0}, 300, 0.7, cad::ObjectId(), L"0", 3, true);
    cad::ObjectGuard<OstrelWcDimension> dim(id, cad::OpenMode::forRead);
    ASSERT_TRUE(dim);
    std::vector<CDimensionItem> first, second;
    dim->GetAllDimensionItems(first, second);
    // Joining the lists again, first before second, must restore the link's cable order, because
    // the split cuts the sequence in two without reordering it.
    std::vector<CDimensionItem> items = first;
    items.insert(items.end(), second.begin(), second.end());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(first.size(), 2u) << "the first list takes the odd item";
    const std::vector<std::wstring> specs{L"2x1.5", L"4P", L"2x1.0"};
    const std::vector<int> counts{2, 1, 1};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].m_strSpec, specs[i]);
        EXPECT_EQ(items[i].m_nCount, counts[i]);
        EXPECT_DOUBLE_EQ(items[i].m_dLength, 12.5);
        EXPECT_EQ(items[i].m_strSubSystemName, L"门禁");
    }
    EXPECT_EQ(dim->GetSatrtPoint(), cad::Point3d(0, 40, 0));
    EXPECT_EQ(dim->colorIndex(), 3);
}

} // namespace
