#include "CurveTestSupport.h"

#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Ellipse.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Mline.h"
#include "host/database/entities/PolygonMesh.h"
#include "host/database/entities/PolygonMeshVertex.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/Polyline3d.h"
#include "host/database/entities/RasterImageDef.h"
#include "host/database/entities/Ray.h"
#include "host/database/entities/Region.h"
#include "host/database/entities/RotatedDimension.h"
#include "host/database/entities/Spline.h"
#include "host/database/entities/Vertex2d.h"
#include "host/database/entities/Vertex3d.h"

#include <algorithm>
#include <cmath>

using namespace cad;

// The drawing-file groups of the host's entities as their readers take them:
// in any order, each checked by its rule, and groups a file leaves out
// keeping what the entity held.
class DrawingFileFieldsTest : public DatabaseFixture {
protected:
    static TypedValue whole(int code, std::int64_t value) { return TypedValue(code, value); }

    // Reads the groups into the entity; every group is consumed.
    void read(DbObject& entity, const ResBuf& groups)
    {
        MemoryDxfFiler in(groups, db.get());
        ASSERT_EQ(entity.dxfInFields(&in), Status::ok);
        EXPECT_TRUE(in.atEOF());
    }

    // The groups the entity writes after its subclass marker of that name.
    ResBuf groupsAfter(const DbObject& entity, const std::wstring& subclass, bool withDefaults = false)
    {
        MemoryDxfFiler out(db.get());
        out.setIncludesDefaultValues(withDefaults);
        EXPECT_EQ(entity.dxfOutFields(&out), Status::ok);
        ResBuf tail;
        bool after = false;
        for (const TypedValue& v : out.groups()) {
            if (after)
                tail.append(v);
            after = after || (v.code() == 100 && v.asText() == subclass);
        }
        return tail;
    }
};

// Groups in reverse order, subclass markers where a file puts them or none,
// and groups of no field (999) are passed over.
TEST_F(DrawingFileFieldsTest, GroupsReadInAnyOrder)
{
    Line line;
    read(line, {TypedValue(210, Point3d(0, 0, -2)), TypedValue(999, L"comment"), TypedValue(11, Point3d(4, 5, 6)),
                TypedValue(10, Point3d(1, 2, 3)), TypedValue(100, L"AcDbLine"), TypedValue(39, 2.5)});
    expectPoint(line.startPoint(), {1, 2, 3});
    expectPoint(line.endPoint(), {4, 5, 6});
    EXPECT_EQ(line.thickness(), 2.5);
    EXPECT_TRUE(line.normal().isEqualTo({0, 0, -1})) << "a normal reads as its unit vector";

    Arc arc;
    read(arc, {TypedValue(51, 270.0), TypedValue(40, 2.0), TypedValue(50, 0.0), TypedValue(10, Point3d(1, 1, 0))});
    expectPoint(arc.center(), {1, 1, 0});
    EXPECT_EQ(arc.radius(), 2.0);
    EXPECT_NEAR(arc.endAngle(), 1.5 * kPi, 1e-15) << "angles are filed in degrees";
}

