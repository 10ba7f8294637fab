// Creating and changing entities with the entity utility.

#include "appcommon/CEntityUtility.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/BlockTable.h"
#include "host/database/Dictionary.h"
#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/Xrecord.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Region.h"
#include "host/database/entities/Text.h"

#include <memory>
#include <numbers>

using cad::ObjectGuard;
using cad::ObjectId;
using cad::OpenMode;
using cad::Point2d;
using cad::Point3d;

namespace {

// Flat copy of one polyline vertex, so that a whole outline can be compared in a single EXPECT_EQ.
// The defaulted comparison uses no tolerance on any of the five numbers.
struct Vertex {
    double x, y, bulge, startWidth, endWidth;
    bool operator==(const Vertex&) const = default;
};

// Reads the vertices by index, so their order and the starting vertex are part of what is
// compared. The closed flag and the elevation are not in the result; tests that care check them on
// the polyline itself.
std::vector<Vertex> Vertices(const cad::Polyline& polyline)
{
    std::vector<Vertex> vertices;
    for (unsigned i = 0; i < polyline.numVerts(); ++i) {
        Point2d pt;
        // Zeroed first because the getters below write straight into its members.
        Vertex v{};
        polyline.getPointAt(i, pt);
        polyline.getBulgeAt(i, v.bulge);
        polyline.getWidthsAt(i, v.startWidth, v.endWidth);
        v.x = pt.x;
        v.y = pt.y;
        vertices.push_back(v);
    }
    return vertices;
}

// Found through the namespace of Vertex, so a failed comparison prints coordinates, bulge and
// widths instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Vertex& v)
{
    return os << "(" << v.x << ", " << v.y << " b" << v.bulge << " w" << v.startWidth << "/" << v.endWidth << ")";
}

} // namespace

// The helpers open what they need for read and let the guard close it on return. A test can
// therefore call them between two operations of the utility without leaving an object open that
// the next call has to write.
class CEntityUtilityCreateTest : public DrawingTest {
protected:
    // EXPECT is used because a fatal assertion cannot stand in a function that returns a value. An
    // object that does not open gives a failure and an empty list, so the caller's comparison
    // fails too and nothing is dereferenced.
    std::vector<Vertex> PolylineVertices(ObjectId id)
    {
        ObjectGuard<cad::Polyline> polyline(id, OpenMode::forRead);
        EXPECT_TRUE(polyline);
        return polyline ? Vertices(*polyline.object()) : std::vector<Vertex>();
    }
    // Tests read a null id from here as "the drawing has no such style".
    ObjectId TextStyle(const wchar_t* name)
    {
        ObjectGuard<cad::TextStyleTable> table(db()->textStyleTableId(), OpenMode::forRead);
        return table->getAt(name);
    }
    // Only differences between two calls matter, since a drawing can hold styles of its own.
    std::size_t TextStyleCount()
    {
        ObjectGuard<cad::TextStyleTable> table(db()->textStyleTableId(), OpenMode::forRead);
        return table->numRecords();
    }
};

// The corners are sorted into a minimum and a maximum before the vertices are laid out, so it does
// not matter which diagonal was picked or from which end.
TEST_F(CEntityUtilityCreateTest, RectangleStartsLowerLeftWhateverTheCorners)
{
    // Counterclockwise from the lower left: (1, 2), (5, 2), (5, 7), (1, 7). The width argument 0.5
    // is both start and end width of each side, and the bulge 0 keeps the sides straight.
    const std::vector<Vertex> expected{
        {1, 2, 0, 0.5, 0.5}, {5, 2, 0, 0.5, 0.5}, {5, 7, 0, 0.5, 0.5}, {1, 7, 0, 0.5, 0.5}};
    // One rectangle named in four ways: both diagonals, each in both directions.
    const std::pair<Point2d, Point2d> corners[] = {
        {{1, 2}, {5, 7}}, {{5, 7}, {1, 2}}, {{1, 7}, {5, 2}}, {{5, 2}, {1, 7}}};
    for (const auto& [a, b] : corners) {
        const ObjectId id = CEntityUtility::AddRectangle(a, b, 0.5);
        ASSERT_FALSE(id.isNull());
        EXPECT_EQ(PolylineVertices(id), expected) << a.x << "," << a.y;
        ObjectGuard<cad::Polyline> polyline(id, OpenMode::forRead);
        EXPECT_TRUE(polyline->isClosed());

        // The Create form leaves the polyline outside any drawing, so the caller owns it and has
        // to delete it, here through the unique_ptr. The Add form above returns only an id.
        const std::unique_ptr<cad::Polyline> created(CEntityUtility::CreateRectangle(a, b, 0.5));
        EXPECT_FALSE(created->isDatabaseResident());
        EXPECT_EQ(Vertices(*created), expected);
    }
}

