/*
 * Checks who is told when an object changes: reactors on the database, reactors attached to one
 * object by pointer, and persistent ones attached by id. Small listeners count the calls, and the
 * tests change a marker inside a scope and read the counts once its guard has closed it. Reactors
 * attached by pointer live on the test's stack, so they are detached before they go away. The last
 * test asks an object with nothing attached.
 */
#include "DatabaseFixture.h"

#include "host/database/DatabaseReactor.h"
#include "host/database/ObjectGuard.h"
#include "host/database/ObjectReactor.h"

using namespace cad;

namespace {

// The cast gives null for anything but a test marker, and the comparison adds 0 or 1 to the count.
struct Log : DatabaseReactor {
    int appended = 0, modified = 0, erased = 0;
    // Only the test entities count: their block changes too.
    void objectAppended(const Database*, const DbObject* o) override { appended += TestMarker::cast(o) != nullptr; }
    void objectModified(const Database*, const DbObject* o) override { modified += TestMarker::cast(o) != nullptr; }
    void objectErased(const Database*, const DbObject* o, bool) override { erased += TestMarker::cast(o) != nullptr; }
};

// Counts calls without looking at the notifier, since it is attached to a single object.
struct Watcher : ObjectReactor {
    int count = 0;
    void modified(const DbObject*) override { ++count; }
};

// Follows another marker's position: a persistent reactor.
class Follower : public TestMarker {
public:
    // The position is read from the notifier as passed in, without opening it. The call is counted
    // even if the notifier is no marker, so an unexpected call would show up.
    void modified(const DbObject* notifier) override
    {
        if (auto* m = TestMarker::cast(notifier))
            followed = m->position;
        ++calls;
    }
    Point3d followed;
    int calls = 0;
};

} // namespace

using ReactorTest = DatabaseFixture;

TEST_F(ReactorTest, DatabaseAndObjectReactorsHearChanges)
{
    Log log;
    db->addReactor(&log);
    const ObjectId id = postMarker({0, 0, 0});
    EXPECT_EQ(log.appended, 1);
    Watcher watcher;
    {
        ObjectGuard<TestMarker> m(id, OpenMode::forWrite);
        m->addReactor(&watcher);
        // Attaching the watcher and moving the marker happen under one open, and each listener
        // hears one modification.
        m->transformBy(Matrix3d::translation({1, 0, 0}));
    }
    EXPECT_EQ(log.modified, 1);
    EXPECT_EQ(watcher.count, 1);
    {
        ObjectGuard<TestMarker> m(id, OpenMode::forRead); // reading changes nothing
    }
    {
        ObjectGuard<TestMarker> m(id, OpenMode::forWrite);
        m->erase();
        // The watcher is a local, so the marker must drop its pointer before the test ends.
        m->removeReactor(&watcher);
    }
    // Still one: neither the open for reading nor the erase was reported as a modification.
    EXPECT_EQ(log.modified, 1);
    EXPECT_EQ(log.erased, 1);
    // The database belongs to the fixture and outlives this local, so the log has to be taken off
    // here.
    db->removeReactor(&log);
}

TEST_F(ReactorTest, PersistentReactorFollowsItsNotifier)
{
    const ObjectId leader = postMarker({0, 0, 0});
    auto* f = new Follower();
    const ObjectId follower = post(f);
    {
        ObjectGuard<TestMarker> m(leader, OpenMode::forWrite);
        // The reactor is given by id, so the follower must already be posted.
        m->addPersistentReactor(follower);
        m->transformBy(Matrix3d::translation({4, 5, 0}));
    }
    // Follower has no class registration of its own, so a plain cast is used; it holds because
    // this id was given to a Follower.
    auto* back = static_cast<Follower*>(follower.object());
    EXPECT_EQ(back->calls, 1);
    EXPECT_TRUE(back->followed.isEqualTo(Point3d(4, 5, 0)));
}

// Most objects never get extended data, an extension dictionary or reactors;
// asking for them or taking away what was never given must answer "none".
TEST_F(ReactorTest, AnObjectWithoutReactorsOrDataAnswersNone)
{
    const ObjectId id = postMarker({0, 0, 0});
    Watcher watcher;
    ObjectGuard<TestMarker> m(id, OpenMode::forWrite);
    m->removeReactor(&watcher);
    EXPECT_EQ(m->removePersistentReactor(id), Status::keyNotFound);
    EXPECT_FALSE(m->hasPersistentReactor(id));
    EXPECT_TRUE(m->persistentReactors().empty());
    EXPECT_TRUE(m->extensionDictionary().isNull());
    EXPECT_EQ(m->releaseExtensionDictionary(), Status::ok);
    EXPECT_TRUE(m->xData().empty());
    EXPECT_TRUE(m->xDataApplications().empty());
    // The copy is in no database, so the test owns it and the smart pointer deletes it.
    std::unique_ptr<DbObject> copy(m->clone());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->xData().empty());
    EXPECT_TRUE(copy->extensionDictionary().isNull());
}