// Each value a file gives passes its field's rule: sizes are positive,
// angles lie in [0, 2 pi), counts and densities in their ranges, and a
// value no rule can mend leaves the field as it was.
TEST_F(DrawingFileFieldsTest, ValuesReadPassTheirFieldsRules)
{
    Circle circle;
    read(circle, {TypedValue(40, -3.0)});
    EXPECT_EQ(circle.radius(), 3.0);

    Arc arc;
    read(arc, {TypedValue(50, 450.0), TypedValue(51, -90.0)});
    EXPECT_NEAR(arc.startAngle(), kPi / 2, 1e-12);
    EXPECT_NEAR(arc.endAngle(), 1.5 * kPi, 1e-12);

    Ellipse wide, flat;
    read(wide, {TypedValue(40, 5.0)});
    EXPECT_EQ(wide.radiusRatio(), 1.0);
    read(flat, {TypedValue(40, 0.0)});
    EXPECT_EQ(flat.radiusRatio(), 1e-12);

    Ray ray({0, 0, 0}, {1, 0, 0});
    read(ray, {TypedValue(11, Point3d(0, 0, 0))});
    EXPECT_TRUE(ray.unitDir().isEqualTo({1, 0, 0})) << "no direction keeps the ray's";
    read(ray, {TypedValue(11, Point3d(0, 3, 4))});
    EXPECT_TRUE(ray.unitDir().isEqualTo({0, 0.6, 0.8}));

    PolygonMesh mesh;
    ASSERT_EQ(mesh.setPolyMeshType(PolyMeshType::quadSurfaceMesh), Status::ok);
    read(mesh, {TypedValue(100, L"AcDbPolygonMesh"), TypedValue(71, std::int64_t{-4}), TypedValue(72, std::int64_t{3}),
                TypedValue(73, std::int64_t{500}), TypedValue(74, std::int64_t{1}), TypedValue(75, std::int64_t{7})});
    EXPECT_EQ(mesh.mSize(), 0);
    EXPECT_EQ(mesh.nSize(), 3);
    EXPECT_EQ(mesh.mSurfaceDensity(), 200);
    EXPECT_EQ(mesh.nSurfaceDensity(), 2);
    EXPECT_EQ(mesh.polyMeshType(), PolyMeshType::simpleMesh) << "7 names no surface: the mesh becomes simple";

    RasterImageDef def;
    ASSERT_EQ(def.setPixelSize({0.5, 0.25}), Status::ok);
    ASSERT_EQ(def.setResolutionUnits(RasterImageDef::kMeter), Status::ok);
    read(def, {TypedValue(11, Point2d(0, 5)), TypedValue(281, std::int64_t{65536 + RasterImageDef::kInch})});
    EXPECT_EQ(def.pixelSize().x, 0.5) << "a pixel without size keeps the old one";
    EXPECT_EQ(def.pixelSize().y, 0.25);
    EXPECT_EQ(def.resolutionUnits(), RasterImageDef::kMeter) << "a unit number past 16 bits is no unit";
}

// Vertex kinds, mesh and polyline flags are filed as one flags group: a
// file without it leaves them as they were, and a polyline's elevation may
// come alone (group 30).
TEST_F(DrawingFileFieldsTest, GroupsLeftOutKeepTheEntitysState)
{
    Vertex2d v2(Point3d(1, 2, 0));
    ASSERT_EQ(v2.setVertexType(Vertex2d::Type::splineCtlVertex), Status::ok);
    ASSERT_EQ(v2.setTangent(0.5), Status::ok);
    ASSERT_EQ(v2.useTangent(), Status::ok);
    read(v2, {TypedValue(10, Point3d(3, 4, 0))});
    expectPoint(v2.position(), {3, 4, 0});
    EXPECT_EQ(v2.vertexType(), Vertex2d::Type::splineCtlVertex);
    EXPECT_TRUE(v2.isTangentUsed());

    Vertex3d v3(Point3d(1, 2, 3));
    ASSERT_EQ(v3.setVertexType(Vertex3d::Type::controlVertex), Status::ok);
    read(v3, {TypedValue(10, Point3d(0, 0, 1))});
    EXPECT_EQ(v3.vertexType(), Vertex3d::Type::controlVertex);

    PolygonMeshVertex mv(Point3d(1, 1, 1));
    ASSERT_EQ(mv.setVertexType(PolygonMeshVertex::VertexType::fit), Status::ok);
    read(mv, {TypedValue(100, L"AcDbVertex"), TypedValue(100, L"AcDbPolygonMeshVertex"),
              TypedValue(10, Point3d(2, 2, 2))});
    EXPECT_EQ(mv.vertexType(), PolygonMeshVertex::VertexType::fit);

    PolygonMesh mesh(PolyMeshType::simpleMesh, 2, 2, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, true, false);
    ASSERT_EQ(mesh.setPolyMeshType(PolyMeshType::cubicSurfaceMesh), Status::ok);
    read(mesh, {TypedValue(100, L"AcDbPolygonMesh"), TypedValue(71, std::int64_t{2})});
    EXPECT_TRUE(mesh.isMClosed());
    EXPECT_FALSE(mesh.isNClosed());
    EXPECT_EQ(mesh.polyMeshType(), PolyMeshType::cubicSurfaceMesh);

    Polyline2d pl;
    read(pl, {TypedValue(30, 7.5), TypedValue(70, std::int64_t{1})});
    EXPECT_EQ(pl.elevation(), 7.5);
    EXPECT_TRUE(pl.isClosed());
}

