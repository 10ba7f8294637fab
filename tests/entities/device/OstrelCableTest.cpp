/*
 * Checks the cable entity: vertices, bulges, one elevation, a width, a list of materials and a
 * stored length. Its display, extents, snaps, intersections and exploded piece are held against
 * the polyline that GetPolyline builds from those fields. The filing tests turn a full cable into
 * items, read them into a new one and compare the fields, also after cutting the record. The group
 * form is separate and much poorer: it holds a marker and a version, so a cable read from it has
 * no vertices.
 */
#include "CableEntityTestSupport.h"

#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/filer/MemoryDxfFiler.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>

namespace {

// A cable with every field away from its default.
std::unique_ptr<OstrelCable> FullCable()
{
    // The cable is flat: its elevation is the start's 5, and the end's 7 is dropped.
    auto cable = std::make_unique<OstrelCable>(cad::Point3d(0, 0, 5), cad::Point3d(10, 0, 7));
    // The bulge of 0.5 belongs to the last vertex, where no segment follows. It does not shape the
    // drawing but has to survive copying, moving and filing.
    cable->AppendVert({10, 20}, 0.5);
    cable->SetLineWidth(1.5);
    cable->SetMaterials({{L"WDZ-RYJS-2x1.5", 2}, {L"光缆", 1}});
    cable->SetCableLength(37.25);
    return cable;
}

// Compares exactly, without a tolerance, so it suits fields that were stored and read back but not
// computed coordinates.
void ExpectSameFields(const OstrelCable& a, const OstrelCable& b)
{
    EXPECT_EQ(a.GetVerts(), b.GetVerts());
    EXPECT_EQ(a.GetBulges(), b.GetBulges());
    EXPECT_EQ(a.GetElevation(), b.GetElevation());
    EXPECT_EQ(a.GetLineWidth(), b.GetLineWidth());
    EXPECT_EQ(a.GetMaterials(), b.GetMaterials());
    EXPECT_EQ(a.GetCableLength(), b.GetCableLength());
}

} // namespace

TEST_F(CableEntityTest, CableFromTwoPointsLiesAtTheStartElevation)
{
    const OstrelCable cable({0, 0, 5}, {10, 0, 7});
    EXPECT_EQ(cable.GetVerts(), (cad::Point2dArray{{0, 0}, {10, 0}}));
    EXPECT_EQ(cable.GetBulges(), (cad::DoubleArray{0.0, 0.0}));
    EXPECT_EQ(cable.GetElevation(), 5.0);
    EXPECT_TRUE(cable.GetEndPoint().isEqualTo({10, 0, 5}, kCableTol));
    EXPECT_TRUE(cable.GetStartPoint().isEqualTo({0, 0, 5}, kCableTol));
    EXPECT_TRUE(cable.isKindOf(cad::Curve::desc()));
    EXPECT_EQ(OstrelCable::desc()->myParent(), cad::Curve::desc());
}

TEST_F(CableEntityTest, MaterialsTextPutsCountsAbove1BeforeTheirType)
{
    struct Case {
        std::vector<CCableMaterial> materials;
        std::wstring text;
    };
    // A count is written only when above 1, so 0 and -2 give the bare type just as 1 does. The
    // comma separates the materials, and what is left of it at the end of the text is cut.
    const Case cases[] = {
        {{{L"K", 1}, {L"R", 3}}, L"K,3*R"},
        {{{L"A", 2}, {L"B", 1}}, L"2*A,B"},
        {{{L"X", 0}, {L"Y", -2}}, L"X,Y"},
        {{{L"A", 1}, {L"B,", 1}}, L"A,B"}, // the last material's own comma goes too
        {{}, L""},
    };
    for (const Case& c : cases) {
        OstrelCable cable;
        cable.SetMaterials(c.materials);
        EXPECT_EQ(cable.GetCableMaterialString(), c.text);
    }
}

