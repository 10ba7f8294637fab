/*
 * Checks the state and geometry of a label made of a start point, an elbow and a shelf of signed
 * length that carries text rows above and below. The tests mostly build the label in memory,
 * change it through setters, grips or transforms, and read it back through its grips, recorded
 * drawing, listing or filed values. Grip numbers depend on the lead line: with one they run start,
 * elbow, far end, and without one the elbow becomes grip 0 and the far end grip 1. Several tests
 * chain edits on one label, so later expected values build on earlier moves.
 */
#include "LabelTestSupport.h"

#include "common/drawing/CTextStyleUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>

TEST_F(LabelTest, RowTextsAndItemListsComeBackAsGiven)
{
    OstrelWcDimension label({0, 0, 0}, {5, 5, 0}, 20, 3.5, 0.7, OstrelWcDimension::kStartEnd, cad::ObjectId(), true,
                            {Plain(L"WDZ"), Cable(L"RVS-2x1.5", 2, 15.4)}, {Cable(L"", 1, 3)});
    // Top rows come first, then bottom rows, joined by newlines. A cable row reads
    // count*spec-length with the length as a whole number, so 15.4 gives 15m; an empty spec keeps
    // its separators, as in 1*-3m.
    EXPECT_EQ(label.GetAllDimString(), L"WDZ\n2*RVS-2x1.5-15m\n1*-3m");
    std::vector<CDimensionItem> all, top, bottom;
    label.GetAllDimensionItems(all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].m_nCount, 1);
    label.GetAllDimensionItems(top, bottom);
    EXPECT_EQ(top.size(), 2u);
    EXPECT_EQ(bottom.size(), 1u);
    // Setting the items replaces both lists, so the two earlier top rows must be gone and not
    // merely added to.
    label.SetDimensionItems({}, {Plain(L"下\n")});
    EXPECT_EQ(label.GetAllDimString(), L"下"); // trailing newlines go

    const OstrelWcDimension plain;
    EXPECT_EQ(plain.GetTextHeight(), 3.5);
    EXPECT_EQ(plain.GetWidthFactor(), 0.7);
    EXPECT_TRUE(plain.HasLeadLine());
    EXPECT_TRUE(plain.GetTextStyle().isNull());
    EXPECT_EQ(Grips(plain), (cad::Point3dArray{{0, 0, 0}, {0, 0, 0}, {10, 0, 0}})); // Length 10
}

TEST_F(LabelTest, UpdateLengthFitsTheWidestRowAndKeepsTheShelfsSide)
{
    const std::wstring wide = L"2*RVS-2x1.5-15m";
    // The shelf needs the widest row plus a margin of 0.15 h at both ends: 0.3 * 3.5 = 1.05 on top
    // of the measured width.
    const double expected = MeasuredWidth(wide) + 0.3 * kHeight;
    for (const double length : {-5.0, 5.0}) {
        // The widest row sits below the shelf here, so a fit that looked only at the top rows
        // would come out too short.
        OstrelWcDimension label({0, 0, 0}, {0, 0, 0}, length, 3.5, 0.7, OstrelWcDimension::kStartEnd,
                                cad::ObjectId(), true, {Plain(L"短")}, {Cable(L"RVS-2x1.5", 2, 15)});
        label.UpdateLength();
        // With the elbow at the origin and no rotation, the x of the last outline point is the
        // signed length itself.
        const cad::Point3d far = Draw(label).polylines[0].points[2];
        EXPECT_NEAR(far.x, length < 0 ? -expected : expected, 1e-9);
        EXPECT_NEAR(Grips(label)[2].x, expected, 1e-9); // the grip is |Length| along
    }
}