// A donut is a polyline along the middle of the ring, as wide as the ring. The radius of that path
// is (inner + outer) / 4 and the width (outer - inner) / 2, both from diameters: 6 and 10 give 4
// and 2.
TEST_F(CEntityUtilityCreateTest, DonutsAreTwoWideHalfCircles)
{
    struct Case {
        double inner, outer;
        double radius, width;
    };
    // Inner diameter 0 gives a filled disc.
    const Case cases[] = {{6, 10, 4, 2}, {0, 8, 2, 4}};
    for (const Case& c : cases) {
        const ObjectId id = CEntityUtility::AddDonut(c.inner, c.outer, {10, 20}, nullptr);
        // The vertices lie left and right of the centre, for the first case at (6, 20) and (14,
        // 20). Bulge 1 is a half circle, the tangent of a quarter of its 180 degrees, so two
        // segments make the full turn.
        EXPECT_EQ(PolylineVertices(id), (std::vector<Vertex>{{10 - c.radius, 20, 1, c.width, c.width},
                                                             {10 + c.radius, 20, 1, c.width, c.width}}))
            << c.inner;
    }
    // Into the drawing given.
    cad::Database other;
    // Declared after the database it points into, so the id does not outlive that database.
    const ObjectId elsewhere = CEntityUtility::AddDonut(1, 2, {0, 0}, &other);
    EXPECT_EQ(elsewhere.database(), &other);
}

TEST_F(CEntityUtilityCreateTest, PolylinesAndSegments)
{
    const cad::Point2dArray points{{0, 0}, {3, 0}, {3, 4}};
    // The same width goes to every vertex, and the points keep the order in which they were given.
    EXPECT_EQ(PolylineVertices(CEntityUtility::AddPolyline(points, 0.2)),
              (std::vector<Vertex>{{0, 0, 0, 0.2, 0.2}, {3, 0, 0, 0.2, 0.2}, {3, 4, 0, 0.2, 0.2}}));
    {
        // The braces end the guard's life here, closing the polyline before the next one is made.
        ObjectGuard<cad::Polyline> closed(CEntityUtility::AddClosedPolyline(points, 0), OpenMode::forRead);
        EXPECT_TRUE(closed->isClosed());
    }
    {
        // The elevation applies to the polyline as a whole; the points themselves are only
        // two-dimensional.
        ObjectGuard<cad::Polyline> raised(CEntityUtility::AddPolylineAtElevation(points, 12), OpenMode::forRead);
        EXPECT_EQ(raised->elevation(), 12);
        EXPECT_FALSE(raised->isClosed());
    }
    // Not in a drawing either, so the unique_ptr owns it.
    const std::unique_ptr<cad::Polyline> segment(CEntityUtility::CreatePolylineSegment({1, 1}, {2, 3}, 0.7));
    EXPECT_FALSE(segment->isDatabaseResident());
    EXPECT_EQ(Vertices(*segment), (std::vector<Vertex>{{1, 1, 0, 0.7, 0.7}, {2, 3, 0, 0.7, 0.7}}));

    // The start's z becomes the elevation; a layer the drawing lacks is ignored.
    const ObjectId twoPoint = CEntityUtility::AddTwoPointPolyline({0, 0, 3}, {5, 5, 9}, L"没有的图层");
    // The end's z of 9 is dropped, since one polyline has one elevation for all its vertices.
    ObjectGuard<cad::Polyline> polyline(twoPoint, OpenMode::forRead);
    EXPECT_EQ(polyline->elevation(), 3);
    EXPECT_EQ(polyline->layer(), L"0");
}