TEST_F(CableEntityTest, LengthIsTheFirstSegmentsStraightDistance)
{
    OstrelCable cable;
    EXPECT_EQ(cable.GetLength(), 0.0);
    // One vertex has no segment yet, so the length is still 0.
    cable.AppendVert({0, 0}, 0.0);
    EXPECT_EQ(cable.GetLength(), 0.0);
    // The distance from (0, 0) to (3, 4) is 5. The third vertex adds a segment of 6 that is not
    // counted either, unlike OstrelCablePath, which sums its whole run.
    cable.AppendVert({3, 4}, 1.0); // the bulge does not count
    cable.AppendVert({3, 10}, 0.0);
    EXPECT_DOUBLE_EQ(cable.GetLength(), 5.0);
}

TEST_F(CableEntityTest, PolylineCarriesVerticesWidthElevationLayerAndColour)
{
    // The pointer is declared outside the block so that the cable is destroyed before the polyline
    // is looked at: the polyline must stand on its own and belongs to the caller.
    cad::Polyline* probe = nullptr;
    {
        auto cable = FullCable();
        cable->setLayer(L"0");
        cable->setColorIndex(3);
        probe = cable->GetPolyline();
    }
    const std::unique_ptr<cad::Polyline> polyline(probe);
    ASSERT_EQ(polyline->numVerts(), 3u);
    double bulge = 0.0, width = 0.0;
    // Index 2 is the last vertex; its bulge is passed on although no segment uses it.
    polyline->getBulgeAt(2, bulge);
    EXPECT_EQ(bulge, 0.5);
    polyline->getConstantWidth(width);
    EXPECT_EQ(width, 1.5);
    EXPECT_EQ(polyline->elevation(), 5.0);
    EXPECT_EQ(polyline->colorIndex(), 3);
}

// Vertex and bulge lists are replaced one at a time: a shorter bulge list
// draws its missing segments straight.
TEST_F(CableEntityTest, MissingBulgesCountAsStraightSegments)
{
    OstrelCable cable;
    cable.SetVerts({{0, 0}, {10, 0}, {10, 10}});
    // One bulge for three vertices. A bulge of 1 is half a circle over the chord of 10, so 5 * PI
    // = 15.708; the second segment counts as straight and adds 10.
    cable.SetBulges({1.0});
    const std::unique_ptr<cad::Polyline> polyline(cable.GetPolyline());
    ASSERT_EQ(polyline->numVerts(), 3u);
    // Starts at a value that cannot be the answer, so the 0 below must come from the polyline.
    double bulge = -1.0;
    polyline->getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, 0.0);
    EXPECT_NEAR(CCurveUtil::GetLength(polyline.get()), 10.0 * CMathUtil::PI() / 2.0 + 10.0, 1e-9);
}

TEST_F(CableEntityTest, DrawsItsPolylineOrPlainVerticesForProxyGraphics)
{
    const auto cable = FullCable();
    // The normal display gets one polyline with its width and elevation.
    TrayDrawRecorder display;
    cable->worldDraw(&display);
    ASSERT_EQ(display.plines.size(), 1u);
    EXPECT_EQ(display.plines[0].points.size(), 3u);
    EXPECT_EQ(display.plines[0].width, 1.5);
    EXPECT_EQ(display.plines[0].elevation, 5.0);
    EXPECT_TRUE(display.polylines.empty());

    // The proxy form is reduced to bare points at the cable's elevation: the width and the bulges
    // are not in it.
    TrayDrawRecorder proxy(cad::RegenType::saveWorldDrawForProxy);
    cable->worldDraw(&proxy);
    EXPECT_TRUE(proxy.plines.empty());
    ASSERT_EQ(proxy.polylines.size(), 1u);
    EXPECT_EQ(proxy.polylines[0].points, (cad::Point3dArray{{0, 0, 5}, {10, 0, 5}, {10, 20, 5}}));
}

