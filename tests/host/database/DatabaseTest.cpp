/*
 * Checks what a drawing database promises its callers: the contents of a new drawing, the current
 * space, handles and ids, the defaults given to appended entities, and the write check. Tests work
 * on the fixture's db, or on a bare Database where standard contents would disturb the counts. A
 * handle lookup may make a stub, an id whose object has yet to come, and several tests turn on the
 * difference between the two. Tables opened through a raw pointer are closed by hand; an
 * ObjectGuard closes its object when it leaves scope.
 */
#include "DatabaseFixture.h"

#include "host/database/BlockTable.h"
#include "host/database/Dictionary.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/Layout.h"
#include "host/database/LinetypeTable.h"
#include "host/database/ObjectGuard.h"
#include "host/database/RegAppTable.h"
#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/ViewportTable.h"

#include <cstdint>
#include <functional>
#include <vector>

using namespace cad;

using DatabaseTest = DatabaseFixture;

TEST_F(DatabaseTest, NewDrawingHasTheStandardContents)
{
    LayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, OpenMode::forRead), Status::ok);
    EXPECT_TRUE(layers->has(L"0"));
    layers->close();

    LinetypeTable* linetypes = nullptr;
    ASSERT_EQ(db->getLinetypeTable(linetypes, OpenMode::forRead), Status::ok);
    // The last two names differ only in case, so the table has to match names without regard to
    // it.
    for (const wchar_t* name : {L"ByBlock", L"ByLayer", L"Continuous", L"CONTINUOUS"})
        EXPECT_TRUE(linetypes->has(name)) << name;
    linetypes->close();

    ObjectGuard<TextStyleTableRecord> standard(db->textstyle(), OpenMode::forRead);
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->getName(), L"Standard");

    ObjectGuard<ViewportTable> vports(db->viewportTableId(), OpenMode::forRead);
    EXPECT_TRUE(vports->has(L"*Active"));
    ObjectGuard<RegAppTable> apps(db->regAppTableId(), OpenMode::forRead);
    EXPECT_TRUE(apps->has(L"ACAD"));

    EXPECT_FALSE(db->modelSpaceId().isNull());
    EXPECT_FALSE(db->paperSpaceId().isNull());
    EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());
    EXPECT_FALSE(db->groupDictionaryId().isNull());

    ObjectGuard<Dictionary> layouts(db->layoutDictionaryId(), OpenMode::forRead);
    ASSERT_TRUE(layouts);
    // The layout and its block record refer to each other; both directions are checked, as either
    // could be set without the other.
    ObjectGuard<Layout> model(layouts->getAt(L"Model"), OpenMode::forRead);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getBlockTableRecordId(), db->modelSpaceId());
    ObjectGuard<BlockTableRecord> ms(db->modelSpaceId(), OpenMode::forRead);
    EXPECT_EQ(ms->getLayoutId(), model->objectId());
}

TEST_F(DatabaseTest, EmptyDatabaseHasNothing)
{
    // A database made this way has no tables at all, so even opening the block table fails.
    // Readers start from such a one and fill it themselves.
    Database empty(false, true);
    EXPECT_EQ(empty.objectCount(), 0u);
    EXPECT_TRUE(empty.modelSpaceId().isNull());
    BlockTable* table = nullptr;
    EXPECT_NE(empty.getBlockTable(table, OpenMode::forRead), Status::ok);
}

TEST_F(DatabaseTest, CurrentLayoutSwitchesTheCurrentSpace)
{
    ObjectGuard<Dictionary> layouts(db->layoutDictionaryId(), OpenMode::forRead);
    const ObjectId layout1 = layouts->getAt(L"Layout1");
    // Choosing a layout moves two settings with it: tilemode goes off, and the current space
    // becomes the paper space record. Choosing Model brings the model space back.
    ASSERT_EQ(db->setCurrentLayoutId(layout1), Status::ok);
    EXPECT_FALSE(db->tilemode());
    EXPECT_EQ(db->currentSpaceId(), db->paperSpaceId());
    ASSERT_EQ(db->setCurrentLayoutId(layouts->getAt(L"Model")), Status::ok);
    EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());
}

TEST_F(DatabaseTest, HandlesAreUniqueStableAndLookedUpWithoutCreating)
{
    const ObjectId a = postMarker({0, 0, 0});
    const ObjectId b = postMarker({1, 0, 0});
    EXPECT_NE(a.handle(), b.handle());
    EXPECT_EQ(db->idOf(a.handle()), a);

    ObjectId found;
    EXPECT_EQ(db->getObjectId(found, false, Handle(L"7FFFFFF")), Status::keyNotFound);
    const std::size_t count = db->objectCount();
    // The lookup is repeated because a first one that made a stub would let the second succeed.
    EXPECT_EQ(db->getObjectId(found, false, Handle(L"7FFFFFF")), Status::keyNotFound);
    EXPECT_EQ(db->objectCount(), count) << "a lookup must not make objects";

    // Handle text is upper-case hexadecimal and parses back either case.
    const std::wstring text = b.handle().toString();
    EXPECT_EQ(Handle(text), b.handle());
    std::wstring lower = text;
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(c));
    EXPECT_EQ(Handle(lower), b.handle());
    // Text that isn't hexadecimal gives the null handle instead of an error, so callers have to
    // test for it.
    EXPECT_TRUE(Handle(L"XYZ").isNull());
    EXPECT_EQ(Handle::fromParts(b.handle().low(), b.handle().high()), b.handle());
}

