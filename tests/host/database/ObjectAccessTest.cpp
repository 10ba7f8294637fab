/*
 * Pins down the rules for opening, closing and erasing objects by id. An object admits several
 * readers or one writer, and each successful open needs its own close before a conflicting open
 * can succeed. The tests step through these states in order, so many checks depend on the opens
 * and closes before them. Failed opens are told apart by status, and objects not yet in a database
 * are covered last.
 */
#include "DatabaseFixture.h"

#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"

using namespace cad;

using ObjectAccessTest = DatabaseFixture;

TEST_F(ObjectAccessTest, ManyReadersOrOneWriter)
{
    const ObjectId id = postMarker({0, 0, 0});
    TestMarker *r1 = nullptr, *r2 = nullptr, *w = nullptr;
    ASSERT_EQ(openObject(r1, id, OpenMode::forRead), Status::ok);
    ASSERT_EQ(openObject(r2, id, OpenMode::forRead), Status::ok);
    EXPECT_EQ(openObject(w, id, OpenMode::forWrite), Status::wasOpenForRead);
    EXPECT_EQ(r1->upgradeOpen(), Status::wasOpenForRead) << "another reader holds it";
    r2->close();
    // With r2 closed, r1 is the only reader left and can become the writer without being closed
    // first.
    EXPECT_EQ(r1->upgradeOpen(), Status::ok);
    EXPECT_TRUE(r1->isWriteEnabled());
    EXPECT_EQ(openObject(r2, id, OpenMode::forRead), Status::wasOpenForWrite);
    r1->close();
    EXPECT_EQ(openObject(w, id, OpenMode::forWrite), Status::ok);
    w->close();
    // The pointer can still be used after the close because the database keeps the object alive.
    EXPECT_EQ(w->close(), Status::invalidOpenState) << "closing twice is refused, not a crash";
}

TEST_F(ObjectAccessTest, BadIdsGiveStatuses)
{
    const ObjectId id = postMarker({0, 0, 0});
    DbObject* obj = nullptr;
    EXPECT_EQ(openDbObject(obj, ObjectId(), OpenMode::forRead), Status::nullObjectId);

    LayerTableRecord* layer = nullptr;
    EXPECT_EQ(openObject(layer, id, OpenMode::forRead), Status::notThatKindOfClass);
    EXPECT_EQ(layer, nullptr);
    TestMarker* m = nullptr;
    // This open for writing would fail if the wrong-type attempt above had left a reader behind.
    ASSERT_EQ(openObject(m, id, OpenMode::forWrite), Status::ok) << "a wrong cast must not leave it open";
    ASSERT_EQ(m->erase(), Status::ok);
    EXPECT_EQ(m->erase(), Status::wasErased);
    m->close();

    EXPECT_TRUE(id.isErased());
    EXPECT_EQ(openObject(m, id, OpenMode::forRead), Status::wasErased);
    // The fourth argument admits erased objects, which the open just above refused.
    ASSERT_EQ(openObject(m, id, OpenMode::forWrite, true), Status::ok);
    // Passing false brings the object back, and its id stops reporting it as erased.
    EXPECT_EQ(m->erase(false), Status::ok);
    m->close();
    EXPECT_FALSE(id.isErased());
}

TEST_F(ObjectAccessTest, ErasedEntitiesAreSkippedByIterators)
{
    const ObjectId a = postMarker({0, 0, 0});
    const ObjectId b = postMarker({1, 0, 0});
    {
        ObjectGuard<TestMarker> m(a, OpenMode::forWrite);
        m->erase();
    }
    ObjectGuard<BlockTableRecord> ms(db->modelSpaceId(), OpenMode::forRead);
    auto it = ms->newIterator();
    ASSERT_FALSE(it->done());
    // The first marker is erased, so the iterator starts at the second and is done after one step.
    EXPECT_EQ(it->getEntityId(), b);
    it->step();
    EXPECT_TRUE(it->done());
    // With true, erased entities are counted too: one erased and one live make two.
    EXPECT_EQ(ms->numEntities(true), 2u);
}

TEST_F(ObjectAccessTest, NewObjectsAreTheCreatorsUntilAdded)
{
    // An object on the stack belongs to no database: it is writable from the start, has no id and
    // can be closed, but not erased.
    TestMarker m;
    EXPECT_TRUE(m.isWriteEnabled());
    EXPECT_TRUE(m.objectId().isNull());
    EXPECT_EQ(m.close(), Status::ok);
    EXPECT_EQ(m.erase(), Status::notInDatabase);
    BlockTableRecord* ms = nullptr;
    ASSERT_EQ(openObject(ms, db->modelSpaceId(), OpenMode::forRead), Status::ok);
    auto* n = new TestMarker();
    EXPECT_EQ(ms->appendEntity(n), Status::notOpenForWrite);
    ms->close();
    // The block was open only for reading and refused the marker, so it still belongs to the test
    // and must be deleted here.
    delete n;
}
