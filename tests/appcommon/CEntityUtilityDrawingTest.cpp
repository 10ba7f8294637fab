// Reaching the drawing, selecting and asking with the entity utility; the
// prompts are answered by a script (docs/scripts.md).

#include "appcommon/CEntityUtility.h"

#include "common/drawing/CXDataUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/entities/Attribute.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/SystemVariables.h"

#include <numbers>

using cad::ObjectGuard;
using cad::ObjectId;
using cad::ObjectIdArray;
using cad::OpenMode;
using cad::Point3d;

// Builds small drawings whose geometry can be checked by hand. Prompts take their replies from the
// text given to answers(), one line per question, so the order of the calls in a test must match
// the order of the lines.
class CEntityUtilityDrawingTest : public DrawingTest {
protected:
    // Ten units long from x = 0; the y value keeps the lines of one test apart.
    ObjectId AddLine(double y) { return add(new cad::Line(Point3d(0, y, 0), Point3d(10, y, 0))); }
    ObjectId AddCircle(double x) { return add(new cad::Circle(Point3d(x, 50, 0), cad::Vector3d(0, 0, 1), 1)); }
    // The layer has to exist before the entity is put on it, and both happen before the entity
    // joins the drawing. The entity must be a new one, as add() hands it to the drawing.
    ObjectId AddOnLayer(cad::Entity* entity, const wchar_t* layer)
    {
        CEntityUtility::AddLayer(layer, db());
        entity->setLayer(layer);
        return add(entity);
    }
    // Two sides of 4 and 3 units, so the open path is 7 long and its top is at y = 3; tests
    // further down use both numbers.
    ObjectId AddPolyline(const wchar_t* layer, double elevation, bool closed)
    {
        auto* polyline = new cad::Polyline();
        polyline->addVertexAt(0, {0, 0});
        polyline->addVertexAt(1, {4, 0});
        polyline->addVertexAt(2, {4, 3});
        polyline->setClosed(closed);
        polyline->setElevation(elevation);
        return AddOnLayer(polyline, layer);
    }
    // A user system turned a quarter to the left about (10, 0).
    void RotateUcs()
    {
        // The product turns first and shifts afterwards. User point (1, 2) turns to (-2, 1) and
        // ends at (8, 1) in the world; in the other order the shift would be turned as well.
        cad::setCurrentUcs(cad::Matrix3d::translation(cad::Vector3d(10, 0, 0)) *
                           cad::Matrix3d::rotation(std::numbers::pi / 2, cad::Vector3d(0, 0, 1)));
    }
};

// Found ids are added behind those already in the array, and a cancelled prompt returns false with
// the array untouched.
TEST_F(CEntityUtilityDrawingTest, TypeSelectionsAppendAndACancelChangesNothing)
{
    const ObjectId line = AddLine(0);
    const ObjectId circleA = AddCircle(0);
    const ObjectId circleB = AddCircle(20);

    answers(L"*cancel*\n");
    ObjectIdArray ids{line};
    EXPECT_FALSE(CEntityUtility::SelectEntitiesByType(L"\n选择圆:", L"CIRCLE", ids));
    EXPECT_EQ(ids, ObjectIdArray{line});

    // The empty second line ends the selection; without it the prompt would still be waiting for
    // more objects.
    answers(L"all\n\n");
    ASSERT_TRUE(CEntityUtility::SelectEntitiesByType(L"\n选择圆:", L"CIRCLE", ids));
    EXPECT_EQ(ids, (ObjectIdArray{line, circleA, circleB}));
    EXPECT_TRUE(printed(L"选择圆:"));

    answers(L"all\n\n");
    ObjectIdArray byFilter;
    // Group 0 is the entity type, so this filter lets only lines through.
    const cad::ResBuf lines{cad::TypedValue(0, L"LINE")};
    EXPECT_TRUE(CEntityUtility::SelectEntitiesByFilter(L"\n选择:", lines, byFilter));
    EXPECT_EQ(byFilter, ObjectIdArray{line});
}