// Fields at their default values are left out, unless the filer asks for
// defaults; angles are filed in degrees; a tangent only when used.
TEST_F(DrawingFileFieldsTest, DefaultsAreFiledOnlyWhenAskedFor)
{
    const Line line({1, 2, 3}, {4, 5, 6});
    const ResBuf lean{TypedValue(10, Point3d(1, 2, 3)), TypedValue(11, Point3d(4, 5, 6))};
    EXPECT_EQ(groupsAfter(line, L"AcDbLine"), lean);
    const ResBuf full{TypedValue(39, 0.0), TypedValue(10, Point3d(1, 2, 3)), TypedValue(11, Point3d(4, 5, 6)),
                      TypedValue(210, Vector3d(0, 0, 1))};
    EXPECT_EQ(groupsAfter(line, L"AcDbLine", true), full);

    Vertex2d vertex(Point3d(1, 2, 0), 0.0, 0.0, 3.0);
    EXPECT_EQ(groupsAfter(vertex, L"AcDb2dVertex"),
              (ResBuf{TypedValue(10, Point3d(1, 2, 0)), TypedValue(41, 3.0), TypedValue(70, std::int64_t{0})}));
    ASSERT_EQ(vertex.setTangent(kPi / 2), Status::ok);
    ASSERT_EQ(vertex.useTangent(), Status::ok);
    const ResBuf tangent = groupsAfter(vertex, L"AcDb2dVertex");
    ASSERT_EQ(tangent.size(), 4u);
    EXPECT_EQ(tangent[2], TypedValue(70, std::int64_t{2}));
    EXPECT_EQ(tangent[3].code(), 50);
    EXPECT_NEAR(tangent[3].asReal(), 90.0, 1e-12);

    const Polyline3d simple;
    EXPECT_EQ(groupsAfter(simple, L"AcDb3dPolyline"),
              (ResBuf{TypedValue(66, std::int64_t{1}), TypedValue(10, Point3d(0, 0, 0)),
                      TypedValue(70, std::int64_t{8})}))
        << "a simple polyline has no curve type unless defaults are asked for";
    EXPECT_EQ(groupsAfter(simple, L"AcDb3dPolyline", true).size(), 4u);
}

// Vertex groups belong to the vertex before them: widths before the first
// vertex are no vertex's, and without widths of their own every vertex takes
// the constant width. A file without flags keeps linetype generation.
TEST_F(DrawingFileFieldsTest, LightweightPolylineVerticesTakeTheGroupsAfterThem)
{
    Polyline pl;
    read(pl, {whole(90, 3), TypedValue(43, 0.5), TypedValue(40, 1.0), TypedValue(10, Point2d(0, 0)),
              TypedValue(42, 0.25), TypedValue(10, Point2d(1, 0)), TypedValue(10, Point2d(2, 0)), whole(70, 129)});
    ASSERT_EQ(pl.numVerts(), 3u);
    EXPECT_TRUE(pl.isClosed());
    EXPECT_TRUE(pl.hasPlinegen());
    double bulge = 0.0, start = 0.0, end = 0.0;
    ASSERT_EQ(pl.getBulgeAt(0, bulge), Status::ok);
    EXPECT_EQ(bulge, 0.25);
    for (unsigned i = 0; i < 3; ++i) {
        ASSERT_EQ(pl.getWidthsAt(i, start, end), Status::ok);
        EXPECT_EQ(start, 0.5) << i;
        EXPECT_EQ(end, 0.5) << i;
    }

    read(pl, {TypedValue(10, Point2d(0, 0)), TypedValue(40, 1.0), TypedValue(41, 2.0), TypedValue(10, Point2d(1, 0))});
    EXPECT_TRUE(pl.hasPlinegen()) << "no flags group: linetype generation as it was";
    EXPECT_FALSE(pl.isClosed()) << "a polyline read anew is open unless its flags say closed";
    ASSERT_EQ(pl.getWidthsAt(0, start, end), Status::ok);
    EXPECT_EQ(start, 1.0);
    EXPECT_EQ(end, 2.0);
    ASSERT_EQ(pl.getWidthsAt(1, start, end), Status::ok);
    EXPECT_EQ(start, 0.0) << "widths of its own elsewhere: a vertex without is 0 wide";

    Polyline written;
    ASSERT_EQ(written.addVertexAt(0, Point2d(1, 2)), Status::ok);
    ASSERT_EQ(written.addVertexAt(1, Point2d(3, 4), -0.5), Status::ok);
    ASSERT_EQ(written.setConstantWidth(0.5), Status::ok);
    EXPECT_EQ(groupsAfter(written, L"AcDbPolyline"),
              (ResBuf{whole(90, 2), whole(70, 0), TypedValue(43, 0.5), TypedValue(10, Point2d(1, 2)),
                      TypedValue(10, Point2d(3, 4)), TypedValue(42, -0.5)}))
        << "widths equal to the constant width are left out, and a bulge of 0";
}