// A cable without vertices is harmless: it draws nothing, its ends are
// (0, 0, Elevation), setting them changes nothing, and explode leaves it
// as it is.
TEST_F(CableEntityTest, CableWithoutVerticesDrawsNothing)
{
    OstrelCable cable;
    cable.SetElevation(8.0);
    EXPECT_TRUE(cable.GetStartPoint().isEqualTo({0, 0, 8}, kCableTol));
    EXPECT_TRUE(cable.GetEndPoint().isEqualTo({0, 0, 8}, kCableTol));
    cable.SetStartPoint({5, 5, 5});
    cable.SetEndPoint({6, 6, 6});
    EXPECT_TRUE(cable.GetVerts().empty());
    // The two regeneration types draw in different ways, so each has to cope with an empty list.
    for (const cad::RegenType type : {cad::RegenType::standardDisplay, cad::RegenType::saveWorldDrawForProxy}) {
        TrayDrawRecorder recorder(type);
        cable.worldDraw(&recorder);
        EXPECT_EQ(recorder.primitiveCount(), 0u);
    }
    cad::EntityArray pieces;
    EXPECT_EQ(cable.explode(pieces), cad::Status::notApplicable); // it stays
    EXPECT_TRUE(pieces.empty());
    cad::Point3dArray grips;
    EXPECT_EQ(cable.getGripPoints(grips), cad::Status::ok);
    EXPECT_TRUE(grips.empty());
}

TEST_F(CableEntityTest, TransformsMoveThePlaneAndTurnTheVertices)
{
    auto cable = FullCable();
    // A move along z is added to the elevation, 5 + 100 = 105, and leaves the plan vertices alone.
    ASSERT_EQ(cable->transformBy(cad::Matrix3d::translation({0, 0, 100})), cad::Status::ok);
    EXPECT_DOUBLE_EQ(cable->GetElevation(), 105.0);
    EXPECT_EQ(cable->GetVerts(), (cad::Point2dArray{{0, 0}, {10, 0}, {10, 20}}));

    // A quarter turn takes (10, 0) to (0, 10) and (10, 20) to (-20, 10).
    ASSERT_EQ(cable->transformBy(cad::Matrix3d::rotation(CMathUtil::PI() / 2.0, cad::Vector3d::kZAxis,
                                                        cad::Point3d::kOrigin)),
              cad::Status::ok);
    const cad::Point2dArray verts = cable->GetVerts();
    // Compared within a tolerance because the cosine of a computed quarter turn is not exactly 0.
    EXPECT_TRUE(verts[1].isEqualTo({0, 10}, kCableTol));
    EXPECT_TRUE(verts[2].isEqualTo({-20, 10}, kCableTol));
    EXPECT_EQ(cable->GetBulges(), (cad::DoubleArray{0.0, 0.0, 0.5}));
    EXPECT_DOUBLE_EQ(cable->GetElevation(), 105.0);
    EXPECT_EQ(cable->GetLineWidth(), 1.5);
}

TEST_F(CableEntityTest, GripsAreThePolylinesAndMovingThemKeepsPlaneAndWidth)
{
    auto cable = FullCable();
    cad::Point3dArray grips;
    ASSERT_EQ(cable->getGripPoints(grips), cad::Status::ok);
    // One grip per vertex at the cable's elevation. OstrelCablePath differs: it adds segment
    // middles and puts its grips at z 0.
    EXPECT_EQ(grips, (cad::Point3dArray{{0, 0, 5}, {10, 0, 5}, {10, 20, 5}}));
    cad::Point3dArray stretch;
    ASSERT_EQ(cable->getStretchPoints(stretch), cad::Status::ok);
    EXPECT_EQ(stretch, grips);

    // Grip 1 moves from (10, 0) to (12, 3). Index 7 lies past the three grips and is skipped
    // without an error, and the z of 50 is dropped.
    ASSERT_EQ(cable->moveGripPointsAt({1, 7}, {2, 3, 50}), cad::Status::ok);
    EXPECT_EQ(cable->GetVerts(), (cad::Point2dArray{{0, 0}, {12, 3}, {10, 20}}));
    EXPECT_EQ(cable->GetBulges(), (cad::DoubleArray{0.0, 0.0, 0.5}));
    EXPECT_EQ(cable->GetElevation(), 5.0);
    EXPECT_EQ(cable->GetLineWidth(), 1.5);
}