// The result says whether the array holds anything at the end, not whether this call found
// something. A caller that needs the latter has to pass an empty array.
TEST_F(CEntityUtilityDrawingTest, WholeDrawingSelectionsAskNothing)
{
    const ObjectId line = AddLine(0);
    ObjectIdArray ids;
    EXPECT_FALSE(CEntityUtility::SelectAllByType(L"OSTRELBRIDGE", ids));
    EXPECT_TRUE(ids.empty());
    // Ids held before count.
    ids.push_back(line);
    EXPECT_TRUE(CEntityUtility::SelectAllByType(L"OSTRELBRIDGE", ids));
    EXPECT_TRUE(CEntityUtility::SelectAllByFilter(cad::ResBuf{cad::TypedValue(0, L"LINE")}, ids));
    // The line is in twice because ids already held are not looked for before adding.
    EXPECT_EQ(ids, (ObjectIdArray{line, line}));
}

// The limit is 47 characters, leaving one place for the terminator in a buffer of 48. A longer or
// null name is refused before any prompt appears.
TEST_F(CEntityUtilityDrawingTest, TypeNamesLongerThanTheirBufferAreRefused)
{
    AddLine(0);
    const std::wstring fits(47, L'L');
    const std::wstring tooLong(48, L'L');
    ObjectIdArray ids;
    // This one is accepted as a name and gives false merely because no entity has that type and
    // the array is empty.
    EXPECT_FALSE(CEntityUtility::SelectAllByType(fits.c_str(), ids));
    // A reply is ready, so if the prompt did appear it would be answered and show up in the
    // output.
    answers(L"all\n\n");
    EXPECT_FALSE(CEntityUtility::SelectEntitiesByType(L"\n选择:", tooLong.c_str(), ids));
    EXPECT_FALSE(printed(L"选择:")); // nothing was asked
    EXPECT_FALSE(CEntityUtility::SelectEntitiesByType(L"\n选择:", nullptr, ids));
}

// Points are typed in the user system but returned in world coordinates.
TEST_F(CEntityUtilityDrawingTest, RectanglePointsAskWithTheDefaultPromptsAndComeBackInTheWorld)
{
    RotateUcs();
    answers(L"1,2\n3,4\n");
    Point3d first, second;
    ASSERT_TRUE(CEntityUtility::GetRectanglePoints(first, second));
    // The whole transcript is compared, which proves both default prompts and that nothing else
    // was printed.
    EXPECT_EQ(transcript(), L"请输入第一点: 1,2\n请输入第二点: 3,4\n");
    // From (1, 2): turned (-2, 1), shifted (8, 1). The second point goes from (3, 4) over (-4, 3)
    // to (6, 3).
    EXPECT_TRUE(first.isEqualTo(Point3d(8, 1, 0)));
    EXPECT_TRUE(second.isEqualTo(Point3d(6, 3, 0)));

    // Cancelling the second prompt fails the whole call even though the first point was given.
    answers(L"1,2\n*cancel*\n");
    EXPECT_FALSE(CEntityUtility::GetRectanglePoints(first, second, L"\n角点:", L"\n对角点:"));
    EXPECT_TRUE(printed(L"对角点:"));
}

TEST_F(CEntityUtilityDrawingTest, PointsFromABaseInTheUserSystem)
{
    RotateUcs();
    // Three replies for three calls: a point relative to the base, an absolute point with a z, and
    // an empty line that makes the last call return false.
    answers(L"@1,0\n5,6,7\n\n");
    Point3d pt;
    // The base (5, 0) of the user system is (10, 5) in the world.
    ASSERT_TRUE(CEntityUtility::GetPointFromBase(L"\n下一点:", Point3d(5, 0, 0), pt));
    // The base is in user coordinates. (5, 0) plus (1, 0) is (6, 0), which turns to (0, 6) and
    // shifts to (10, 6).
    EXPECT_TRUE(pt.isEqualTo(Point3d(10, 6, 0)));
    cad::Point2d flat;
    ASSERT_TRUE(CEntityUtility::GetPoint2dInWcs(L"\n点:", flat));
    // From (5, 6, 7): turned (-6, 5), shifted (4, 5). The z of 7 has no place in a 2D result.
    EXPECT_NEAR(flat.x, 4, 1e-9);
    EXPECT_NEAR(flat.y, 5, 1e-9);
    EXPECT_FALSE(CEntityUtility::GetPointInWcs(L"\n点:", pt));
}

