// The named rectangle of system drawings: its 32-bit version, attaching
// lines with AddPoint, drawing, explode, extents and transforms.
#include "DeviceTestSupport.h"

#include "common/drawing/CTextUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Matrix3d.h"

#include <numbers>
#include <tuple>

// Files a rectangle, checks the item types one by one, reads the record back, then feeds hand-made
// records with other versions to the reader.
TEST_F(DeviceEntityTest, RectangleFilesAnUnsigned32BitVersion)
{
    OstrelDeviceRect rect({1, 2, 3}, 40, 20);
    rect.SetName(L"交换机");
    rect.SetTextHeight(5.0);
    rect.SetWidthFactor(0.8);
    rect.SetTextStyleId(db()->textstyle());
    cad::MemoryFiler filer = FiledItems(rect);
    using T = cad::FilerItemType;
    // The item order is the record layout: version, name, base point, four reals, text style id.
    // Reading consumes items in this same order, so a new field put in the middle would shift
    // those after it.
    const std::vector<T> types = {T::uint32, T::string, T::point3d, T::real, T::real, T::real, T::real,
                                  T::hardPointerId};
    // An assertion, because the loop below indexes the filed items up to the expected count and
    // would run past the end of a shorter record.
    ASSERT_EQ(filer.items().size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(filer.items()[i].type, types[i]) << i;
    const auto back = ReadBack<OstrelDeviceRect>(filer);
    EXPECT_EQ(std::make_tuple(back->GetName(), back->GetWidth(), back->GetHeight(), back->GetTextHeight(),
                              back->GetWidthFactor(), back->GetTextStyleId()),
              std::make_tuple(std::wstring(L"交换机"), 40.0, 20.0, 5.0, 0.8, db()->textstyle()));
    EXPECT_TRUE(back->GetBasePoint().isEqualTo({1, 2, 3}));

    // Version 0 reads in full like 1; a newer one stays a proxy; a missing
    // version fails at once.
    for (const std::uint32_t version : {0u, 2u}) {
        cad::MemoryFiler items(cad::FilerType::file);
        items.writeUInt32(version);
        items.writeString(L"旧");
        items.writePoint3d({7, 8, 0});
        // The four reals share one value, so this record does not depend on which real stands for
        // which size.
        for (int i = 0; i < 4; ++i)
            items.writeDouble(6.0);
        items.writeHardPointerId(cad::ObjectId());
        items.rewind();
        // With version 2 the name stays empty although the record holds one: the version is judged
        // before the fields are taken over.
        const auto read = ReadBack<OstrelDeviceRect>(items, version == 0 ? cad::Status::ok : cad::Status::makeMeProxy);
        EXPECT_EQ(read->GetName(), version == 0 ? L"旧" : L"");
    }
    cad::MemoryFiler wrong(cad::FilerType::file);
    // A 16-bit version item stands where a 32-bit one is expected. The read fails without
    // consuming it, so the position stays 0 and the name after it is not reached.
    wrong.writeUInt16(1);
    wrong.writeString(L"x");
    wrong.rewind();
    OstrelDeviceRect refused;
    EXPECT_NE(refused.dwgInFields(&wrong), cad::Status::ok);
    EXPECT_EQ(refused.GetName(), L"");
    EXPECT_EQ(wrong.position(), 0u);
}

TEST_F(DeviceEntityTest, AddPointGrowsTheRectangleToMeetTheLine)
{
    // The rectangle starts centred on the origin, 20 by 10, so it spans x -10 to 10 and y -5 to 5.
    // A point at y 20 lifts the top edge to 20 while the bottom stays at -5: height 25, centre
    // 7.5. A point at y -15 lowers the bottom instead: height 20, centre -5. The sign of x picks
    // the side. The last point lies 0.00005 above the top, which is too little to grow the
    // rectangle, yet the side point keeps that y.
    const struct {
        cad::Point3d point;
        cad::Point3d base;
        double height;
        cad::Point3d side;
    } cases[] = {
        {{50, 20, 0}, {0, 7.5, 0}, 25, {10, 20, 0}},
        {{-50, 3, 0}, {0, 0, 0}, 10, {-10, 3, 0}},
        {{50, -15, 0}, {0, -5, 0}, 20, {10, -15, 0}},
        {{50, 5.00005, 0}, {0, 0, 0}, 10, {10, 5.00005, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point.y);
        OstrelDeviceRect rect({0, 0, 0}, 20, 10);
        cad::Point3d side;
        rect.AddPoint(c.point, side);
        EXPECT_TRUE(rect.GetBasePoint().isEqualTo(c.base));
        EXPECT_DOUBLE_EQ(rect.GetHeight(), c.height);
        EXPECT_TRUE(side.isEqualTo(c.side));
    }
}

TEST_F(DeviceEntityTest, RectangleDrawsAndExplodesItsOutlineAndCentredName)
{
    OstrelDeviceRect rect({10, 20, 5}, 40, 20);
    rect.SetName(L"主机");
    rect.setColorIndex(1);
    double w = 0.0, h = 0.0;
    // The expected text size is measured with the rectangle's default text height and width
    // factor, so no font metrics are written into the test. The name's position is its lower left
    // corner, half that size away from the centre.
    CTextUtil::GetTextHeightAndWidth(L"主机", 3.5, 0.7, cad::ObjectId(), w, h);
    const cad::Point3d namePoint(10 - w / 2, 20 - h / 2, 0);

    DeviceDrawRecorder drawn;
    rect.worldDraw(&drawn);
    ASSERT_EQ(drawn.plines.size(), 1u);
    EXPECT_EQ(drawn.plines[0].points.size(), 5u);
    ASSERT_EQ(drawn.texts.size(), 1u);
    EXPECT_TRUE(drawn.texts[0].position.isEqualTo(namePoint));
    EXPECT_TRUE(drawn.texts[0].raw);

    cad::EntityArray pieces;
    ASSERT_EQ(rect.explode(pieces), cad::Status::ok);
    // The exploded pieces come as raw pointers that the caller owns. Wrapping them at once frees
    // them even when a later assertion leaves the test early.
    std::vector<std::unique_ptr<cad::Entity>> owned(pieces.begin(), pieces.end());
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_NE(cad::Polyline::cast(owned[0].get()), nullptr);
    auto* name = cad::Text::cast(owned[1].get());
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->position().isEqualTo(namePoint));
    for (const auto& piece : owned)
        EXPECT_NE(piece->colorIndex(), 1) << "the pieces keep the host's defaults";

    cad::Extents3d extents;
    ASSERT_EQ(rect.getGeomExtents(extents), cad::Status::ok);
    // Centre (10, 20) with half sizes 20 and 10 gives x -10 to 30 and y 10 to 30. The base point's
    // z of 5 is flattened to 0.
    EXPECT_TRUE(extents.minPoint().isEqualTo({-10, 10, 0}));
    EXPECT_TRUE(extents.maxPoint().isEqualTo({30, 30, 0}));
}

TEST_F(DeviceEntityTest, RectangleStaysParallelToTheAxes)
{
    OstrelDeviceRect rect({100, 0, 0}, 40, 20);
    ASSERT_EQ(rect.transformBy(cad::Matrix3d::rotation(std::numbers::pi / 2, cad::Vector3d::kZAxis)),
              cad::Status::ok);
    // A quarter turn about the origin carries the centre from (100, 0) to (0, 100), but width and
    // height are not swapped: 40 by 20 stays 40 by 20.
    EXPECT_TRUE(rect.GetBasePoint().isEqualTo({0, 100, 0}));
    EXPECT_EQ(std::make_tuple(rect.GetWidth(), rect.GetHeight()), std::make_tuple(40.0, 20.0));
    ASSERT_EQ(rect.transformBy(cad::Matrix3d::scaling(0.5)), cad::Status::ok);
    EXPECT_EQ(std::make_tuple(rect.GetWidth(), rect.GetHeight()), std::make_tuple(20.0, 10.0));
    // Scaling halves the sides, not the name's text height.
    EXPECT_EQ(rect.GetTextHeight(), 3.5);
}