TEST_F(CableEntityTest, SnapsExtentsAndIntersectionsAreThePolylines)
{
    const auto cable = FullCable();
    cad::Extents3d extents, expected;
    ASSERT_EQ(cable->getGeomExtents(extents), cad::Status::ok);
    const std::unique_ptr<cad::Polyline> polyline(cable->GetPolyline());
    polyline->getGeomExtents(expected);
    EXPECT_EQ(extents.minPoint(), expected.minPoint());
    EXPECT_EQ(extents.maxPoint(), expected.maxPoint());
    // Half the width of 1.5 reaches below the segment that runs along y = 0.
    EXPECT_EQ(extents.minPoint().y, -0.75); // the width counts

    cad::Point3dArray snaps;
    cad::IntArray geomIds;
    ASSERT_EQ(cable->getOsnapPoints(cad::OsnapMode::end, 0, {10, 1, 5}, {}, cad::Matrix3d::kIdentity, snaps, geomIds),
              cad::Status::ok);
    EXPECT_FALSE(snaps.empty());

    // Drawn at z 5, in the cable's plane, and across its first segment, so the two meet at (5, 0,
    // 5) inside both.
    const cad::Line across({5, -5, 5}, {5, 5, 5});
    cad::Point3dArray points;
    ASSERT_EQ(cable->intersectWith(&across, cad::Intersect::onBothOperands, points), cad::Status::ok);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(points[0].isEqualTo({5, 0, 5}, cad::Tol(1e-6, 1e-6)));
}

TEST_F(CableEntityTest, ExplodesIntoItsPolylineOnItsLayerAndColour)
{
    auto cable = FullCable();
    cable->setColorIndex(5);
    // The drawing takes over the object with release(), and the cable is reached by its id from
    // here on.
    const cad::ObjectId id = addToModelSpace(db(), cable.release());
    cad::ObjectGuard<OstrelCable> open(id, cad::OpenMode::forRead);
    cad::EntityArray pieces;
    ASSERT_EQ(open->explode(pieces), cad::Status::ok);
    ASSERT_EQ(pieces.size(), 1u);
    // Explode returns pieces that are in no drawing yet, so the caller has to delete them.
    std::unique_ptr<cad::Entity> piece(pieces[0]);
    auto* polyline = cad::Polyline::cast(piece.get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->numVerts(), 3u);
    EXPECT_EQ(polyline->colorIndex(), 5);
    EXPECT_EQ(polyline->layerId(), open->layerId());
}

TEST_F(CableEntityTest, ListsMaterialsAndLengthBeforeTheCommonLines)
{
    struct Case {
        std::vector<CCableMaterial> materials;
        std::wstring lines;
    };
    // The first line counts the materials, not the cables: counts of 2 and 1 still print 2. The
    // length printed is the stored 12.345, rounded to two places, and not the 1 between the
    // vertices.
    const Case cases[] = {
        {{}, L"\n线缆条数:0\n线缆长度(m):12.35\nOstrelCable  Layer: \"0\""},
        {{{L"RVS-2x1.5", 2}, {L"光缆", 1}},
         L"\n线缆条数:2\n(1)RVS-2x1.5, 2\n(2)光缆, 1\n线缆长度(m):12.35\nOstrelCable  Layer: \"0\""},
    };
    for (const Case& c : cases) {
        OstrelCable cable({0, 0, 0}, {1, 0, 0});
        cable.setLayer(L"0");
        cable.SetMaterials(c.materials);
        cable.SetCableLength(12.345);
        CommandLineCapture capture;
        cable.list();
        EXPECT_EQ(capture.Text(), c.lines);
    }
}