// Ownership follows the returned id: with a valid id the entity belongs to the drawing and must
// not be deleted by the caller; with a null id it is still the caller's to delete.
TEST_F(CEntityUtilityCreateTest, AppendingKeepsTheEntityWithTheCallerWhenItFails)
{
    // A bare pointer on purpose: after a successful append the drawing owns the line, and a smart
    // pointer would delete it a second time.
    auto* line = new cad::Line(Point3d(0, 0, 0), Point3d(1, 0, 0));
    const ObjectId id = CEntityUtility::AppendToModelSpace(line, L"0", nullptr);
    ASSERT_FALSE(id.isNull());
    // The append also closes the entity, so it can be opened again through its id straight away.
    EXPECT_TRUE(isClosed(id));

    // Outside a command an unlocked document refuses the write: the entity
    // stays the caller's, whole.
    unlock();
    // Held by a unique_ptr and passed with get(), because the append is expected to fail and leave
    // the line here to be freed.
    auto refused = std::make_unique<cad::Line>(Point3d(0, 0, 0), Point3d(2, 0, 0));
    EXPECT_TRUE(CEntityUtility::AppendToModelSpace(refused.get(), nullptr, nullptr).isNull());
    EXPECT_FALSE(refused->isDatabaseResident());
    // AddLine makes its line itself, so a refusal shows only as the null id.
    EXPECT_TRUE(CEntityUtility::AddLine(Point3d(0, 0, 0), Point3d(3, 0, 0)).isNull());
    EXPECT_TRUE(CEntityUtility::AppendToModelSpace(nullptr, nullptr, nullptr).isNull());
}

// Two policies for a layer name the drawing lacks: AppendToModelSpace ignores it and the line
// lands on layer 0, while AppendToModelSpaceOnLayer creates the layer first.
TEST_F(CEntityUtilityCreateTest, LayersGivenToAppendsAreUsedOrMade)
{
    const ObjectId ignored =
        CEntityUtility::AppendToModelSpace(new cad::Line(Point3d(), Point3d(1, 1, 0)), L"WIRE", nullptr);
    // Has to be checked before the next append, which makes the layer.
    EXPECT_FALSE(CEntityUtility::LayerExists(L"WIRE", db()));
    const ObjectId made =
        CEntityUtility::AppendToModelSpaceOnLayer(new cad::Line(Point3d(), Point3d(1, 1, 0)), L"WIRE");
    EXPECT_TRUE(CEntityUtility::LayerExists(L"WIRE", db()));
    const ObjectId onLine = CEntityUtility::AddLineOnLayer(Point3d(), Point3d(2, 2, 0), L"WIRE");
    // The first pair spells out its type so that the braced ones after it can convert to the same
    // type.
    for (const auto& [id, layer] : {std::pair{ignored, L"0"}, {made, L"WIRE"}, {onLine, L"WIRE"}}) {
        ObjectGuard<cad::Entity> entity(id, OpenMode::forRead);
        EXPECT_EQ(entity->layer(), layer);
    }

    // A layer takes colour 3 but not 256, although SetColorIndex accepts 256 for an entity. A
    // layer that does not exist gives false.
    EXPECT_TRUE(CEntityUtility::SetLayerColor(L"WIRE", 3));
    EXPECT_FALSE(CEntityUtility::SetLayerColor(L"WIRE", 256));
    EXPECT_FALSE(CEntityUtility::SetLayerColor(L"NONE", 3));
}

