/*
 * Checks where the AFC power distribution layout puts boxes, bus lines, symbols and labels, and
 * how high it reports the tree to be. Each drawing test places devices, gives them loops and
 * links, then calls drawTree, which runs the layout on a frame whose pen records what is drawn;
 * the accessors read that frame back. Devices and links therefore have to be stored before
 * drawTree, and the accessors work only after it. The last test draws nothing: it feeds cable
 * items straight into the merging behind a row's label.
 */
#include "main/railsys/CAFCGongDianLayout.h"

#include "main/railsys/RailwayDrawingTestSupport.h"
#include "main/railsys/SwitchTreeTestSupport.h"

#include "appcommon/CGcslItem.h"
#include "host/database/entities/Polyline.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CAFCGongDianLayoutTest : public RailwayDrawingTest {
protected:
    double drawTree(const Placed& root)
    {
        // A fresh frame for each call, so entities of an earlier tree are not counted. It is given
        // devices() at this moment, after the test has stored its links.
        drawn_ = std::make_unique<SwitchTreePenFrame>(
            devices(), topology_,
            SwitchTreeSetting(L"AFC配电系统图", L"地铁AFC", true, CSwitchTreeLayout::LabelForm::kLeftShifted));
        return CAFCGongDianLayout(drawn_->frame).DrawDistributionTree(deviceOf(root), {0, 0, 0});
    }
    std::size_t busLines() const { return drawn_->pen.OfType<cad::Polyline>().size(); }
    std::vector<SwitchTreePenFrame::Box> boxes() const { return drawn_->boxes(); }
    std::vector<cad::Point3d> symbolPlaces() const { return drawn_->symbolPlaces(); }
    std::vector<std::wstring> labelTexts() const { return drawn_->labelTexts(); }

    // Null until drawTree has run; the accessors above dereference it unchecked.
    std::unique_ptr<SwitchTreePenFrame> drawn_;
};

TEST_F(CAFCGongDianLayoutTest, ABoxWithoutLoopsOrChildrenIsOneThousandHighWithoutBus)
{
    const Placed box = place(6507, L"AP1", false);
    EXPECT_EQ(drawTree(box), 1000);
    const std::vector<SwitchTreePenFrame::Box> drawn = boxes();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].width, 2000);
    // The insertion point is the box's top-left corner: 2000 wide and 1000 high from (0, 0) puts
    // the centre here.
    EXPECT_EQ(drawn[0].centre, cad::Point3d(1000, -500, 0));
    EXPECT_EQ(busLines(), 0u);
}

TEST_F(CAFCGongDianLayoutTest, ALoopRowCarriesOneLabelAddingUpItsLinks)
{
    const Placed box = place(6507, L"AP1", false);
    loops(box, {L"WL1"});
    // 20 + 30 + 15 gives the 65m of the label. The count stays at the 2 of a single link and is
    // not added up to 6.
    const double lengths[] = {20, 30, 15};
    for (int i = 0; i < 3; ++i)
        link(place(6504, L"T" + std::to_wstring(i), true), box, L"WL1", i + 1, L"RVV,X,2", lengths[i]);
    drawTree(box);
    EXPECT_EQ(labelTexts(), (std::vector<std::wstring>{L"2*X-65m"}));
    // Devices at a constant step (g = 3000) from the row start at 3 box widths.
    const std::vector<cad::Point3d> places = symbolPlaces();
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].x, 6000 + 3000);
    EXPECT_EQ(places[2].x, 6000 + 9000);
    EXPECT_EQ(busLines(), 1u);
}

TEST_F(CAFCGongDianLayoutTest, ARowOfBoxesHangsBelowItsLineAndTheNextRowIsThreeThousandLower)
{
    const Placed box = place(6507, L"AP1", false);
    loops(box, {L"WL1", L"WL2"});
    link(place(6502, L"JK1", false), box, L"WL1", 1);
    link(place(6502, L"JK2", false), box, L"WL2", 1);
    // Row height 400 + 1000; two rows: 3000 (above 1.5 x 1400) + 1400.
    EXPECT_EQ(drawTree(box), 3000 + 1400);
    // Child boxes come before the box they hang from, so the root is the last of the three.
    const std::vector<SwitchTreePenFrame::Box> drawn = boxes();
    ASSERT_EQ(drawn.size(), 3u);
    // x is the row start at 6000 plus one step of 3000; y is the drop of 400 plus half the box
    // height of 1000.
    EXPECT_EQ(drawn[0].centre, cad::Point3d(9000, -400 - 500, 0));
    EXPECT_EQ(drawn[0].height, 1000);
    EXPECT_EQ(drawn[1].centre, cad::Point3d(9000, -3000 - 400 - 500, 0));
}

