/*
 * Checks cable paths: chains of plan vertices with bulges at one elevation, which also carry
 * catalog data and optional substitutes for their ends. Tests shape a path through BentPath or
 * fill it from Conduit, then read back its length, grips, polyline, listing or filed items. The
 * scale stored in the test drawing is shared state: filling a path reads it to turn metres into
 * drawing units, and listing reads it to print the length. It therefore matters whether a test
 * stores a scale before or after those calls.
 */
#include "CableEntityTestSupport.h"

#include "appcommon/projectdb/CPipe.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Matrix3d.h"
#include "host/platform/Format.h"

#include <cmath>

namespace {

// A three-vertex path at elevation 3000: (0,0) - (10,0) - (20,10), the second
// segment a quarter circle of radius 10.
std::unique_ptr<OstrelCablePath> BentPath()
{
    // A bulge is the tangent of a quarter of the arc's angle, so tan(PI / 8) = 0.4142 makes a 90
    // degree turn. It sits at index 1 and shapes the segment that leaves vertex 1. The chord from
    // (10,0) to (20,10) is 14.142 long, which gives the radius 14.142 / (2 * sin 45°) = 10. The
    // bulges are set while there are two vertices; AppendVert then brings the third vertex's own.
    auto path = std::make_unique<OstrelCablePath>(cad::Point3d(0, 0, 3000), cad::Point3d(10, 0, 3000));
    path->SetBulges({0.0, std::tan(CMathUtil::PI() / 8.0)});
    path->AppendVert({20, 10}, 0.0);
    return path;
}

// A catalog record whose texts all differ, so a value stored in the wrong field shows up. The
// elevation is the one input because its conversion from metres depends on the drawing's scale.
CPipe Conduit(double dElevationMetres)
{
    CPipe pipe;
    pipe.Name = L"SC20";
    pipe.MaterialName = L"焊接钢管";
    pipe.Spec = L"DN20";
    pipe.Unit = L"m";
    pipe.Formula = L"L*1.05";
    pipe.Remark = L"暗敷";
    pipe.ColorIndex = 4;
    pipe.LineWidth = 0.6;
    pipe.LineType = L"Continuous";
    pipe.Elevation = dElevationMetres;
    return pipe;
}

} // namespace

TEST_F(CableEntityTest, NewPathHasTwoVerticesOneConduitAndNoSubstitutes)
{
    OstrelCablePath path;
    path.SetElevation(12.0);
    EXPECT_EQ(path.GetVerts(), (cad::Point2dArray{{0, 0}, {0, 0}}));
    EXPECT_EQ(path.GetBulges(), (cad::DoubleArray{0.0, 0.0}));
    EXPECT_EQ(path.GetPipeCount(), 1);
    EXPECT_EQ(path.GetLengthSurplus(), 0.0);
    // With no substitute set, both getters answer the real ends, lifted to the elevation.
    EXPECT_TRUE(path.GetStartVicariousPoint().isEqualTo({0, 0, 12}, kCableTol));
    EXPECT_TRUE(path.GetEndVicariousPoint().isEqualTo({0, 0, 12}, kCableTol));
    EXPECT_TRUE(path.isKindOf(cad::Curve::desc()));
}

// Callers pass C strings straight from their records: a null one is an
// empty text, not a crash.
TEST_F(CableEntityTest, NullCatalogStringsStoreEmptyTexts)
{
    OstrelCablePath path;
    // Set to a text first, so the null call has to clear the field and not just leave it as it
    // was.
    path.SetPipeType(L"SC20");
    path.SetPipeType(nullptr);
    path.SetMaterialName(nullptr);
    path.SetSpec(nullptr);
    path.SetUnit(nullptr);
    path.SetFormula(nullptr);
    path.SetRemark(nullptr);
    EXPECT_EQ(path.GetPipeType() + path.GetMaterialName() + path.GetSpec() + path.GetUnit() + path.GetFormula() +
                  path.GetRemark(),
              L"");
}