// A spline files fit data only when it has fit points, tangents only when
// they have a length, and weights only when it is rational; a reader takes
// weights only with the rational flag and passes the normal over.
TEST_F(DrawingFileFieldsTest, SplineGroupsFollowWhatTheSplineHas)
{
    const Spline fitted(Point3dArray{{0, 0, 0}, {1, 2, 0}, {3, 1, 0}}, 3, 0.01);
    std::vector<int> codes;
    for (const TypedValue& v : groupsAfter(fitted, L"AcDbSpline"))
        codes.push_back(v.code());
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 44), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 12), 0) << "no start tangent";
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 13), 0) << "no end tangent";
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 41), 0) << "not rational";
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 11), 3);
    EXPECT_EQ(codes.front(), 210) << "a spline in a plane gives its normal first";

    Spline read1;
    read(read1, {TypedValue(100, L"AcDbSpline"), TypedValue(210, Vector3d(0, 0, 0)), whole(70, 8), whole(71, 1),
                 TypedValue(40, 0.0), TypedValue(40, 0.0), TypedValue(40, 1.0), TypedValue(40, 1.0),
                 TypedValue(41, 2.0), TypedValue(41, 3.0), TypedValue(10, Point3d(0, 0, 0)),
                 TypedValue(10, Point3d(4, 0, 0))});
    EXPECT_EQ(read1.degree(), 1);
    EXPECT_FALSE(read1.isRational()) << "weights without the rational flag are passed over";
    EXPECT_EQ(read1.numFitPoints(), 0);
}

// A scale of 0 and a justification out of range are refused; of the flags
// only closed and the caps are kept (whether there are vertices follows from
// them).
TEST_F(DrawingFileFieldsTest, MultilineValuesReadPassTheirRules)
{
    Mline ml;
    ASSERT_EQ(ml.setScale(2.0), Status::ok);
    ASSERT_EQ(ml.setJustification(Mline::kZero), Status::ok);
    read(ml, {TypedValue(100, L"AcDbMline"), TypedValue(40, 0.0), whole(70, 5), whole(71, 1 | 2)});
    EXPECT_EQ(ml.scale(), 2.0);
    EXPECT_EQ(ml.justification(), Mline::kZero);
    EXPECT_TRUE(ml.closedMline());
    const ResBuf groups = groupsAfter(ml, L"AcDbMline");
    const auto flags = std::find_if(groups.begin(), groups.end(), [](const TypedValue& v) { return v.code() == 71; });
    ASSERT_NE(flags, groups.end());
    EXPECT_EQ(*flags, whole(71, 2)) << "closed, and no vertices";
}