// In the plain form a width factor above 1 is cut to 1, so 1.2 becomes 1.0, while 0.7 passes
// unchanged. The forms that take a style or a layer do not limit it.
TEST_F(CEntityUtilityCreateTest, TextsTakeOnlyAWidthFactorBelowOne)
{
    struct Case {
        double given, kept;
    };
    const Case cases[] = {{1.2, 1.0}, {0.7, 0.7}, {1.0, 1.0}};
    for (const Case& c : cases) {
        ObjectGuard<cad::Text> text(CEntityUtility::AddText(Point3d(1, 2, 0), L"弱电", 3.5, 0.5, c.given),
                                    OpenMode::forRead);
        EXPECT_DOUBLE_EQ(text->widthFactor(), c.kept) << c.given;
        EXPECT_EQ(text->textString(), L"弱电");
        EXPECT_EQ(text->height(), 3.5);
        EXPECT_EQ(text->rotation(), 0.5);
        // No style was named, so the text gets the drawing's current one.
        EXPECT_EQ(text->textStyle(), db()->textstyle());
    }
    // With a style, or on a layer, the factor is taken as it is.
    const ObjectId styleId = CEntityUtility::GetTextStyleId();
    // This overload takes the style id in fourth place, before rotation and width factor; the
    // plain form has the rotation there.
    ObjectGuard<cad::Text> styled(CEntityUtility::AddText(Point3d(), L"A", 2, styleId, 0, 1.2), OpenMode::forRead);
    EXPECT_EQ(styled->textStyle(), styleId);
    EXPECT_DOUBLE_EQ(styled->widthFactor(), 1.2);
    // Made beforehand so that the layer check below does not depend on what the call does with an
    // unknown name.
    CEntityUtility::AddLayer(L"TEXT", db());
    ObjectGuard<cad::Text> layered(CEntityUtility::AddTextOnLayer(Point3d(), L"TEXT", L"B", 2, 0, 1.5),
                                   OpenMode::forRead);
    EXPECT_EQ(layered->layer(), L"TEXT");
    EXPECT_DOUBLE_EQ(layered->widthFactor(), 1.5);
}

// The offset is measured along the text's own direction: it is turned by the rotation and then
// added to the base point, and z passes through. Here (10, 10, 2) plus (-4, 3) gives (6, 13, 2).
TEST_F(CEntityUtilityCreateTest, AlignedAndElevationTexts)
{
    // The offset (3, 4) turned a quarter to the left is (-4, 3).
    const ObjectId id = CEntityUtility::AddAlignedText(Point3d(10, 10, 2), L"T", L"", cad::TextHorzMode::center,
                                                       cad::TextVertMode::middle, 2.5, std::numbers::pi / 2, 3, 4);
    ObjectGuard<cad::Text> text(id, OpenMode::forRead);
    EXPECT_EQ(text->horizontalMode(), cad::TextHorzMode::center);
    EXPECT_EQ(text->verticalMode(), cad::TextVertMode::middle);
    // Compared with a tolerance because a turn by pi / 2 in floating point leaves tiny remainders.
    EXPECT_NEAR(text->alignmentPoint().x, 6, 1e-9);
    EXPECT_NEAR(text->alignmentPoint().y, 13, 1e-9);
    EXPECT_NEAR(text->alignmentPoint().z, 2, 1e-9);
    text.close();

    struct Case {
        double z;
        int decimals;
        const wchar_t* text;
    };
    // The text is z rounded to the given decimals. -0.25 is an exact tie in binary and becomes
    // -0.2, not -0.3. A negative count works like 0, so 1.5 with -2 gives 2.
    const Case cases[] = {{12.5, 3, L"12.500"}, {-0.25, 1, L"-0.2"}, {3.75, 0, L"4"}, {1.5, -2, L"2"}};
    CEntityUtility::AddLayer(L"ELEV", db());
    for (const Case& c : cases) {
        // The position is a bare array of three doubles, and its third value is also the number
        // that gets written.
        const double position[3] = {1, 2, c.z};
        ObjectGuard<cad::Text> elevation(CEntityUtility::AddElevationText(position, L"ELEV", cad::TextHorzMode::left,
                                                                          cad::TextVertMode::base, 2, 0, 0, 0,
                                                                          c.decimals),
                                         OpenMode::forRead);
        EXPECT_EQ(elevation->textString(), c.text) << c.z;
        EXPECT_EQ(elevation->layer(), L"ELEV");
    }
}