// A substitute counts once its x is above -1e45, whatever its y and z.
TEST_F(CableEntityTest, SubstitutePointsStandInForTheEndsOnceSet)
{
    OstrelCablePath path({1, 2, 3}, {4, 5, 3});
    // The bound itself does not count: -1e45 leaves the start unset in spite of its y and z, while
    // -9.9e44 lies just above it and is taken.
    path.SetStartVicariousPoint({-1e45, 7, 7});
    path.SetEndVicariousPoint({-9.9e44, 8, 8});
    EXPECT_TRUE(path.GetStartVicariousPoint().isEqualTo({1, 2, 3}, kCableTol));
    EXPECT_TRUE(path.GetEndVicariousPoint().isEqualTo({-9.9e44, 8, 8}, kCableTol));
    path.SetStartVicariousPoint({6, 6, 6});
    // The flags stand for start and end in that order; each end is cleared without touching the
    // other.
    path.ResetVicariousPoint(false, true);
    EXPECT_TRUE(path.GetStartVicariousPoint().isEqualTo({6, 6, 6}, kCableTol));
    EXPECT_TRUE(path.GetEndVicariousPoint().isEqualTo({4, 5, 3}, kCableTol));
    path.ResetVicariousPoint(true, false);
    EXPECT_TRUE(path.GetStartVicariousPoint().isEqualTo({1, 2, 3}, kCableTol));
}

TEST_F(CableEntityTest, PathLengthRunsAlongItsArcs)
{
    const auto path = BentPath();
    // The straight 10 plus a quarter of a circle of radius 10: 10 + 15.708 = 25.708.
    EXPECT_NEAR(path->GetLength(), 10.0 + 10.0 * CMathUtil::PI() / 2.0, 1e-9);
    OstrelCablePath quarter({0, 0, 0}, {10, 10, 0});
    quarter.SetBulges({std::tan(CMathUtil::PI() / 8.0), 0.0});
    EXPECT_NEAR(quarter.GetLength(), 15.708, 5e-4);
    OstrelCablePath single;
    // One vertex makes no segment, so the length is 0.
    single.SetVerts({{3, 3}});
    EXPECT_EQ(single.GetLength(), 0.0);
}

TEST_F(CableEntityTest, PathGripsAreVerticesAndChordMiddlesAtZero)
{
    // Vertices and segment middles alternate: grip 2i is vertex i and grip 2i + 1 the middle of
    // segment i, so three vertices give five grips. All have z 0 although the path lies at 3000.
    const auto path = BentPath();
    cad::Point3dArray grips;
    ASSERT_EQ(path->getGripPoints(grips), cad::Status::ok);
    // The middle of the arc segment lies on its chord, not on the arc.
    EXPECT_EQ(grips, (cad::Point3dArray{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 5, 0}, {20, 10, 0}}));
    cad::Point3dArray stretch;
    path->getStretchPoints(stretch);
    EXPECT_EQ(stretch, grips);
}

TEST_F(CableEntityTest, MovingPathGripsTakesTheFirstIndexOnly)
{
    struct Case {
        cad::IntArray indices;
        cad::Point2dArray verts;
    };
    // Each case moves a fresh path by (1, 2, 5). Grip 3 is the middle of the second segment, so
    // vertices 1 and 2 both move by (1, 2). The z of 5 is dropped in every case, and an index
    // without a grip still answers ok.
    const Case cases[] = {
        {{3}, {{0, 0}, {11, 2}, {21, 12}}},       // a chord middle drags its segment
        {{0, 4}, {{1, 2}, {10, 0}, {20, 10}}},    // only the first grip moves
        {{4}, {{0, 0}, {10, 0}, {21, 12}}},       // the last vertex
        {{5}, {{0, 0}, {10, 0}, {20, 10}}},       // past the last grip: nothing
        {{-1}, {{0, 0}, {10, 0}, {20, 10}}},
        {{}, {{0, 0}, {10, 0}, {20, 10}}},
    };
    for (const Case& c : cases) {
        auto path = BentPath();
        ASSERT_EQ(path->moveGripPointsAt(c.indices, {1, 2, 5}), cad::Status::ok);
        EXPECT_EQ(path->GetVerts(), c.verts);
        EXPECT_EQ(path->GetElevation(), 3000.0);
        // The bulge is an angle, not a radius, so the segment stays a quarter circle and its arc
        // grows or shrinks with the chord.
        EXPECT_EQ(path->GetBulges()[1], std::tan(CMathUtil::PI() / 8.0));
    }
}

TEST_F(CableEntityTest, PathTransformsKeepTheElevation)
{
    auto path = BentPath();
    // The x offset reaches the vertices but the z offset of 100 is dropped. OstrelCable differs
    // here: its elevation follows the move.
    ASSERT_EQ(path->transformBy(cad::Matrix3d::translation({5, 0, 100})), cad::Status::ok);
    EXPECT_EQ(path->GetElevation(), 3000.0);
    EXPECT_EQ(path->GetVerts(), (cad::Point2dArray{{5, 0}, {15, 0}, {25, 10}}));
    // Half a turn about the origin takes (25, 10) to (-25, -10). A rotation in the plane keeps the
    // direction an arc turns, so the bulge stays exactly the same.
    ASSERT_EQ(path->transformBy(cad::Matrix3d::rotation(CMathUtil::PI(), cad::Vector3d::kZAxis, {0, 0, 0})),
              cad::Status::ok);
    EXPECT_TRUE(path->GetVerts()[2].isEqualTo({-25, -10}, kCableTol));
    EXPECT_EQ(path->GetBulges()[1], std::tan(CMathUtil::PI() / 8.0));
}