// Readers make a stub for every handle they meet, in whatever order and
// spacing the file has; each must be found again, through many growths of
// the index, and a handle never met must not be.
TEST_F(DatabaseTest, HandlesOfEverySpacingAreFoundAgain)
{
    struct Spacing {
        const char* name;
        std::function<std::uint64_t(std::uint64_t)> handleAt;
    };
    constexpr std::uint64_t kCount = 5000;
    // The spacings are meant to be hard on an index. With a stride of 2^32 the lower 32 bits are
    // zero in each handle, so a hash of the lower half alone would put all 5000 in one place. The
    // descending run goes from 5032 down to 33, and the top one counts down by twos from 2^64 - 1.
    // The scattered products wrap at 64 bits but stay distinct, because the factor is odd. The
    // dense runs start above 0x10, which is needed below as the handle never met.
    const Spacing spacings[] = {
        {"dense ascending", [](std::uint64_t i) { return 0x20 + i; }},
        {"dense descending", [](std::uint64_t i) { return 0x20 + kCount - i; }},
        {"stride of 1024", [](std::uint64_t i) { return (i + 1) << 10; }},
        {"stride of 2^32", [](std::uint64_t i) { return (i + 1) << 32; }},
        {"top of the range", [](std::uint64_t i) { return ~std::uint64_t(0) - 2 * i; }},
        {"scattered", [](std::uint64_t i) { return (i + 1) * 0xD1B54A32D192ED03ull; }},
    };
    for (const Spacing& spacing : spacings) {
        SCOPED_TRACE(spacing.name);
        Database read(false, true);
        std::vector<ObjectId> ids;
        for (std::uint64_t i = 0; i < kCount; ++i) {
            ObjectId id;
            ASSERT_EQ(read.getObjectId(id, true, Handle(spacing.handleAt(i))), Status::ok);
            ids.push_back(id);
        }
        EXPECT_EQ(read.objectCount(), kCount);
        for (std::uint64_t i = 0; i < kCount; ++i) {
            ObjectId again;
            // Creating is allowed here as well, as for a reader that meets a handle twice. A stub
            // that the index failed to find would be made anew, and would show as a different id
            // and a higher count.
            ASSERT_EQ(read.getObjectId(again, true, Handle(spacing.handleAt(i))), Status::ok);
            ASSERT_EQ(again, ids[i]) << i;
            EXPECT_EQ(again.handle(), Handle(spacing.handleAt(i)));
        }
        EXPECT_EQ(read.objectCount(), kCount) << "a handle met twice must keep its one stub";
        ObjectId missing;
        EXPECT_EQ(read.getObjectId(missing, false, Handle(0x10)), Status::keyNotFound);
        // getObjectId finds the stub, but idOf answers with a null id until an object has come for
        // the handle.
        EXPECT_TRUE(read.idOf(Handle(spacing.handleAt(0))).isNull()) << "no object came for the handle yet";
    }
}

TEST_F(DatabaseTest, OldIdsRoundTripAndRejectGarbage)
{
    const ObjectId a = postMarker({0, 0, 0});
    EXPECT_EQ(ObjectId::fromOldId(a.asOldId()), a);
    EXPECT_TRUE(ObjectId::fromOldId(0).isNull());
    EXPECT_TRUE(ObjectId::fromOldId(12345).isNull());
    // One past a good old id is the nearest wrong number, so fromOldId has to know the exact
    // values and not just a plausible range.
    EXPECT_TRUE(ObjectId::fromOldId(a.asOldId() + 1).isNull());
}

TEST_F(DatabaseTest, AppendedEntityGetsCurrentLayerAndLinetype)
{
    auto* m = new TestMarker();
    const ObjectId id = post(m);
    ObjectGuard<TestMarker> marker(id, OpenMode::forRead);
    // The marker was given neither layer nor linetype, so both must have come from the drawing's
    // current settings when it was posted.
    EXPECT_EQ(marker->layerId(), db->clayer());
    EXPECT_EQ(marker->layer(), L"0");
    EXPECT_EQ(marker->linetypeId(), db->celtype());
}

TEST_F(DatabaseTest, WriteCheckRefusesWritesAndAppends)
{
    // The check is static and is asked about each database, so it singles out this one. It also
    // refers to the fixture's db, which is why it must be removed before the test ends.
    Database::setWriteCheck([&](const Database* d) { return d == db.get() ? Status::lockViolation : Status::ok; });
    BlockTableRecord* ms = nullptr;
    EXPECT_EQ(openObject(ms, db->modelSpaceId(), OpenMode::forWrite), Status::lockViolation);
    EXPECT_EQ(openObject(ms, db->modelSpaceId(), OpenMode::forRead), Status::ok);
    // Opening for read passes, so the upgrade has to ask the check again; otherwise it would be a
    // way around the lock.
    EXPECT_EQ(ms->upgradeOpen(), Status::lockViolation);
    ms->close();
    Database::setWriteCheck(nullptr);
}