// Dimension angles are filed in degrees; the text settings are brought into
// their ranges; an oblique angle in the aligned subclass (older files) and
// the rotation read as well.
TEST_F(DrawingFileFieldsTest, DimensionGroupsReadByTheirRules)
{
    RotatedDimension dim;
    read(dim, {TypedValue(100, L"AcDbDimension"), whole(71, 12), whole(72, 7), TypedValue(41, 10.0),
               TypedValue(53, 90.0), TypedValue(100, L"AcDbAlignedDimension"), TypedValue(13, Point3d(1, 2, 0)),
               TypedValue(14, Point3d(11, 2, 0)), TypedValue(52, 30.0), TypedValue(50, 45.0),
               TypedValue(100, L"AcDbRotatedDimension")});
    EXPECT_EQ(dim.textAttachment(), 9);
    EXPECT_EQ(dim.textLineSpacingStyle(), 1);
    EXPECT_EQ(dim.textLineSpacingFactor(), 4.0);
    EXPECT_NEAR(dim.textRotation(), kPi / 2, 1e-15);
    EXPECT_NEAR(dim.oblique(), kPi / 6, 1e-15);
    EXPECT_NEAR(dim.rotation(), kPi / 4, 1e-15);
    expectPoint(dim.xLine1Point(), {1, 2, 0});
    expectPoint(dim.xLine2Point(), {11, 2, 0});

    const RotatedDimension plain(0.0, {0, 0, 0}, {10, 0, 0}, {5, 5, 0});
    std::vector<int> codes;
    double measurement = 0.0;
    for (const TypedValue& v : groupsAfter(plain, L"AcDbDimension")) {
        codes.push_back(v.code());
        if (v.code() == 42)
            measurement = v.asReal();
    }
    EXPECT_EQ(measurement, 10.0);
    for (int code : {1, 51, 52, 53, 210})
        EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 0) << code << ": no text, angles 0, normal +Z";
    const ResBuf rotated = groupsAfter(plain, L"AcDbAlignedDimension");
    EXPECT_EQ(rotated, (ResBuf{TypedValue(13, Point3d(0, 0, 0)), TypedValue(14, Point3d(10, 0, 0)),
                               TypedValue(50, 0.0), TypedValue(100, L"AcDbRotatedDimension")}));
}

// A region's or a hatch's normal that is no direction is refused; the hatch
// style and pattern type are brought into their ranges (read as whole
// numbers, so 65535 is past the last); a point after the seed points is the
// elevation.
TEST_F(DrawingFileFieldsTest, RegionAndHatchNormalsAndRanges)
{
    Region region;
    read(region, {TypedValue(100, L"AcDbModelerGeometry"), whole(70, 1), TypedValue(1, L"data"),
                  TypedValue(100, L"CadHostRegion"), TypedValue(10, Point3d(0, 0, 3)),
                  TypedValue(210, Vector3d(0, 0, 0)), whole(91, 0)});
    EXPECT_TRUE(region.normal().isEqualTo({0, 0, 1}));
    EXPECT_EQ(region.elevation(), 3.0);
    read(region, {TypedValue(100, L"AcDbModelerGeometry"), TypedValue(100, L"CadHostRegion"),
                  TypedValue(210, Vector3d(0, -2, 0))});
    EXPECT_TRUE(region.normal().isEqualTo({0, -1, 0}));
    const ResBuf modeler = groupsAfter(region, L"AcDbModelerGeometry");
    ASSERT_GE(modeler.size(), 2u);
    EXPECT_EQ(modeler[0], whole(70, 1));
    EXPECT_EQ(modeler[1], TypedValue(100, L"CadHostRegion")) << "a region read anew without modeler data has none";

    Hatch hatch;
    read(hatch, {TypedValue(100, L"AcDbHatch"), TypedValue(210, Vector3d(0, 0, 0)), TypedValue(2, L"SOLID"),
                 whole(70, 1), whole(75, 65535), whole(76, -1), whole(98, 2), TypedValue(10, Point2d(1, 1)),
                 TypedValue(10, Point2d(2, 2)), TypedValue(10, Point3d(0, 0, 5))});
    EXPECT_TRUE(hatch.normal().isEqualTo({0, 0, 1}));
    EXPECT_EQ(hatch.hatchStyle(), HatchStyle::ignore);
    EXPECT_EQ(hatch.patternType(), HatchPatternType::userDefined);
    EXPECT_EQ(hatch.numSeedPoints(), 2);
    EXPECT_EQ(hatch.elevation(), 5.0);
}
