#include "CurveTestSupport.h"

#include "host/database/entities/Attribute.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/MInsertBlock.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/RasterImage.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/Text.h"
#include "host/database/entities/Viewport.h"

#include <limits>

using namespace cad;

// The drawing-file groups of faces, solids, texts, insertions, viewports
// and images as their readers take them: in any order, each checked by its
// rule, and groups a file leaves out keeping what the entity held (or the
// value the format gives them).
class AnnotationFileFieldsTest : public DatabaseFixture {
protected:
    // Reads the groups into the entity; every group is consumed.
    void read(DbObject& entity, const ResBuf& groups)
    {
        MemoryDxfFiler in(groups, db.get());
        ASSERT_EQ(entity.dxfInFields(&in), Status::ok);
        EXPECT_TRUE(in.atEOF());
    }

    // The groups the entity writes after its first subclass marker of that name.
    ResBuf groupsAfter(const DbObject& entity, const std::wstring& subclass)
    {
        MemoryDxfFiler out(db.get());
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

static TypedValue integer(int code, std::int64_t value) { return TypedValue(code, value); }

// A face without its fourth corner is a triangle; only the four edge bits
// of its flags count. A solid's corners are read in the plane of its normal.
TEST_F(AnnotationFileFieldsTest, CornersReadInAnyOrder)
{
    Face face;
    read(face, {TypedValue(100, L"AcDbFace"), integer(70, 16 + 4 + 1), TypedValue(12, Point3d(1, 1, 0)),
                TypedValue(11, Point3d(1, 0, 0)), TypedValue(10, Point3d(0, 0, 0))});
    Point3d fourth;
    ASSERT_EQ(face.getVertexAt(3, fourth), Status::ok);
    expectPoint(fourth, {1, 1, 0});
    EXPECT_TRUE(face.isTriangle());
    const bool expectedVisible[4] = {false, true, false, true};
    for (std::uint16_t i = 0; i < 4; ++i) {
        bool visible = true;
        ASSERT_EQ(face.isEdgeVisibleAt(i, visible), Status::ok);
        EXPECT_EQ(visible, expectedVisible[i]) << "edge " << i;
    }

    // Normal -Z: the plane's X axis is -X, so (1, 2, 3) in the plane is
    // (-1, 2, -3) in the world.
    Solid solid;
    read(solid, {TypedValue(100, L"AcDbTrace"), TypedValue(210, Vector3d(0, 0, -4)), TypedValue(13, Point3d(1, 2, 3)),
                 TypedValue(39, 1.5), TypedValue(10, Point3d(0, 0, 3)), TypedValue(11, Point3d(1, 0, 3)),
                 TypedValue(12, Point3d(0, 2, 3))});
    EXPECT_TRUE(solid.normal().isEqualTo({0, 0, -1}));
    EXPECT_EQ(solid.thickness(), 1.5);
    Point3d corner;
    ASSERT_EQ(solid.getPointAt(3, corner), Status::ok);
    expectPoint(corner, {-1, 2, -3});
}

// A normal that is no direction, an infinite one among them, reads as +Z:
// the solid's corners stay finite.
TEST_F(AnnotationFileFieldsTest, SolidNormalWithoutDirectionReadsAsZ)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (const Vector3d& normal : {Vector3d(inf, 0, 0), Vector3d(0, 0, 0)}) {
        Solid solid;
        read(solid, {TypedValue(100, L"AcDbTrace"), TypedValue(10, Point3d(1, 2, 3)), TypedValue(210, normal)});
        EXPECT_TRUE(solid.normal().isEqualTo({0, 0, 1})) << normal.x;
        Point3d corner;
        ASSERT_EQ(solid.getPointAt(0, corner), Status::ok);
        expectPoint(corner, {1, 2, 3});
    }
}

// Values outside their rule leave the field as it was; flags keep only the
// bits they know.
TEST_F(AnnotationFileFieldsTest, ValuesReadPassTheirFieldsRules)
{
    Text text(Point3d(0, 0, 0), L"A", ObjectId(), 3.0);
    ASSERT_EQ(text.setWidthFactor(0.8), Status::ok);
    read(text, {TypedValue(40, -1.0), TypedValue(41, 0.0), integer(71, 1 + 2 + 4 + 8), integer(72, 6),
                TypedValue(100, L"AcDbText"), integer(73, 4)});
    EXPECT_EQ(text.height(), 3.0);
    EXPECT_EQ(text.widthFactor(), 0.8);
    EXPECT_TRUE(text.isMirroredInX());
    EXPECT_TRUE(text.isMirroredInY());
    EXPECT_EQ(text.horizontalMode(), TextHorzMode::left);
    EXPECT_EQ(text.verticalMode(), TextVertMode::base);

    // A number wider than its field is refused as the number in the file, not
    // taken by its low bits (which here would spell a valid mode, 1).
    Text wide(Point3d(0, 0, 0), L"A", ObjectId(), 3.0);
    read(wide, {integer(72, (std::int64_t{1} << 32) + 1)});
    EXPECT_EQ(wide.horizontalMode(), TextHorzMode::left);

    Attribute attribute;
    read(attribute, {TypedValue(2, L"NO"), integer(70, 16 + 1), integer(73, -5), integer(74, 3)});
    EXPECT_EQ(attribute.tag(), L"NO");
    EXPECT_TRUE(attribute.isInvisible());
    EXPECT_FALSE(attribute.isConstant());
    EXPECT_EQ(attribute.fieldLength(), 0) << "a negative field length reads as 0";
    EXPECT_EQ(attribute.verticalMode(), TextVertMode::top) << "an attribute's vertical mode is group 74";

    MText mtext;
    read(mtext, {TypedValue(41, -2.0), TypedValue(40, 0.0), integer(71, 10), integer(72, 0), integer(73, 3),
                 TypedValue(44, 4.5), TypedValue(3, L"ab"), TypedValue(1, L"c")});
    EXPECT_EQ(mtext.width(), 0.0);
    EXPECT_EQ(mtext.textHeight(), 2.5);
    EXPECT_EQ(mtext.attachment(), MText::kTopLeft);
    EXPECT_EQ(mtext.flowDirection(), MText::kLtoR);
    EXPECT_EQ(mtext.lineSpacingStyle(), MText::kAtLeast);
    EXPECT_EQ(mtext.lineSpacingFactor(), 1.0);
    EXPECT_EQ(mtext.contents(), L"abc") << "the pieces (3) come before the last one (1)";

    MInsertBlock grid;
    read(grid, {TypedValue(41, 0.0), TypedValue(42, 2.0), integer(70, 0), integer(71, 40000), TypedValue(44, 5.0)});
    EXPECT_EQ(grid.scaleFactors().sx, 1.0) << "a zero scale keeps the old one";
    EXPECT_EQ(grid.scaleFactors().sy, 2.0);
    EXPECT_EQ(grid.columns(), 1);
    EXPECT_EQ(grid.rows(), 32767);
    EXPECT_EQ(grid.columnSpacing(), 5.0);

    Viewport viewport;
    read(viewport, {TypedValue(40, -1.0), TypedValue(41, 3.0), TypedValue(16, Point3d(0, 0, 0)),
                    TypedValue(45, std::numeric_limits<double>::infinity())});
    EXPECT_EQ(viewport.width(), 1.0);
    EXPECT_EQ(viewport.height(), 3.0);
    EXPECT_TRUE(viewport.viewDirection().isEqualTo({0, 0, 1}));
    EXPECT_EQ(viewport.viewHeight(), 1.0);

    RasterImage image;
    read(image, {TypedValue(13, Point2d(0, 5)), integer(281, 101), integer(282, 70), integer(283, -1)});
    EXPECT_EQ(image.imageSize().x, 1.0);
    EXPECT_EQ(image.imageSize().y, 1.0);
    EXPECT_EQ(image.brightness(), 50);
    EXPECT_EQ(image.contrast(), 70);
    EXPECT_EQ(image.fade(), 0);
}

// Groups a file leaves out: a text's alignment point is its position and
// its normal +Z, an attribute's vertical mode the base line, a viewport
// without flags is off when its status is 0, an image without a usable
// boundary has none of its own.
TEST_F(AnnotationFileFieldsTest, GroupsLeftOut)
{
    Text text;
    ASSERT_EQ(text.setNormal({0, 1, 0}), Status::ok);
    ASSERT_EQ(text.setRotation(1.0), Status::ok);
    read(text, {TypedValue(10, Point3d(1, 2, 3)), TypedValue(1, L"T")});
    expectPoint(text.position(), {1, 2, 3});
    expectPoint(text.alignmentPoint(), {1, 2, 3});
    EXPECT_TRUE(text.normal().isEqualTo({0, 0, 1}));
    EXPECT_EQ(text.rotation(), 1.0);

    AttributeDefinition definition;
    ASSERT_EQ(definition.setVerticalMode(TextVertMode::middle), Status::ok);
    read(definition, {TypedValue(100, L"AcDbAttributeDefinition"), TypedValue(3, L"Number?"), TypedValue(2, L"NO")});
    EXPECT_EQ(definition.prompt(), L"Number?");
    EXPECT_EQ(definition.verticalMode(), TextVertMode::base);

    Viewport off, flagged;
    read(off, {integer(68, 0)});
    EXPECT_FALSE(off.isOn());
    read(flagged, {integer(68, 0), integer(90, 32768)});
    EXPECT_TRUE(flagged.isOn()) << "the flags tell, the status does not";

    RasterImage image;
    ASSERT_EQ(image.setClipBoundary(RasterImage::kRect, {{0, 0}, {0.5, 0.5}}), Status::ok);
    read(image, {integer(71, RasterImage::kPoly), integer(91, 2), TypedValue(14, Point2d(0, 0)),
                 TypedValue(14, Point2d(0.5, 0.5))});
    EXPECT_EQ(image.clipBoundaryType(), RasterImage::kRect);
    EXPECT_TRUE(image.clipBoundary().empty()) << "two points are no polygon: no boundary of its own";
}

// What the writers leave out when it holds its usual value, and the
// groups written as constants of the format.
TEST_F(AnnotationFileFieldsTest, LeanGroupsAndConstants)
{
    const Text text(Point3d(1, 2, 0), L"T", ObjectId(), 2.0);
    EXPECT_EQ(groupsAfter(text, L"AcDbText"),
              (ResBuf{TypedValue(10, Point3d(1, 2, 0)), TypedValue(40, 2.0), TypedValue(1, L"T"),
                      TypedValue(100, L"AcDbText")}));

    const Face face({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    EXPECT_EQ(groupsAfter(face, L"AcDbFace").size(), 4u) << "visible edges: no flags";

    const BlockReference reference;
    EXPECT_EQ(groupsAfter(reference, L"AcDbBlockReference"),
              (ResBuf{TypedValue(2, L""), TypedValue(10, Point3d(0, 0, 0))}));

    const Viewport viewport;
    const ResBuf groups = groupsAfter(viewport, L"AcDbViewport");
    ASSERT_EQ(groups.size(), 28u);
    EXPECT_EQ(groups[3], integer(68, 1)) << "on: the status is at least 1";
    EXPECT_EQ(groups[17], integer(72, 100));
    EXPECT_EQ(groups[18], integer(90, 32768)) << "no frozen layers, no clip entity";
    EXPECT_EQ(groups[19], TypedValue(1, L""));
}