TEST_F(CableEntityTest, FilesItsFieldsAsThePartListsThem)
{
    using T = cad::FilerItemType;
    const auto cable = FullCable();
    const cad::FilerItems items = FiledItems(*cable);
    // Version, a count with three vertices, a count with three bulges, two more reals, a count
    // with a text and a number for each of the two materials, and a last real. The reader relies
    // on this order.
    const std::vector<T> expected{T::uint16,  T::int32, T::point2d, T::point2d, T::point2d, T::int32,
                                  T::real,    T::real,  T::real,    T::real,    T::real,    T::int32,
                                  T::string,  T::int32, T::string,  T::int32,   T::real};
    EXPECT_EQ(ItemTypes(items), expected);

    OstrelCable back;
    ASSERT_EQ(ReadItems(back, items), cad::Status::ok);
    ExpectSameFields(*cable, back);
    ExpectSameFields(*cable, *Copied(*cable));
}

TEST_F(CableEntityTest, ReadsOlderVersionsWithDefaultsAndLeavesNewerOnesProxies)
{
    ExpectVersionsReadAsTheyShould<OstrelCable>(FiledItems(*FullCable()));
}

// A damaged count reads what is there and reports the filer's error.
TEST_F(CableEntityTest, CountPastTheRecordStopsAtItsEnd)
{
    auto items = FiledItems(*FullCable());
    items.resize(4); // version, count 3, two vertices
    OstrelCable cut;
    // The count promises three vertices but the record ends after two. The list holds what was
    // really read and is not filled up to the count.
    EXPECT_NE(ReadItems(cut, items), cad::Status::ok);
    EXPECT_EQ(cut.GetVerts().size(), 2u);
}

TEST_F(CableEntityTest, DrawingFileFormIsMarkerAndVersionOnly)
{
    const auto cable = FullCable();
    cad::MemoryDxfFiler out(db());
    ASSERT_EQ(cable->dxfOutFields(&out), cad::Status::ok);
    const cad::ResBuf& groups = out.groups();
    // The last two groups are looked at from the end, because the groups of the base classes may
    // stand before them.
    ASSERT_GE(groups.size(), 2u);
    EXPECT_EQ(groups[groups.size() - 2].code(), 100);
    EXPECT_EQ(groups[groups.size() - 2].asText(), L"OstrelCable");
    EXPECT_EQ(groups[groups.size() - 1].code(), 70);
    EXPECT_EQ(groups[groups.size() - 1].asInt(), 1);

    cad::MemoryDxfFiler in(groups, db());
    OstrelCable back;
    EXPECT_EQ(back.dxfInFields(&in), cad::Status::ok);
    EXPECT_TRUE(back.GetVerts().empty()); // no cable data in the groups

    cad::ResBuf newer = groups;
    // Only the version value is changed, from 1 to 2, so the refusal can come from nothing else.
    newer.items().back() = cad::TypedValue(70, std::int64_t{2});
    cad::MemoryDxfFiler newerIn(newer, db());
    EXPECT_EQ(OstrelCable().dxfInFields(&newerIn), cad::Status::makeMeProxy);

    cad::ResBuf unversioned = groups;
    // The version group is replaced by one with code 40; without a version the reader stops with
    // an error instead of assuming one.
    unversioned.items().back() = cad::TypedValue(40, 1.0);
    cad::MemoryDxfFiler unversionedIn(unversioned, db());
    EXPECT_EQ(OstrelCable().dxfInFields(&unversionedIn), cad::Status::invalidDxfCode);
    EXPECT_EQ(unversionedIn.errorMessage(), L"nError: expected object version group code 70");
}
