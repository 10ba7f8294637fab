/*
 * Exercises posting entities to model space or the current layout, listing and measuring what is
 * there, and converting between handles, object ids and old ids. The posting tests follow one
 * contract from both sides: a successful post gives an id whose entity is closed and owned by the
 * target space, while a failed post gives a null id and leaves the entity with the caller. The two
 * local readers open an entity by id only briefly, so they can be called between posts. Several
 * tests use a second database beside the fixture's to show which of the two a call acts on.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"

#include "host/database/BlockTable.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"

using cad::Point3d;

namespace {

cad::Line* newLine(double x0, double y0, double x1, double y1)
{
    return new cad::Line(Point3d(x0, y0, 0), Point3d(x1, y1, 0));
}

// The guard opens the entity for read and releases it on return, so a check of isClosed afterwards
// is not disturbed. An id that cannot be opened gives an empty name, which then fails the
// comparison instead of crashing.
std::wstring layerOf(cad::ObjectId id)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity ? entity->layer() : std::wstring();
}

// Gives the id of the block record that holds the entity, which is how the tests tell model space
// from paper space; a null id means the entity could not be opened.
cad::ObjectId ownerOf(cad::ObjectId id)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity ? entity->ownerId() : cad::ObjectId();
}

} // namespace

class CDwgDatabaseUtilTest : public DrawingTest {};

TEST_F(CDwgDatabaseUtilTest, PostNullEntityGivesNullIdAndChangesNothing)
{
    EXPECT_TRUE(CDwgDatabaseUtil::PostToModelSpace(nullptr, L"0", db()).isNull());
    EXPECT_TRUE(CDwgDatabaseUtil::PostToCurrentLayout(nullptr, L"0", db()).isNull());
    // Zero here shows that the layer name and database passed along with the null entity had no
    // effect either.
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), 0);
}

TEST_F(CDwgDatabaseUtilTest, PostAppliesOnlyALayerTheDrawingHas)
{
    CLayerUtil::Add(L"WIRE", 3, db());
    struct Case {
        const wchar_t* layer;
        const wchar_t* expected;
    };
    // The lookup ignores case, and the entity reports the spelling of the layer table: asking for
    // "wire" gives "WIRE". An unknown name or null is no failure; the entity is still posted and
    // stays on layer 0.
    for (const Case& c : {Case{L"WIRE", L"WIRE"}, Case{L"wire", L"WIRE"}, Case{L"MISSING", L"0"}, Case{nullptr, L"0"}}) {
        const cad::ObjectId id = CDwgDatabaseUtil::PostToModelSpace(newLine(0, 0, 1, 1), c.layer, db());
        ASSERT_FALSE(id.isNull());
        EXPECT_EQ(layerOf(id), c.expected) << (c.layer ? c.layer : L"(null)");
        EXPECT_EQ(ownerOf(id), db()->modelSpaceId());
        EXPECT_TRUE(isClosed(id));
    }
}

TEST_F(CDwgDatabaseUtilTest, PostGoesToTheDatabaseGivenOrTheWorkingOne)
{
    cad::Database side(true, true);
    const cad::ObjectId intoSide = CDwgDatabaseUtil::PostToModelSpace(newLine(0, 0, 1, 0), nullptr, &side);
    EXPECT_EQ(intoSide.database(), &side);
    // Without a database argument the post lands in the fixture's database, which is the working
    // one; the counts below show that neither post touched the other database.
    const cad::ObjectId intoWorking = CDwgDatabaseUtil::PostToModelSpace(newLine(0, 0, 1, 0));
    EXPECT_EQ(intoWorking.database(), db());
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), 1);
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(&side), 1);
}

TEST_F(CDwgDatabaseUtilTest, PostLeavesTheEntityWithTheCallerWhenModelSpaceCannotBeWritten)
{
    unlock(); // outside a command an unlocked document refuses writes
    auto* line = newLine(0, 0, 1, 0);
    EXPECT_TRUE(CDwgDatabaseUtil::PostToModelSpace(line, nullptr, db()).isNull());
    EXPECT_FALSE(line->isDatabaseResident());
    // The list form reports the same failure as an empty array, not as an array holding one null
    // id, so a caller must check the size before indexing.
    EXPECT_TRUE(CDwgDatabaseUtil::PostToModelSpace(std::vector<cad::Entity*>{line}, nullptr, db()).empty());
    EXPECT_FALSE(line->isDatabaseResident());
    // Neither failed post took ownership, so the test still has to free the line; had one kept the
    // pointer, this would free it twice.
    delete line;
}

TEST_F(CDwgDatabaseUtilTest, PostRefusesAnEntityThatIsInADatabaseAlready)
{
    cad::Database other(true, true);
    auto* line = newLine(0, 0, 1, 0);
    const cad::ObjectId original = addToModelSpace(&other, line);
    cad::Entity* opened = nullptr;
    // Opened for write so that the refusals below come from the entity already having a home, not
    // from a lack of write access.
    ASSERT_EQ(cad::openObject(opened, original, cad::OpenMode::forWrite), cad::Status::ok);
    EXPECT_TRUE(CDwgDatabaseUtil::PostToModelSpace(opened, nullptr, db()).isNull());
    EXPECT_TRUE(CDwgDatabaseUtil::PostToCurrentLayout(opened, nullptr, db()).isNull());
    // The refused posts leave the entity open, and whoever opened it closes it; only then are its
    // id and database checked.
    opened->close();
    EXPECT_FALSE(original.isErased());
    EXPECT_EQ(original.database(), &other);
}

TEST_F(CDwgDatabaseUtilTest, PostingAListGivesOneIdPerEntityNullWhereTheAppendFails)
{
    CLayerUtil::Add(L"TRAY", 2, db());
    cad::Database other(true, true);
    const cad::ObjectId foreignId = addToModelSpace(&other, newLine(5, 5, 6, 6));
    cad::Entity* foreign = nullptr;
    ASSERT_EQ(cad::openObject(foreign, foreignId, cad::OpenMode::forWrite), cad::Status::ok);

    // Positions 1 and 2 cannot be appended, one being foreign and the other null. They still take
    // up their places in the result, so ids[3] belongs to the fourth entity, and a failure in the
    // middle does not stop those after it.
    const cad::ObjectIdArray ids =
        CDwgDatabaseUtil::PostToModelSpace({newLine(0, 0, 1, 0), foreign, nullptr, newLine(0, 0, 0, 1)}, L"TRAY");
    foreign->close();

    ASSERT_EQ(ids.size(), 4u);
    EXPECT_TRUE(ids[1].isNull());
    EXPECT_TRUE(ids[2].isNull());
    for (const cad::ObjectId& id : {ids[0], ids[3]}) {
        EXPECT_EQ(ownerOf(id), db()->modelSpaceId());
        EXPECT_EQ(layerOf(id), L"TRAY");
        EXPECT_TRUE(isClosed(id));
    }
    // The listing skips the failed places and keeps the order of posting, so four inputs come back
    // as two ids.
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()), (cad::ObjectIdArray{ids[0], ids[3]}));
    EXPECT_EQ(foreignId.database(), &other); // the entity the append refused is untouched
}

TEST_F(CDwgDatabaseUtilTest, PostToCurrentLayoutFollowsTheLayoutTab)
{
    const cad::ObjectId onModel = CDwgDatabaseUtil::PostToCurrentLayout(newLine(0, 0, 1, 0), nullptr, db());
    // The first post runs before the tab is switched, so the current layout is still model space.
    EXPECT_EQ(ownerOf(onModel), db()->modelSpaceId());

    ASSERT_EQ(db()->setTilemode(false), cad::Status::ok); // a paper-space layout is current
    CLayerUtil::Add(L"FRAME", 1, db());
    const cad::ObjectId onPaper = CDwgDatabaseUtil::PostToCurrentLayout(newLine(0, 0, 1, 0), L"FRAME", db());
    ASSERT_FALSE(onPaper.isNull());
    EXPECT_EQ(ownerOf(onPaper), db()->paperSpaceId());
    EXPECT_NE(ownerOf(onPaper), db()->modelSpaceId());
    EXPECT_EQ(layerOf(onPaper), L"FRAME");
    EXPECT_TRUE(isClosed(onPaper));
    // Two entities were posted but the count is 1: only model space is counted, even while a
    // paper-space layout is current.
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), 1);
}

TEST_F(CDwgDatabaseUtilTest, PostToCurrentLayoutKeepsTheEntityOpenWithTheCallerOnFailure)
{
    unlock();
    auto* line = newLine(0, 0, 1, 0);
    EXPECT_TRUE(CDwgDatabaseUtil::PostToCurrentLayout(line, nullptr, db()).isNull());
    EXPECT_FALSE(line->isDatabaseResident());
    // The line must still be writable after the refusal, so that the caller can change it, post it
    // again or, as here, delete it.
    EXPECT_TRUE(line->isWriteEnabled());
    delete line;
}

TEST_F(CDwgDatabaseUtilTest, EntityIdsInModelSpaceOrderByLayerWithoutErasedOnes)
{
    CLayerUtil::Add(L"A", 1, db());
    CLayerUtil::Add(L"EMPTY", 1, db());
    const cad::ObjectId first = add(newLine(0, 0, 1, 0));
    // The layer is set on the entity itself before it is added, so the filter below has exactly
    // one match.
    auto* onA = newLine(0, 0, 2, 0);
    onA->setLayer(L"A");
    const cad::ObjectId second = add(onA);
    const cad::ObjectId erased = add(newLine(0, 0, 3, 0));
    const cad::ObjectId last = add(new cad::Circle(Point3d(0, 0, 0), cad::Vector3d(0, 0, 1), 1));
    {
        // The scope closes the erased line before the listing runs; leaving it open for write
        // could get in the way of reading it.
        cad::ObjectGuard<cad::Entity> entity(erased, cad::OpenMode::forWrite);
        entity->erase();
    }
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()), (cad::ObjectIdArray{first, second, last}));
    // The filter ignores case as well: "a" finds the entity on layer "A".
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(L"a", db()), cad::ObjectIdArray{second});
    EXPECT_TRUE(CDwgDatabaseUtil::GetAllEntityIds(L"EMPTY", db()).empty());
    // A layer the drawing lacks gives nothing, not every entity.
    EXPECT_TRUE(CDwgDatabaseUtil::GetAllEntityIds(L"MISSING", db()).empty());
    // Four entities were added and one erased, which leaves 3.
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), 3);
}

TEST_F(CDwgDatabaseUtilTest, ExtentsOfAnIdListCountOnlyVisibleEntities)
{
    auto* hidden = newLine(100, 100, 200, 200);
    hidden->setVisibility(cad::Visibility::invisible);
    const cad::ObjectId hiddenId = add(hidden);
    // With nothing visible to measure, the box stays empty instead of collapsing to a point at the
    // origin.
    EXPECT_TRUE(CDwgDatabaseUtil::GetEntityArrayExtent({hiddenId}).isEmpty());
    EXPECT_TRUE(CDwgDatabaseUtil::GetEntityArrayExtent({}).isEmpty());

    const cad::ObjectId a = add(newLine(0, 0, 10, 5));
    const cad::ObjectId b = add(newLine(-2, 1, 3, 8));
    // The first line spans x 0 to 10 and y 0 to 5, the second x -2 to 3 and y 1 to 8, so the union
    // runs from (-2, 0) to (10, 8). The null id is skipped, and counting the hidden line would
    // have pushed the maximum to 200.
    const cad::Extents3d box = CDwgDatabaseUtil::GetEntityArrayExtent({a, hiddenId, cad::ObjectId(), b});
    EXPECT_EQ(box.minPoint(), Point3d(-2, 0, 0));
    EXPECT_EQ(box.maxPoint(), Point3d(10, 8, 0));
}

TEST_F(CDwgDatabaseUtilTest, ModelSpaceExtents)
{
    EXPECT_TRUE(CDwgDatabaseUtil::GetModelSpaceExtent(db()).isEmpty());
    add(newLine(0, 0, 10, 5));
    add(new cad::Circle(Point3d(20, 0, 0), cad::Vector3d(0, 0, 1), 2));
    // The circle reaches from 18 to 22 in x and from -2 to 2 in y; joined with the line this gives
    // (0, -2) to (22, 5).
    const cad::Extents3d box = CDwgDatabaseUtil::GetModelSpaceExtent(db());
    EXPECT_NEAR(box.minPoint().x, 0, 1e-9);
    EXPECT_NEAR(box.minPoint().y, -2, 1e-9);
    EXPECT_NEAR(box.maxPoint().x, 22, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, 5, 1e-9);
}

TEST_F(CDwgDatabaseUtilTest, HandlesIdsAndOldIdsInTheDatabaseGiven)
{
    const cad::ObjectId line = add(newLine(0, 0, 1, 0));
    EXPECT_EQ(CDwgDatabaseUtil::HandleToObjectId(line.handle(), db()), line);

    const std::size_t objects = db()->objectCount();
    EXPECT_TRUE(CDwgDatabaseUtil::HandleToObjectId(cad::Handle(0xFFFFF), db()).isNull());
    EXPECT_TRUE(CDwgDatabaseUtil::HandleToObjectId(cad::Handle(), db()).isNull());
    EXPECT_EQ(db()->objectCount(), objects); // no object is made for an unknown handle

    // A side database with an object under the same handle: each database
    // answers with its own object.
    cad::Database side(true, true);
    cad::ObjectId twin = line;
    cad::ObjectId sideLine = addToModelSpace(&side, newLine(0, 0, 2, 0));
    // Whichever database is behind gets another line until both handles match. This relies on
    // handles growing with each append: if twin is at 2A and sideLine at 2C, lines are added to
    // the fixture's database until it reaches 2C.
    while (twin.handle() != sideLine.handle()) {
        if (twin.handle() < sideLine.handle())
            twin = add(newLine(0, 0, 3, 0));
        else
            sideLine = addToModelSpace(&side, newLine(0, 0, 2, 0));
    }
    const std::wstring text = CDwgDatabaseUtil::OldIdToHandle(sideLine.asOldId(), &side);
    EXPECT_EQ(text, sideLine.handle().toString());
    EXPECT_EQ(CDwgDatabaseUtil::HandleToOldId(text.c_str(), &side), sideLine.asOldId());
    EXPECT_EQ(CDwgDatabaseUtil::HandleToOldId(text.c_str(), db()), twin.asOldId());
    // A null database stands for the working one, in this direction and in the opposite one below.
    EXPECT_EQ(CDwgDatabaseUtil::HandleToOldId(line.handle().toString().c_str(), nullptr), line.asOldId());
    // Text that is no hexadecimal number and a null pointer both give 0, the same value that
    // OldIdToHandle treats as nothing.
    EXPECT_EQ(CDwgDatabaseUtil::HandleToOldId(L"ZZ", db()), 0);
    EXPECT_EQ(CDwgDatabaseUtil::HandleToOldId(nullptr, db()), 0);

    // An old id of another database, or of nothing, has no handle here.
    EXPECT_EQ(CDwgDatabaseUtil::OldIdToHandle(sideLine.asOldId(), db()), L"");
    EXPECT_EQ(CDwgDatabaseUtil::OldIdToHandle(0, db()), L"");
    EXPECT_EQ(CDwgDatabaseUtil::OldIdToHandle(line.asOldId(), nullptr), line.handle().toString());
}