TEST_F(LabelTest, GripsWithAndWithoutLeadLine)
{
    OstrelWcDimension lead({1, 1, 0}, {10, 10, 0}, 20, 3.5, 0.7, OstrelWcDimension::kStartEnd, cad::ObjectId(), true,
                           {}, {});
    EXPECT_EQ(Grips(lead), (cad::Point3dArray{{1, 1, 0}, {10, 10, 0}, {30, 10, 0}}));
    // Grip 2 dragged to 12 straight above the elbow.
    ASSERT_EQ(lead.moveGripPointsAt({2}, {-20, 12, 0}), cad::Status::ok);
    // The far end was at (30, 10), so the drag puts it at (10, 22), an offset of (0, 12) from the
    // elbow. Angle and length are both taken from that offset.
    EXPECT_NEAR(lead.GetRotation(), kLabelPi / 2.0, 1e-12);
    EXPECT_TRUE(Grips(lead)[2].isEqualTo({10, 22, 0}, kCableTol)); // Length 12
    // Grips 0 and 1 move by the offset independently, while index 3 names no grip and is passed
    // over without an error.
    ASSERT_EQ(lead.moveGripPointsAt({0, 1, 3}, {1, 2, 3}), cad::Status::ok);
    EXPECT_TRUE(lead.GetSatrtPoint().isEqualTo({2, 3, 3}, kCableTol));
    EXPECT_TRUE(Grips(lead)[1].isEqualTo({11, 12, 3}, kCableTol));
    // Below the elbow the angle is taken in [0, 2π).
    ASSERT_EQ(lead.moveGripPointsAt({2}, {0, -24, 0}), cad::Status::ok);
    // The elbow is now at (11, 12) and the far end at (11, 24). Moving it down by 24 leaves the
    // offset (0, -12), which gives 3π/2 and not -π/2.
    EXPECT_NEAR(lead.GetRotation(), 3.0 * kLabelPi / 2.0, 1e-12);

    OstrelWcDimension free({0, 0, 0}, {10, 0, 0}, -8, 3.5, 0.7, OstrelWcDimension::kMiddle, cad::ObjectId(), false,
                           {}, {});
    // The far grip uses the absolute length, so -8 still puts it at 10 + 8 = 18.
    EXPECT_EQ(Grips(free), (cad::Point3dArray{{10, 0, 0}, {18, 0, 0}}));
    ASSERT_EQ(free.moveGripPointsAt({0}, {1, 1, 0}), cad::Status::ok);
    EXPECT_TRUE(free.GetSatrtPoint().isEqualTo({1, 1, 0}, kCableTol)); // the start goes along
    // The far end goes from (19, 1) to (11, 9), straight above the elbow at (11, 1). Stretch
    // points take the same indices as grips.
    ASSERT_EQ(free.moveStretchPointsAt({1}, {-8, 8, 0}), cad::Status::ok);
    EXPECT_NEAR(free.GetRotation(), kLabelPi / 2.0, 1e-12);
    EXPECT_TRUE(Grips(free)[1].isEqualTo({11, 9, 0}, kCableTol)); // the length stays 8
    // Both indices lie outside the two grips of this label, so nothing moves and the call still
    // succeeds.
    ASSERT_EQ(free.moveGripPointsAt({2, -1}, {5, 5, 5}), cad::Status::ok);
    EXPECT_EQ(Grips(free).size(), 2u);
    EXPECT_TRUE(free.GetSatrtPoint().isEqualTo({1, 1, 0}, kCableTol));
    cad::Point3dArray stretch;
    free.getStretchPoints(stretch);
    EXPECT_EQ(stretch, Grips(free));
}