// Creating the style twice succeeds both times but adds one record: the second call finds the
// style by name and reports success without making another.
TEST_F(CEntityUtilityCreateTest, TheApplicationTextStyleIsMadeOnce)
{
    const std::size_t before = TextStyleCount();
    EXPECT_TRUE(CEntityUtility::CreateTextStyle());
    EXPECT_TRUE(CEntityUtility::CreateTextStyle());
    EXPECT_EQ(TextStyleCount(), before + 1);

    // Opened by name to check what was stored: the ordinary font, the big font used for Chinese
    // characters, and a width scale of 0.7.
    ObjectGuard<cad::TextStyleTableRecord> style(TextStyle(L"Tessivor_CN"), OpenMode::forRead);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->fileName(), L"txt.shx");
    EXPECT_EQ(style->bigFontFileName(), L"gbcbig.shx");
    EXPECT_DOUBLE_EQ(style->xScale(), 0.7);
    style.close();

    // Starts as the id of another style, so the check below proves that the call replaced it.
    ObjectId id(TextStyle(L"Standard"));
    EXPECT_TRUE(CEntityUtility::GetOrCreateTextStyle(id));
    EXPECT_EQ(id, TextStyle(L"Tessivor_CN"));
    EXPECT_EQ(CEntityUtility::GetTextStyleId(), id);
    // Neither making nor finding the style writes this message to the command line.
    EXPECT_FALSE(printed(L"创建文字样式"));
}

// When the style cannot be created the output id is set to null, not left at the caller's old
// value. A caller that ignores the result therefore does not go on with the wrong style.
TEST_F(CEntityUtilityCreateTest, TheStyleCannotBeMadeWhenTheDrawingMayNotBeWritten)
{
    unlock();
    ObjectId id(TextStyle(L"Standard"));
    EXPECT_FALSE(CEntityUtility::GetOrCreateTextStyle(id));
    EXPECT_TRUE(id.isNull());
    // Nothing was left behind in the table by the failed attempt.
    EXPECT_TRUE(TextStyle(L"Tessivor_CN").isNull());
}

TEST_F(CEntityUtilityCreateTest, TheSpecialPointBlockIsACrossInACircleMadeOnce)
{
    CEntityUtility::CreateSpecialPointBlock();
    CEntityUtility::CreateSpecialPointBlock();
    ObjectGuard<cad::BlockTable> table(db()->blockTableId(), OpenMode::forRead);
    // Counted over all records, because a lookup by name returns one id and could not reveal a
    // duplicate.
    std::size_t blocks = 0;
    for (const ObjectId& id : table->recordIds()) {
        ObjectGuard<cad::BlockTableRecord> block(id, OpenMode::forRead);
        // The comparison adds 1 for a match and 0 otherwise.
        blocks += block->getName() == L"SpecialPoint";
    }
    EXPECT_EQ(blocks, 1u);

    const ObjectId blockId = CEntityUtility::GetBlockDefinitionId(L"SpecialPoint");
    ObjectGuard<cad::BlockTableRecord> block(blockId, OpenMode::forRead);
    // The checks below rely on the order of the entities in the block: the two lines first, then
    // the circle.
    const cad::ObjectIdArray ids = block->entityIds();
    ASSERT_EQ(ids.size(), 3u);
    // Each arm ends d sideways and d up or down from the centre, a distance of about 10.0015, so
    // the cross meets the circle of radius 10 to within two thousandths.
    const double d = 7.072135785007073;
    const std::pair<Point3d, Point3d> lines[] = {{{d, d, 0}, {-d, -d, 0}}, {{-d, d, 0}, {d, -d, 0}}};
    for (int i = 0; i < 2; ++i) {
        ObjectGuard<cad::Line> line(ids[i], OpenMode::forRead);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->startPoint(), lines[i].first);
        EXPECT_EQ(line->endPoint(), lines[i].second);
        EXPECT_EQ(line->colorIndex(), 1);
    }
    ObjectGuard<cad::Circle> circle(ids[2], OpenMode::forRead);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->center(), Point3d(0, 0, 0));
    EXPECT_EQ(circle->radius(), 10);
    EXPECT_EQ(circle->colorIndex(), 1);
}

