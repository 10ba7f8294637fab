/*
 * Checks how a node link tree turns its list of points into drawn lines and filed items. Both
 * tests start from the same two links, filed as a uint16, the width, a point count and then the
 * points. The draw test edits those items and reads them into a second tree to get an odd number
 * of points, since AppendNodes adds them two at a time.
 */
#include "CableEntityTestSupport.h"

namespace {

// Two links of width 100.
void AddTwoLinks(OstrelNodeLinkTree& tree)
{
    tree.SetLineWidth(100.0);
    tree.AppendNodes({0, 0, 10}, {5, 5, 20});
    tree.AppendNodes({5, 5, 20}, {9, 0, 0});
}

} // namespace

// Only complete pairs are drawn; each at its first point's elevation, in
// the tree's colour.
TEST_F(CableEntityTest, NodeLinksDrawAsWideLinesPairByPair)
{
    OstrelNodeLinkTree tree;
    AddTwoLinks(tree);
    cad::FilerItems items = FiledItems(tree);
    // The count must agree with the points after it: four from the two links and the one pushed
    // below make five.
    items[2].value = std::int64_t{5};
    items.push_back({cad::FilerItemType::point3d, cad::Point3d(7, 7, 7)});
    OstrelNodeLinkTree odd;
    odd.setColorIndex(1);
    ASSERT_EQ(ReadItems(odd, items), cad::Status::ok);

    TrayDrawRecorder recorder;
    recorder.color_ = 7;
    odd.worldDraw(&recorder);
    ASSERT_EQ(recorder.plines.size(), 2u);
    EXPECT_EQ(recorder.plines[0].points, (cad::Point3dArray{{0, 0, 10}, {5, 5, 10}}));
    EXPECT_EQ(recorder.plines[0].elevation, 10.0);
    EXPECT_EQ(recorder.plines[0].width, 100.0);
    EXPECT_EQ(recorder.plines[1].elevation, 20.0);
    EXPECT_EQ(recorder.color_, 1);
    // The unpaired fifth point stays and is filed again.
    EXPECT_EQ(FiledItems(odd), items);
}

TEST_F(CableEntityTest, NodeLinkTreeFilesWidthAndPoints)
{
    using T = cad::FilerItemType;
    OstrelNodeLinkTree tree;
    AddTwoLinks(tree);
    const cad::FilerItems items = FiledItems(tree);
    EXPECT_EQ(ItemTypes(items),
              (std::vector<T>{T::uint16, T::real, T::int32, T::point3d, T::point3d, T::point3d, T::point3d}));
    EXPECT_EQ(FiledItems(*Copied(tree)), items);

    tree.RemoveAllNodes();
    const cad::FilerItems empty = FiledItems(tree);
    ASSERT_EQ(empty.size(), 3u);
    EXPECT_EQ(empty[2].value, cad::FilerItem::Value(std::int64_t{0}));
    ExpectVersionsReadAsTheyShould<OstrelNodeLinkTree>(items);
}