// PickEntityId yields an id and leaves nothing open, whereas PickEntityForWrite hands over an open
// object that the caller must close.
TEST_F(CEntityUtilityDrawingTest, PicksGiveTheIdOrTheEntityOpenForWrite)
{
    const ObjectId line = AddLine(0);
    answers(pick(line) + L"\n*cancel*\n" + pick(line) + L"\n");
    ObjectId id;
    ASSERT_TRUE(CEntityUtility::PickEntityId(L"\n选择:", id));
    EXPECT_EQ(id, line);
    EXPECT_FALSE(CEntityUtility::SelectEntity(L"\n选择:", id));
    cad::DbObject* object = nullptr;
    ASSERT_TRUE(CEntityUtility::PickEntityForWrite(L"\n选择:", object));
    EXPECT_TRUE(object->isWriteEnabled());
    object->close();

    // Outside a command the drawing refuses the write opening.
    unlock();
    answers(pick(line) + L"\n");
    // Cleared first, so the check below shows that a refused opening delivers no pointer.
    object = nullptr;
    EXPECT_FALSE(CEntityUtility::PickEntityForWrite(L"\n选择:", object));
    EXPECT_EQ(object, nullptr);
    // With the lock held the same pick succeeds. The object is closed before the lock is given
    // back, since closing is when changes reach the drawing.
    CEntityUtility::LockCurrentDocument();
    answers(pick(line) + L"\n");
    ASSERT_TRUE(CEntityUtility::PickEntityForWrite(L"\n选择:", object));
    object->close();
    CEntityUtility::UnlockCurrentDocument();
}

// Id arrays are added to, but the list of texts is emptied first, even when the call then returns
// false.
TEST_F(CEntityUtilityDrawingTest, ModelSpaceAndLayerQueries)
{
    const ObjectId line = AddLine(0);
    const ObjectId erased = AddLine(1);
    const ObjectId closed = AddPolyline(L"ROOM", 0, true);
    AddPolyline(L"ROOM", 0, false);
    // Well below the polylines, so the extents at the end show whether the text was counted.
    const ObjectId text = AddOnLayer(new cad::Text(Point3d(0, -10, 0), L"101室"), L"ROOM");
    CEntityUtility::EraseEntity(erased);

    ObjectIdArray ids{line};
    ASSERT_TRUE(CEntityUtility::GetModelSpaceEntityIds(ids, nullptr));
    // The first line occurs twice, once from before and once from the scan; the erased line is
    // left out.
    EXPECT_EQ(ids.size(), 5u); // the one held before and four live entities
    EXPECT_EQ(std::count(ids.begin(), ids.end(), erased), 0);

    // Both polylines and the text. An unknown layer gives an empty list.
    EXPECT_EQ(CEntityUtility::GetEntitiesOnLayer(L"ROOM", db()).size(), 3u);
    EXPECT_TRUE(CEntityUtility::GetEntitiesOnLayer(L"NONE", db()).empty());

    ObjectIdArray closedIds;
    ASSERT_TRUE(CEntityUtility::GetClosedPolylinesOnLayer(L"ROOM", closedIds));
    EXPECT_EQ(closedIds, ObjectIdArray{closed});
    EXPECT_FALSE(CEntityUtility::GetClosedPolylinesOnLayer(L"NONE", closedIds));

    std::vector<std::wstring> texts{L"old"};
    ASSERT_TRUE(CEntityUtility::GetTextsOnLayer(L"ROOM", db(), texts));
    EXPECT_EQ(texts, std::vector<std::wstring>{L"101室"});
    EXPECT_EQ(CEntityUtility::GetTextString(text), L"101室");
    // An entity that is not a text gives an empty string.
    EXPECT_EQ(CEntityUtility::GetTextString(line), L"");
    CEntityUtility::AddLayer(L"EMPTY", db());
    // A layer that exists but holds no text is reported like one that is missing: false, with the
    // old entries gone.
    EXPECT_FALSE(CEntityUtility::GetTextsOnLayer(L"EMPTY", db(), texts));
    EXPECT_TRUE(texts.empty());
    texts.push_back(L"old");
    EXPECT_FALSE(CEntityUtility::GetTextsOnLayer(L"NONE", db(), texts));
    EXPECT_TRUE(texts.empty());

    cad::Extents3d extents;
    ASSERT_TRUE(CEntityUtility::GetLayerExtents(extents, L"ROOM"));
    EXPECT_EQ(extents.maxPoint().y, 3);   // the polylines' top
    EXPECT_LT(extents.minPoint().y, -9);  // the text
    EXPECT_LT(extents.maxPoint().x, 10);  // not the line on layer 0
    EXPECT_FALSE(CEntityUtility::GetLayerExtents(extents, L"NONE"));
}