TEST_F(CableEntityTest, PathPolylineTakesLinetypeAndScaleToo)
{
    auto path = BentPath();
    path->SetLineWidth(0.5);
    path->setLinetype(L"Continuous");
    path->setLinetypeScale(20.0);
    path->setColorIndex(2);
    // GetPolyline hands over a new object which the caller must delete.
    const std::unique_ptr<cad::Polyline> polyline(path->GetPolyline());
    EXPECT_EQ(polyline->numVerts(), 3u);
    EXPECT_EQ(polyline->linetypeId(), path->linetypeId());
    EXPECT_EQ(polyline->linetypeScale(), 20.0);
    EXPECT_EQ(polyline->colorIndex(), 2);
    EXPECT_EQ(polyline->elevation(), 3000.0);
    double width = 0.0;
    polyline->getConstantWidth(width);
    EXPECT_EQ(width, 0.5);
}

TEST_F(CableEntityTest, PathWithoutVerticesDrawsNothingAndAnswersItsPlane)
{
    OstrelCablePath path;
    // A new path already has two vertices, so the list has to be emptied to reach this state.
    path.SetVerts({});
    path.SetElevation(-4.0);
    EXPECT_TRUE(path.GetStartPoint().isEqualTo({0, 0, -4}, kCableTol));
    EXPECT_TRUE(path.GetEndVicariousPoint().isEqualTo({0, 0, -4}, kCableTol));
    EXPECT_EQ(path.GetLength(), 0.0);
    TrayDrawRecorder recorder;
    path.worldDraw(&recorder);
    EXPECT_EQ(recorder.primitiveCount(), 0u);
    cad::Point3dArray grips;
    path.getGripPoints(grips);
    EXPECT_TRUE(grips.empty());
    // Moving a grip that does not exist is no error, whereas explode below refuses, so that the
    // path is not replaced by nothing.
    EXPECT_EQ(path.moveGripPointsAt({0}, {1, 1, 0}), cad::Status::ok);
    cad::EntityArray pieces;
    EXPECT_EQ(path.explode(pieces), cad::Status::notApplicable);
    EXPECT_TRUE(pieces.empty());
}

// The elevation of the catalog is in metres: drawing units follow the
// information scale (a plan at 1:100 draws 3 m as 30).
TEST_F(CableEntityTest, CatalogConduitFillsThePath)
{
    struct Case {
        int infoScale;
        double elevation;
    };
    // The elevation is metres * 1000 / scale: 3 * 1000 / 100 = 30. The case with 0 stores no scale
    // and must run first, because the later cases leave their record in the drawing.
    for (const Case& c : {Case{0, 3000.0}, Case{1, 3000.0}, Case{100, 30.0}}) {
        if (c.infoScale > 0)
            CDwgScaleUtil::SetScale(c.infoScale, 100, db());
        OstrelCablePath path;
        // The count is not part of the catalog record; set before the fill, it must still be 3
        // afterwards.
        path.SetPipeCount(3);
        path.SetFromPipeData(Conduit(3.0), 150.0);
        EXPECT_DOUBLE_EQ(path.GetElevation(), c.elevation);
        EXPECT_EQ(path.GetPipeType(), L"SC20");
        EXPECT_EQ(path.GetMaterialName(), L"焊接钢管");
        EXPECT_EQ(path.GetSpec(), L"DN20");
        EXPECT_EQ(path.GetUnit(), L"m");
        EXPECT_EQ(path.GetFormula(), L"L*1.05");
        EXPECT_EQ(path.GetRemark(), L"暗敷");
        EXPECT_EQ(path.GetLineWidth(), 0.6);
        EXPECT_EQ(path.GetLengthSurplus(), 150.0);
        EXPECT_EQ(path.GetPipeCount(), 3);
        EXPECT_EQ(path.colorIndex(), 4);
        EXPECT_EQ(path.layer(), L"防护导线-SC20");
        EXPECT_EQ(path.linetype(), L"Continuous");
    }
    // Filling the path also made the layer, named by a fixed prefix and the conduit's name and
    // coloured with the conduit's colour.
    cad::ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(L"防护导线-SC20", db()),
                                                  cad::OpenMode::forRead);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->colorIndex(), 4);
}

