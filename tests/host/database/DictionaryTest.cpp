/*
 * Exercises dictionaries through the objects they hold: records under named keys and groups under
 * generated ones. A new object is handed to setAt, which gives back its id, and the creator then
 * closes it so that it can be opened again by id. Replacing an entry and removing it treat the old
 * object differently, and the first test pins down both. The remaining tests cover what a record
 * refuses to hold and how a group lists its members.
 */
#include "DatabaseFixture.h"

#include "host/database/Dictionary.h"
#include "host/database/Group.h"
#include "host/database/ObjectGuard.h"
#include "host/database/Xrecord.h"

using namespace cad;

using DictionaryTest = DatabaseFixture;

TEST_F(DictionaryTest, EntriesAddReplaceRemove)
{
    ObjectGuard<Dictionary> nod(db->namedObjectsDictionaryId(), OpenMode::forWrite);
    auto* scale = new Dictionary();
    ObjectId scaleId;
    ASSERT_EQ(nod->setAt(L"DWG_SCALE", scale, scaleId), Status::ok);
    // The new dictionary is still open from its creation, and the guard below could not open it
    // for writing until this close.
    scale->close();

    ObjectGuard<Dictionary> dict(scaleId, OpenMode::forWrite);
    auto* first = new Xrecord();
    ASSERT_EQ(first->setFromRbChain({{90, 100}, {90, 50}}), Status::ok);
    ObjectId firstId;
    ASSERT_EQ(dict->setAt(L"DwgScale", first, firstId), Status::ok);
    first->close();
    EXPECT_EQ(dict->getAt(L"dwgscale"), firstId) << "keys ignore case";

    auto* second = new Xrecord();
    second->setFromRbChain({{90, 200}, {90, 100}});
    ObjectId secondId;
    // Same key, other object: the entry count stays at one and the first record is erased.
    ASSERT_EQ(dict->setAt(L"DwgScale", second, secondId), Status::ok);
    second->close();
    EXPECT_TRUE(firstId.isErased()) << "the replaced object is erased";
    EXPECT_EQ(dict->numEntries(), 1u);

    ObjectGuard<Xrecord> rec(dict->getAt(L"DwgScale"), OpenMode::forRead);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->rbChain()[0].asInt(), 200);
    rec.close();

    ObjectId removed;
    // This form of remove hands back the id and leaves the object unerased, unlike replacement
    // above. The key differs in case from the stored one and still matches.
    ASSERT_EQ(dict->remove(L"DWGSCALE", removed), Status::ok);
    EXPECT_EQ(removed, secondId);
    EXPECT_FALSE(removed.isErased());
    EXPECT_EQ(dict->remove(L"DwgScale"), Status::keyNotFound);
}

TEST_F(DictionaryTest, XrecordRefusesCodesItCannotHold)
{
    Xrecord rec;
    // The first item is acceptable, yet the chain stays empty afterwards: one bad code refuses the
    // whole list.
    EXPECT_EQ(rec.setFromRbChain({{1, L"ok"}, {0, L"bad"}}), Status::invalidResBuf);
    EXPECT_EQ(rec.setFromRbChain({{1001, L"APP"}}), Status::invalidResBuf);
    EXPECT_TRUE(rec.rbChain().empty());
}

TEST_F(DictionaryTest, AnonymousGroupsGetUniqueNames)
{
    const ObjectId a = postMarker({0, 0, 0});
    const ObjectId b = postMarker({1, 0, 0});
    ObjectGuard<Dictionary> groups(db->groupDictionaryId(), OpenMode::forWrite);
    ObjectId g1, g2;
    auto* group1 = new Group(L"first");
    // The key "*" asks for a generated name, so the second group can use it too without replacing
    // the first.
    ASSERT_EQ(groups->setAt(L"*", group1, g1), Status::ok);
    ASSERT_EQ(group1->append(a), Status::ok);
    // A member can be in a group once; the refused repeat leaves the list as a, b.
    EXPECT_EQ(group1->append(a), Status::duplicateKey);
    ASSERT_EQ(group1->append(b), Status::ok);
    group1->close();
    auto* group2 = new Group();
    ASSERT_EQ(groups->setAt(L"*", group2, g2), Status::ok);
    group2->close();
    groups.close();

    ObjectGuard<Group> first(g1, OpenMode::forRead);
    ObjectGuard<Group> second(g2, OpenMode::forRead);
    EXPECT_TRUE(first->isAnonymous());
    EXPECT_NE(first->name(), second->name());
    EXPECT_EQ(first->name().substr(0, 2), L"*A");
    EXPECT_EQ(first->allEntityIds(), (ObjectIdArray{a, b}));
    {
        ObjectGuard<TestMarker> m(a, OpenMode::forWrite);
        m->erase();
    }
    // The group was opened before the erase and not reopened, so the count falls from two to one
    // on the object already in hand.
    EXPECT_EQ(first->numEntities(), 1u) << "erased members are not listed";
}