// With a lead line the shelf keeps its direction whatever the transform;
// without one the rows turn with it, also a shelf of length 0 or one that
// runs backwards.
TEST_F(LabelTest, TransformsMoveThePointsAndScaleLengthAndHeight)
{
    const cad::Matrix3d quarter = cad::Matrix3d::rotation(kLabelPi / 2.0, cad::Vector3d::kZAxis, {0, 0, 0});
    OstrelWcDimension lead({1, 0, 0}, {10, 0, 0}, 20, 3.5, 0.7, OstrelWcDimension::kStartEnd, cad::ObjectId(), true,
                           {}, {});
    ASSERT_EQ(lead.transformBy(quarter), cad::Status::ok);
    EXPECT_EQ(lead.GetRotation(), 0.0);
    EXPECT_TRUE(lead.GetSatrtPoint().isEqualTo({0, 1, 0}, kCableTol));
    EXPECT_TRUE(Grips(lead)[1].isEqualTo({0, 10, 0}, kCableTol));

    // An angle worked out from the shelf's two ends would be undefined at length 0 and reversed at
    // -20. The same result, π/4 + π/2 = 3π/4, is required of the three lengths.
    for (const double length : {20.0, 0.0, -20.0}) {
        OstrelWcDimension free({1, 0, 0}, {10, 0, 0}, length, 3.5, 0.7, OstrelWcDimension::kStartEnd,
                               cad::ObjectId(), false, {}, {});
        free.SetRotation(kLabelPi / 4.0);
        ASSERT_EQ(free.transformBy(quarter), cad::Status::ok);
        EXPECT_NEAR(free.GetRotation(), 3.0 * kLabelPi / 4.0, 1e-12) << length;
    }

    OstrelWcDimension scaled({0, 0, 0}, {10, 0, 0}, 20, 3.5, 0.7, OstrelWcDimension::kStartEnd, cad::ObjectId(), true,
                             {}, {});
    ASSERT_EQ(scaled.transformBy(cad::Matrix3d::scaling(2.0, {0, 0, 0})), cad::Status::ok);
    EXPECT_EQ(scaled.GetTextHeight(), 7.0);
    // The width factor is a ratio to the text height, so scaling must leave it alone while the
    // height doubles.
    EXPECT_EQ(scaled.GetWidthFactor(), 0.7);
    EXPECT_TRUE(Grips(scaled)[2].isEqualTo({60, 0, 0}, kCableTol)); // elbow 20, Length 40
}

TEST_F(LabelTest, SnapsAndExtentsAreThoseOfTheOutline)
{
    const OstrelWcDimension label({0, -10, 0}, {10, 0, 0}, 20, 3.5, 0.7, OstrelWcDimension::kStartEnd,
                                  cad::ObjectId(), true, {Plain(L"很长很长很长很长很长的一行文字")}, {});
    cad::Extents3d extents;
    ASSERT_EQ(label.getGeomExtents(extents), cad::Status::ok);
    EXPECT_EQ(extents.minPoint(), cad::Point3d(0, -10, 0));
    EXPECT_EQ(extents.maxPoint(), cad::Point3d(30, 0, 0)); // the rows do not count
    cad::Point3dArray snaps;
    cad::IntArray geomIds;
    // The pick point lies about 1.4 from the far end. The test only asks that this end is among
    // the snaps, since others may be returned with it.
    ASSERT_EQ(label.getOsnapPoints(cad::OsnapMode::end, 0, {29, 1, 0}, {}, cad::Matrix3d::kIdentity, snaps, geomIds),
              cad::Status::ok);
    EXPECT_NE(std::find(snaps.begin(), snaps.end(), cad::Point3d(30, 0, 0)), snaps.end());
}

TEST_F(LabelTest, ListsTheStartPointAndTheStyleAfterTheCommonLines)
{
    const cad::ObjectId style = CTextStyleUtil::Add(L"标注样式", L"simplex.shx", L"gbcbig.shx", 0.8, db());
    OstrelWcDimension label({1.23456, -7.5, 2}, {10, 0, 0}, 20, 3.5, 0.7, OstrelWcDimension::kStartEnd, style, true,
                            {}, {});
    label.setLayer(L"0");
    {
        // The block ends the first capture before the second one starts on the same command line.
        CommandLineCapture capture;
        label.list();
        // Coordinates are rounded to four decimals, 1.23456 to 1.2346, and the z of 2 is not
        // listed.
        EXPECT_EQ(capture.Text(), L"\nOstrelWcDimension  Layer: \"0\"\n起始点坐标:(1.2346,-7.5000)\n文字样式: 标注样式");
    }
    // A label without a style leaves out the style line altogether instead of printing an empty
    // name.
    label.SetTextStyle(cad::ObjectId());
    CommandLineCapture capture;
    label.list();
    EXPECT_EQ(capture.Text(), L"\nOstrelWcDimension  Layer: \"0\"\n起始点坐标:(1.2346,-7.5000)");
}