// InsertBlock gives no result that is used here, so success is judged by the entity count:
// unchanged while the definition is missing, one higher once it exists.
TEST_F(CEntityUtilityCreateTest, InsertingNeedsTheBlock)
{
    const std::size_t before = CDwgDatabaseUtil::GetEntityCount(db());
    // A different y from the second insertion, so the position check below can tell the two calls
    // apart.
    CEntityUtility::InsertBlock(L"SpecialPoint", Point3d(5, 5, 0), 2);
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), before);

    CEntityUtility::CreateSpecialPointBlock();
    CEntityUtility::InsertBlock(L"SpecialPoint", Point3d(5, 6, 0), 2);
    const cad::ObjectIdArray ids = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db());
    ASSERT_EQ(ids.size(), before + 1);
    // The new reference is taken to be last, which holds as long as the ids come in the order of
    // appending.
    ObjectGuard<cad::BlockReference> reference(ids.back(), OpenMode::forRead);
    ASSERT_TRUE(reference);
    EXPECT_EQ(CEntityUtility::GetBlockName(reference.object()), L"SpecialPoint");
    EXPECT_EQ(reference->position(), Point3d(5, 6, 0));
    // The single scale argument goes to the axes alike; x and z are both checked.
    EXPECT_EQ(reference->scaleFactors().sx, 2);
    EXPECT_EQ(reference->scaleFactors().sz, 2);
    // The insertion faces the current view, not necessarily the world's Z axis.
    EXPECT_EQ(reference->normal(), CEntityUtility::GetViewZAxis());
}

// The text sits in a record of the entity's extension dictionary under the given key. Writing the
// same key again replaces the content, and reading a key that is absent returns false.
TEST_F(CEntityUtilityCreateTest, XRecordTextsAreWrittenAndReplaced)
{
    const ObjectId id = add(new cad::Line(Point3d(), Point3d(1, 0, 0)));
    // A marker value: failed reads must leave the caller's string alone.
    std::wstring text = L"unchanged";
    {
        ObjectGuard<cad::Line> line(id, OpenMode::forRead);
        EXPECT_FALSE(CEntityUtility::GetXRecordText(line.object(), L"Remark", text));
    }
    // Opened for write because storing the text changes the line, which gains its extension
    // dictionary.
    ObjectGuard<cad::Line> line(id, OpenMode::forWrite);
    ASSERT_TRUE(CEntityUtility::SetXRecordText(line.object(), L"Remark", L"第一"));
    ASSERT_TRUE(CEntityUtility::SetXRecordText(line.object(), L"Remark", L"第二"));
    EXPECT_FALSE(CEntityUtility::GetXRecordText(line.object(), L"Other", text));
    EXPECT_EQ(text, L"unchanged");
    ASSERT_TRUE(CEntityUtility::GetXRecordText(line.object(), L"Remark", text));
    EXPECT_EQ(text, L"第二");

    ObjectGuard<cad::Dictionary> dictionary(line->extensionDictionary(), OpenMode::forRead);
    ObjectGuard<cad::Xrecord> record(dictionary->getAt(L"Remark"), OpenMode::forRead);
    // A single value of group 1 proves that the second write replaced the first and did not add to
    // it.
    EXPECT_EQ(record->rbChain(), (cad::ResBuf{cad::TypedValue(1, L"第二")}));
}

