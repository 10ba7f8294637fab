/*
 * Checks what a deep clone does with links and owned objects. Markers are posted to model space,
 * linked to each other and handed to the database's clone call, which fills a map from original to
 * clone ids. The assertions look the clones up through that map and open them to follow their
 * links, owner and extension dictionary. The two tests differ in whether the link's target is in
 * the cloned list.
 */
#include "DatabaseFixture.h"

#include "host/database/Dictionary.h"
#include "host/database/ObjectGuard.h"
#include "host/database/Xrecord.h"

using namespace cad;

using DeepCloneTest = DatabaseFixture;

TEST_F(DeepCloneTest, ClonesOwnedObjectsAndTranslatesLinksBetweenClones)
{
    // The target is posted first because the source's link needs an id that already exists.
    const ObjectId target = postMarker({5, 0, 0}, L"target");
    auto* m = new TestMarker();
    m->label = L"source";
    m->link = target;
    const ObjectId source = post(m);
    const ObjectId outsider = postMarker({7, 0, 0}, L"outsider");
    {
        ObjectGuard<TestMarker> s(source, OpenMode::forWrite);
        ASSERT_EQ(s->createExtensionDictionary(), Status::ok);
        ObjectGuard<Dictionary> ext(s->extensionDictionary(), OpenMode::forWrite);
        auto* rec = new Xrecord();
        rec->setFromRbChain({{1, L"payload"}});
        ASSERT_EQ(ext->setAt(L"DATA", rec), Status::ok);
        // The dictionary has taken the record in, but it is still open from its creation and has
        // to be closed by hand.
        rec->close();
    }
    {
        ObjectGuard<TestMarker> o(outsider, OpenMode::forWrite);
        o->link = target;
    }

    IdMapping map;
    // The target comes after the source in the list, so the source's link can only be translated
    // correctly once the target's clone is known.
    ASSERT_EQ(db->deepCloneObjects({source, target, outsider}, db->modelSpaceId(), map), Status::ok);
    const ObjectId sourceClone = map.lookup(source);
    const ObjectId targetClone = map.lookup(target);
    ASSERT_FALSE(sourceClone.isNull());
    ASSERT_FALSE(targetClone.isNull());

    ObjectGuard<TestMarker> c(sourceClone, OpenMode::forRead);
    EXPECT_EQ(c->label, L"source");
    EXPECT_EQ(c->link, targetClone) << "a link to a cloned object follows the clone";
    EXPECT_EQ(c->ownerId(), db->modelSpaceId());
    ASSERT_FALSE(c->extensionDictionary().isNull());
    EXPECT_NE(c->extensionDictionary(), map.lookup(source) == sourceClone ? ObjectId() : ObjectId());
    ObjectGuard<TestMarker> original(source, OpenMode::forRead);
    EXPECT_NE(c->extensionDictionary(), original->extensionDictionary()) << "owned objects are cloned";
    ObjectGuard<Dictionary> ext(c->extensionDictionary(), OpenMode::forRead);
    EXPECT_EQ(ext->ownerId(), sourceClone);
    ObjectGuard<Xrecord> rec(ext->getAt(L"DATA"), OpenMode::forRead);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->rbChain()[0].asText(), L"payload");

    ObjectGuard<BlockTableRecord> ms(db->modelSpaceId(), OpenMode::forRead);
    // Three markers were posted and three cloned into the same block, hence six.
    EXPECT_EQ(ms->numEntities(), 6u);
}

// With only the source in the list, the map has no clone to offer for the target, so the cloned
// link keeps the original id.
TEST_F(DeepCloneTest, LinkToAnObjectNotClonedStays)
{
    const ObjectId target = postMarker({5, 0, 0});
    auto* m = new TestMarker();
    m->link = target;
    const ObjectId source = post(m);
    IdMapping map;
    ASSERT_EQ(db->deepCloneObjects({source}, db->modelSpaceId(), map), Status::ok);
    ObjectGuard<TestMarker> c(map.lookup(source), OpenMode::forRead);
    EXPECT_EQ(c->link, target);
}