TEST_F(LabelTest, FilesItsFieldsAndItemsWithoutTheirSubSystems)
{
    using T = cad::FilerItemType;
    const cad::ObjectId style = CTextStyleUtil::Add(L"标注样式", L"simplex.shx", L"gbcbig.shx", 0.8, db());
    CDimensionItem cable = Cable(L"RVS", 3, 12.5);
    // These two item fields are set so that their absence after reading shows they are not filed.
    // The label's own subsystem name is filed.
    cable.m_strSubSystemName = L"FAS";
    cable.m_strRemark = L"备注";
    OstrelWcDimension label({1, 2, 3}, {4, 5, 6}, -17.5, 2.5, 0.8, OstrelWcDimension::kTerminalEnd, style, false,
                            {cable, Plain(L"m{2^3}")}, {Plain(L"下")});
    label.SetRotation(1.25);
    label.SetSubSystemName(L"火灾报警");
    const cad::FilerItems items = FiledItems(label);
    const std::vector<T> item{T::string, T::string, T::string, T::string, T::real, T::int32, T::string, T::bool8};
    // The header has twelve values and its closing int32 stands ahead of the two top items;
    // another int32 stands ahead of the bottom item. The order is the stored format, so changing
    // it breaks reading.
    std::vector<T> expected{T::uint16, T::point3d, T::point3d, T::real,   T::real,  T::real,
                            T::real,   T::int32,   T::hardPointerId, T::bool8, T::string, T::int32};
    expected.insert(expected.end(), item.begin(), item.end());
    expected.insert(expected.end(), item.begin(), item.end());
    expected.push_back(T::int32);
    expected.insert(expected.end(), item.begin(), item.end());
    EXPECT_EQ(ItemTypes(items), expected);

    OstrelWcDimension back;
    ASSERT_EQ(ReadItems(back, items), cad::Status::ok);
    // Filing the read label again compares the stored values as well as their types, which covers
    // fields without a check of their own below.
    EXPECT_EQ(FiledItems(back), items);
    EXPECT_EQ(back.GetSubSystemName(), L"火灾报警");
    EXPECT_EQ(back.GetTextStyle(), style);
    EXPECT_FALSE(back.HasLeadLine());
    std::vector<CDimensionItem> top, bottom;
    back.GetAllDimensionItems(top, bottom);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].m_strSpec, L"RVS");
    EXPECT_EQ(top[0].m_strKind, L"线缆");
    EXPECT_EQ(top[0].m_dLength, 12.5);
    EXPECT_TRUE(top[0].m_strSubSystemName.empty());
    EXPECT_TRUE(top[0].m_strRemark.empty());
    EXPECT_TRUE(top[1].m_bPlainText);
    EXPECT_EQ(FiledItems(*Copied(label)), items);
}

TEST_F(LabelTest, ReadsOlderVersionsWithDefaultsAndLeavesNewerOnesProxies)
{
    // Height 5, width factor 1 and no lead line differ from the defaults 3.5, 0.7 and true, so a
    // value read can be told from a default filled in.
    OstrelWcDimension label({1, 2, 3}, {4, 5, 6}, 30, 5, 1, OstrelWcDimension::kMiddle, cad::ObjectId(), false,
                            {Plain(L"上")}, {});
    ExpectVersionsReadAsTheyShould<OstrelWcDimension>(FiledItems(label));
}