TEST_F(CEntityUtilityCreateTest, ColoursErasingAndLinetypes)
{
    const ObjectId id = add(new cad::Line(Point3d(), Point3d(1, 0, 0)));
    struct Case {
        int index, expected;
    };
    // Only 1 to 256 are taken; others leave the colour as it was.
    const Case cases[] = {{3, 3}, {0, 3}, {257, 3}, {256, 256}, {-1, 256}, {1, 1}};
    for (const Case& c : cases) {
        CEntityUtility::SetColorIndex(id, c.index);
        // Opened inside the loop so it is closed again before the next call, which changes the
        // line through its id.
        ObjectGuard<cad::Line> line(id, OpenMode::forRead);
        EXPECT_EQ(line->colorIndex(), c.expected) << c.index;
    }

    {
        ObjectGuard<cad::Line> line(id, OpenMode::forWrite);
        // The linetype is named together with the definition file it can be loaded from.
        EXPECT_TRUE(CEntityUtility::SetLinetype(line.object(), L"DASHED", L"acadiso.lin"));
        EXPECT_EQ(line->linetype(), L"DASHED");
        // A type that is not found gives false and the line keeps the one it had.
        EXPECT_FALSE(CEntityUtility::SetLinetype(line.object(), L"NO_SUCH_TYPE", L"acadiso.lin"));
        EXPECT_EQ(line->linetype(), L"DASHED");
    }
    {
        ObjectGuard<cad::Line> line(id, OpenMode::forRead);
        // The caller must have opened the entity for write; a name that worked above is refused on
        // a read opening.
        EXPECT_FALSE(CEntityUtility::SetLinetype(line.object(), L"DASHED", L"acadiso.lin"));
    }

    // Works only once per entity: an id already erased and a null id both give false. The guards
    // above have ended, so the line is not open here.
    EXPECT_TRUE(CEntityUtility::EraseEntity(id));
    EXPECT_TRUE(id.isErased());
    EXPECT_FALSE(CEntityUtility::EraseEntity(id));
    EXPECT_FALSE(CEntityUtility::EraseEntity(ObjectId()));
}

TEST_F(CEntityUtilityCreateTest, RegionsFromClosedCurves)
{
    const ObjectId circle = add(new cad::Circle(Point3d(0, 0, 0), cad::Vector3d(0, 0, 1), 5));
    const ObjectId open = add(new cad::Line(Point3d(), Point3d(1, 0, 0)));
    const ObjectId region = CEntityUtility::CreateRegion(circle);
    ASSERT_FALSE(region.isNull());
    // The temporary guard lives until the end of the whole expression, so the pointer is still
    // valid during the cast.
    EXPECT_TRUE(cad::Region::cast(ObjectGuard<cad::Entity>(region, OpenMode::forRead).object()));
    // Closed in the sense of not being open: the source curve is released after the region is
    // made.
    EXPECT_TRUE(isClosed(circle));
    // A single line encloses no area, so there is no region and the id is null.
    EXPECT_TRUE(CEntityUtility::CreateRegion(open).isNull());
    EXPECT_TRUE(CEntityUtility::CreateRegions({}).empty());
}

TEST_F(CEntityUtilityCreateTest, CirclesAndMeasuredTexts)
{
    // This circle lies in the world's XY plane whatever the view, while AddCircleInView below
    // takes the view's Z axis as its normal.
    ObjectGuard<cad::Circle> coloured(CEntityUtility::AddColoredCircle(Point3d(1, 1, 0), 2, 5), OpenMode::forRead);
    EXPECT_EQ(coloured->colorIndex(), 5);
    EXPECT_EQ(coloured->normal(), cad::Vector3d(0, 0, 1));
    coloured.close();
    ObjectGuard<cad::Circle> inView(CEntityUtility::AddCircleInView(Point3d(1, 1, 0), 2, 4), OpenMode::forRead);
    EXPECT_EQ(inView->normal(), CEntityUtility::GetViewZAxis());

    // The sizes depend on the font, so only their sign and their ratio are checked: halving the
    // width factor halves the width.
    double width = 0, height = 0, narrowWidth = 0;
    CEntityUtility::GetTextSize(L"ABC", 2.5, 1.0, width, height);
    CEntityUtility::GetTextSize(L"ABC", 2.5, 0.5, narrowWidth, height);
    EXPECT_GT(width, 0);
    EXPECT_NEAR(narrowWidth, width / 2, 1e-9);
    EXPECT_GT(height, 0);
}