// A stored scale of 0 would put the path at infinity: it counts as 1.
TEST_F(CableEntityTest, CatalogElevationWithAZeroScaleCountsAsScale1)
{
    // Dividing by the stored 0 is avoided by taking 1: 2.5 m becomes 2500.
    CDwgScaleUtil::SetScale(0, 100, db());
    OstrelCablePath path;
    path.SetFromPipeData(Conduit(2.5), 0.0);
    EXPECT_DOUBLE_EQ(path.GetElevation(), 2500.0);
}

TEST_F(CableEntityTest, CatalogLinetypeTheDrawingLacksLeavesThePathsOwn)
{
    CPipe pipe = Conduit(1.0);
    pipe.LineType = L"NOSUCHTYPE";
    OstrelCablePath path;
    // Gives the path a linetype of its own, which has to survive the failed lookup; the layer
    // below shows that the rest of the record is still applied.
    path.setLinetype(L"Continuous");
    path.SetFromPipeData(pipe, 0.0);
    EXPECT_EQ(path.linetype(), L"Continuous");
    EXPECT_EQ(path.layer(), L"防护导线-SC20");
}

TEST_F(CableEntityTest, ListsCatalogAndGeometryAfterTheCommonLines)
{
    auto path = BentPath();
    path->setLayer(L"0");
    // Filled before a scale is stored, so the elevation is 3000 and stays so in both passes below.
    // The fill also takes the path off layer 0.
    path->SetFromPipeData(Conduit(3.0), 150.0);
    path->SetPipeCount(2);
    // Only the end gets a substitute; the listing shows the real start (0, 0) as the start's.
    path->SetEndVicariousPoint({21.5, 11.25, 0});
    const std::wstring tail = L"\n工程名称:焊接钢管\n规格:DN20\n单位:m\n公式:L*1.05\n备注:暗敷\n标高:3000.000\n线宽:0.600"
                              L"\n防护管根数:2";
    const std::wstring geometry = L"\n长度裕量:150.000000mm\n-----几何信息-------"
                                  L"\n起点:(0.0000,0.0000), 终点:(20.0000,10.0000)"
                                  L"\n起始替代点:(0.0000,0.0000), 终止替代点:(21.5000,11.2500)";
    const double length = path->GetLength();
    // Only the pure length follows the scale: 25.708 is printed as it is without a record and as
    // 2570.796 at 100. The surplus of 150 is printed unscaled.
    for (int infoScale : {0, 100}) {
        if (infoScale > 0)
            CDwgScaleUtil::SetScale(infoScale, 100, db());
        CommandLineCapture capture;
        path->list();
        const std::wstring expected =
            L"\nOstrelCablePath  Layer: \"防护导线-SC20\"\n-----属性信息-------\n类型: SC20" + tail +
            cad::format(L"\n纯粹长度:%.3fmm", length * (infoScale > 0 ? infoScale : 1)) + geometry;
        EXPECT_EQ(capture.Text(), expected);
    }
}

TEST_F(CableEntityTest, PathFilesEveryFieldAndReadsVersionsAsItShould)
{
    using T = cad::FilerItemType;
    auto path = BentPath();
    path->SetLineWidth(0.25);
    path->SetFromPipeData(Conduit(3.0), 75.0);
    path->SetPipeCount(4);
    path->SetStartVicariousPoint({1, 2, 3});
    const cad::FilerItems items = FiledItems(*path);
    // The order is the record's format: version, a count with three vertices, a count with three
    // bulges, two more reals, the two substitute points, six texts, an integer and a real. The
    // reader takes the items in this order, so moving one breaks stored drawings.
    const std::vector<T> expected{T::uint16, T::int32,  T::point2d, T::point2d, T::point2d, T::int32,
                                  T::real,   T::real,   T::real,    T::real,    T::real,    T::point3d,
                                  T::point3d, T::string, T::string, T::string,  T::string,  T::string,
                                  T::string, T::int32,  T::real};
    EXPECT_EQ(ItemTypes(items), expected);

    OstrelCablePath back;
    ASSERT_EQ(ReadItems(back, items), cad::Status::ok);
    // Filing the result again and comparing the items covers each filed field without naming its
    // getter.
    EXPECT_EQ(FiledItems(back), items);
    EXPECT_EQ(FiledItems(*Copied(*path)), items);

    ExpectVersionsReadAsTheyShould<OstrelCablePath>(items);
}