// The range grows polyline by polyline, and low and high both at 0 count as unset. So 5, 2, 9 goes
// (5, 5), (2, 5), (2, 9), while 0, 3, 7 goes (0, 0), (3, 3), (3, 7) and loses its 0.
TEST_F(CEntityUtilityDrawingTest, ElevationRangeOfThePolylinesOnALayer)
{
    struct Case {
        std::vector<double> elevations;
        double low, high;
    };
    // (0, 0) also stands for "nothing yet", so a first 0 gives way.
    const Case cases[] = {{{5, 2, 9}, 2, 9}, {{-3}, -3, -3}, {{0, 3, 7}, 3, 7}, {{}, 0, 0}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::wstring layer = L"L" + std::to_wstring(i);
        CEntityUtility::AddLayer(layer.c_str(), db());
        // At z = 99 this line would stretch every range if anything but polylines were read.
        AddOnLayer(new cad::Line(Point3d(0, 0, 99), Point3d(1, 0, 99)), layer.c_str());
        for (double elevation : cases[i].elevations)
            AddPolyline(layer.c_str(), elevation, false);
        double low = -1, high = -1;
        // A layer without polylines still returns true with 0 and 0; false is kept for a layer
        // that does not exist, and that too resets both values.
        ASSERT_TRUE(CEntityUtility::GetPolylineElevationRange(layer.c_str(), low, high)) << i;
        EXPECT_EQ(low, cases[i].low) << i;
        EXPECT_EQ(high, cases[i].high) << i;
    }
    double low = -1, high = -1;
    EXPECT_FALSE(CEntityUtility::GetPolylineElevationRange(L"NONE", low, high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
}

// Tags are compared with their case, and of two equal tags the first attribute wins. The call
// returns true even when no tag matches, leaving the text as it was, so callers must preset the
// text to notice that.
TEST_F(CEntityUtilityDrawingTest, AttributeTextsByExactTag)
{
    CEntityUtility::CreateSpecialPointBlock();
    auto* inserted = new cad::BlockReference(Point3d(), CEntityUtility::GetBlockDefinitionId(L"SpecialPoint"));
    inserted->appendAttribute(new cad::Attribute(Point3d(), L"FAS-01", L"NUMBER"));
    inserted->appendAttribute(new cad::Attribute(Point3d(), L"second", L"NUMBER"));
    inserted->appendAttribute(new cad::Attribute(Point3d(), L"lower", L"number"));
    const ObjectId id = add(inserted);

    ObjectGuard<cad::BlockReference> opened(id, OpenMode::forRead);
    struct Case {
        const wchar_t* tag;
        const wchar_t* text;
    };
    const Case cases[] = {
        {L"NUMBER", L"FAS-01"}, {L"number", L"lower"}, {L"Number", L"unchanged"}, {L"", L"unchanged"}};
    for (const Case& c : cases) {
        std::wstring text = L"unchanged";
        EXPECT_TRUE(CEntityUtility::GetAttributeText(opened.object(), c.tag, text));
        EXPECT_EQ(text, c.text) << c.tag;
    }
    std::wstring text;
    EXPECT_FALSE(CEntityUtility::GetAttributeText(nullptr, L"NUMBER", text));
}

// The marker is the outlined object's handle, stored on the outline under a fixed name. It has to
// be present and equal: another object's handle gives false, and so does an entity without the
// marker.
TEST_F(CEntityUtilityDrawingTest, ContourMarkersNameTheOutlinedObject)
{
    const ObjectId room = AddLine(0);
    const ObjectId outline = AddLine(5);
    const ObjectId plain = AddLine(9);
    CXDataUtil::SetEntityHandle(outline, L"QonContour", room.handle());
    ObjectGuard<cad::Entity> marked(outline, OpenMode::forRead);
    ObjectGuard<cad::Entity> unmarked(plain, OpenMode::forRead);
    EXPECT_TRUE(CEntityUtility::IsContourOf(marked.object(), room.handle()));
    EXPECT_FALSE(CEntityUtility::IsContourOf(marked.object(), plain.handle()));
    EXPECT_FALSE(CEntityUtility::IsContourOf(unmarked.object(), room.handle()));
}

// The result is true only if every id opened. Even after false the list holds the entities that
// did open, and the caller must close them.
TEST_F(CEntityUtilityDrawingTest, OpeningListsSkipsWhatDoesNotOpen)
{
    const ObjectId a = AddLine(0);
    const ObjectId b = AddLine(1);
    std::vector<cad::Entity*> entities;
    EXPECT_FALSE(CEntityUtility::OpenEntities({a, ObjectId(), b}, entities, OpenMode::forWrite));
    ASSERT_EQ(entities.size(), 2u);
    // The null id left no gap, so positions in the list need not match those in the id array.
    EXPECT_EQ(entities[1]->objectId(), b);
    CEntityUtility::CloseEntities(entities);
    EXPECT_TRUE(isClosed(a));
    EXPECT_TRUE(isClosed(b));

    // Emptied here so that no pointers to the entities closed above remain in the list.
    entities.clear();
    EXPECT_TRUE(CEntityUtility::OpenEntities({a}, entities, OpenMode::forRead));
    CEntityUtility::CloseEntities(entities);

    ObjectIdArray ids{a, b};
    CEntityUtility::ClearIds(ids);
    EXPECT_TRUE(ids.empty());
}

TEST_F(CEntityUtilityDrawingTest, ReadersOfCurvesAndPolylines)
{
    const ObjectId polyline = AddPolyline(L"P", 6.5, false);
    ObjectGuard<cad::Polyline> opened(polyline, OpenMode::forRead);
    // 4 + 3 along the path; since the polyline is open, the missing side of 5 is not counted.
    EXPECT_DOUBLE_EQ(CEntityUtility::GetCurveLength(opened.object()), 7);
    double elevation = -1;
    ASSERT_TRUE(CEntityUtility::GetPolylineElevation(opened.object(), elevation));
    EXPECT_EQ(elevation, 6.5);
    opened.close();
    ObjectGuard<cad::Line> line(AddLine(0), OpenMode::forRead);
    EXPECT_DOUBLE_EQ(CEntityUtility::GetCurveLength(line.object()), 10);
    // A line is a curve but no polyline, so it has a length and no elevation to give.
    EXPECT_FALSE(CEntityUtility::GetPolylineElevation(line.object(), elevation));
    EXPECT_EQ(CEntityUtility::GetCurveLength(nullptr), 0);
}

TEST_F(CEntityUtilityDrawingTest, HighlightingAndZooming)
{
    const ObjectId line = AddLine(0);
    CEntityUtility::HighlightEntity(line);
    // A null id is accepted quietly and must not disturb the highlight set just before.
    CEntityUtility::HighlightEntity(ObjectId());
    // Opened through a temporary guard that ends with the statement, so the line is closed again
    // before the next call goes through model space.
    EXPECT_TRUE(ObjectGuard<cad::Entity>(line, OpenMode::forRead)->isHighlighted());
    CEntityUtility::UnhighlightModelSpace();
    EXPECT_FALSE(ObjectGuard<cad::Entity>(line, OpenMode::forRead)->isHighlighted());

    // The view is centred on the entity's extents: the line runs from x = 0 to 10, so the centre
    // is at 5.
    ASSERT_TRUE(CEntityUtility::ZoomToEntityId(line, 1.0));
    cad::TypedValue center;
    cad::getVar(L"VIEWCTR", center);
    EXPECT_NEAR(center.asPoint().x, 5, 1e-9);
    EXPECT_FALSE(CEntityUtility::ZoomToEntityId(ObjectId(), 1.0));

    // The centre is the middle of the two corners, (120, 110); the factor after them does not move
    // it.
    CEntityUtility::ZoomToWindow({100, 100}, {140, 120}, 2.0);
    cad::getVar(L"VIEWCTR", center);
    EXPECT_NEAR(center.asPoint().x, 120, 1e-9);
    EXPECT_NEAR(center.asPoint().y, 110, 1e-9);
    // The drawing's extents are brought up to date.
    EXPECT_EQ(db()->extmax().x, 10);
}