TEST_F(CAFCGongDianLayoutTest, LoopRowsComeFirstThenARowPerDirectChildEachABusLine)
{
    const Placed box = place(6507, L"AP1", false);
    loops(box, {L"WL1", L"WL2"});
    // The empty loop name makes these direct children of the box. With the two loops, which get no
    // device, that makes 2 + 3 = 5 bus lines.
    for (int i = 0; i < 3; ++i)
        link(place(6504, L"D" + std::to_wstring(i), true), box, L"", i + 1, L"RVV,Y,1", 10);
    drawTree(box);
    EXPECT_EQ(busLines(), 5u);
    // Empty loop rows still take their place: the direct children from row 3.
    const std::vector<cad::Point3d> places = symbolPlaces();
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].y, -2 * 3000 - 400 - 50); // centred on its own height
    EXPECT_EQ(labelTexts(), (std::vector<std::wstring>{L"1*Y-10m", L"1*Y-10m", L"1*Y-10m"}));
}

TEST_F(CAFCGongDianLayoutTest, ADirectChildThatCannotBeFoundShowsAsABrokenBoxWithoutQuantity)
{
    // A record whose link names a child identity that no longer exists (a
    // device copied from elsewhere keeps the link it had there).
    const Placed box = place(6507, L"AP1", false), holder = place(6504, L"L", true);
    CDevice record = deviceOf(holder);
    CDeviceLink stale;
    stale.childDeviceIdentity = CDeviceIdentity(L"FFFFF", 1);
    // The parent end names the real box, which brings the link into its tree; only the child end
    // leads nowhere.
    stale.parentDeviceIdentity = box.identity;
    stale.sequence = 1;
    record.deviceLinks = {stale};
    OstrelDeviceCollection::SetDevices(holder.entityId, {record});
    drawTree(box);
    const std::vector<SwitchTreePenFrame::Box> drawn = boxes();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].name, L"编号获取失败");
    EXPECT_EQ(drawn[0].width, 1800);
    EXPECT_TRUE(SwitchTreePenFrame::quantities(drawn[0].entity).empty());
    EXPECT_TRUE(SwitchTreePenFrame::sourceIdentities(drawn[0].entity).empty());
    // The box it hangs from keeps both.
    EXPECT_EQ(SwitchTreePenFrame::quantities(drawn[1].entity).size(), 1u);
    EXPECT_EQ(SwitchTreePenFrame::sourceIdentities(drawn[1].entity), std::vector<CDeviceIdentity>{box.identity});
}

CDimensionItem RowCableItem(const wchar_t* spec, int count, double length)
{
    CDimensionItem item;
    item.m_strSpec = spec;
    item.m_nCount = count;
    item.m_dLength = length;
    item.m_strKind = L"线缆";
    item.m_strUnit = L"m";
    return item;
}

TEST(AfcPowerRowLabel, KeepsTheFirstCablesItemAndAddsTheFirstItemLengthsOfTheLaterLinks)
{
    struct Case {
        const char* name;
        std::vector<std::vector<CDimensionItem>> links;
        std::wstring label;
    };
    const Case cases[] = {
        {"no cables, no item", {{}, {}}, L""},
        {"a link without cables leaves the row alone", {{}, {RowCableItem(L"X", 2, 20)}, {}}, L"2*X-20m"},
        {"only the first item of each link counts",
         {{RowCableItem(L"X", 2, 20), RowCableItem(L"Z", 1, 20)}, {RowCableItem(L"Y", 4, 30)}},
         L"2*X-50m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row starts empty and takes the links in order. In the third case X brings its count
        // 2 and length 20, Z is passed over as a second item, and Y adds its 30 but neither its
        // name nor its 4: 2*X-50m.
        std::vector<CDimensionItem> row;
        for (const auto& items : c.links)
            CAFCGongDianLayout::MergeRowCableItem(row, items);
        // An empty row has no first item to read, so it counts as the empty label.
        EXPECT_EQ(row.empty() ? L"" : row[0].GetText(), c.label);
        EXPECT_LE(row.size(), 1u);
    }
}

} // namespace
