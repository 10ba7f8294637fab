/*
 * Follows an entity class defined outside the host through registration, cloning and its life as a
 * proxy. A proxy stands in for an object whose class is not registered or whose reader refuses the
 * record, and holds the captured fields. ProxyConverter turns posted markers into proxies and back
 * under the same object id, which is how the tests find them again. The registered class and
 * TestMarker::writtenVersion are shared by the whole process, so the fixture's set-up and
 * tear-down restore them between tests.
 */
#include "DatabaseFixture.h"

#include "host/database/Curve.h"
#include "host/database/ObjectGuard.h"
#include "host/database/ProxyConverter.h"
#include "host/database/ProxyEntity.h"
#include "host/database/ProxyRegistry.h"
#include "host/filer/MemoryFiler.h"
#include "host/platform/CommandLineOutput.h"

using namespace cad;

class CustomEntityTest : public DatabaseFixture {
protected:
    void TearDown() override
    {
        // The version is static and a failed ASSERT leaves a test early, so the reset belongs
        // here; a version 3 left behind would make later tests write records that the reader
        // refuses.
        TestMarker::writtenVersion = TestMarker::kVersion;
        DatabaseFixture::TearDown();
    }
};

TEST_F(CustomEntityTest, RegisteredClassIsFoundAndCasts)
{
    ASSERT_NE(TestMarker::desc(), nullptr);
    EXPECT_EQ(RxClass::findByDxfName(L"TESTMARKER"), TestMarker::desc());
    EXPECT_TRUE(TestMarker::desc()->isDerivedFrom(Entity::desc()));
    EXPECT_FALSE(TestMarker::desc()->isDerivedFrom(Curve::desc()));
    TestMarker m;
    // Through the base pointer the cast has to go by the object's own class: it gives the marker
    // back as TestMarker and null as Curve, which is no base of it.
    Entity* e = &m;
    EXPECT_EQ(TestMarker::cast(e), &m);
    EXPECT_EQ(Curve::cast(e), nullptr);
}

// A class registered again with its own definition stays quietly; another
// definition under its name is told and leaves the first class in place.
TEST_F(CustomEntityTest, SecondRegistrationKeepsTheFirstClass)
{
    std::wstring printed;
    // The sink refers to the local text, so it has to be taken off again before this test returns.
    setCommandLineSink([&](const std::wstring& text) { printed += text; });
    RxClass* first = TestMarker::desc();
    TestMarker::rxInit();
    EXPECT_EQ(printed, L"");
    // The class name is the same but the DXF name and application differ. The call returns the
    // class already there, so a caller can't tell the conflict from the result; the printed line
    // reports it.
    EXPECT_EQ(rxInitClass<TestMarker>(L"TestMarker", L"Entity", 29, 6, 1, L"OTHERMARKER", L"OtherApp"), first);
    setCommandLineSink(nullptr);
    EXPECT_NE(printed.find(L"Class mismatch: TestMarker"), std::wstring::npos);
    EXPECT_EQ(TestMarker::desc()->dxfName(), L"TESTMARKER");
}

TEST_F(CustomEntityTest, CloneRestoresEveryField)
{
    const ObjectId other = postMarker({9, 9, 0}, L"other");
    // The values are chosen to show a lossy copy: 0.1 + 0.2 differs from 0.3 in its last bits, the
    // label mixes Chinese, an umlaut, a tab and quotes, and 2147483647 is the largest 32-bit
    // integer.
    auto* m = new TestMarker();
    m->position = {1.5, -2.25, 3};
    m->size = 0.1 + 0.2;
    m->label = L"弱电 Ä\t\"x\"";
    m->link = other;
    m->values = {1, -2, 2147483647};
    m->setColorIndex(3);
    const ObjectId id = post(m);

    ObjectGuard<TestMarker> src(id, OpenMode::forRead);
    // The clone belongs to the caller and to no drawing yet, hence the null object id, while its
    // link still points at the same object as the source's.
    std::unique_ptr<TestMarker> copy(TestMarker::cast(src->clone()));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->objectId().isNull());
    EXPECT_EQ(copy->position.x, 1.5);
    EXPECT_EQ(copy->size, 0.1 + 0.2) << "doubles are copied exactly";
    EXPECT_EQ(copy->label, src->label);
    EXPECT_EQ(copy->link, other);
    EXPECT_EQ(copy->values, src->values);
    EXPECT_EQ(copy->colorIndex(), 3);
    EXPECT_EQ(copy->layerId(), src->layerId());
}

TEST_F(CustomEntityTest, NewerRecordIsKeptAsProxyWithItsDataUntouched)
{
    auto* m = new TestMarker();
    m->label = L"future";
    m->values = {7};
    // Markers captured from here on carry version 3, which this reader answers with makeMeProxy.
    TestMarker::writtenVersion = 3;
    const ProxyData data = ProxyConverter::capture(m);
    // The captured data stands on its own, so the marker, which was never posted, can go before
    // the restore.
    delete m;

    DbObject* restored = ProxyConverter::restore(data, true);
    auto* proxy = ProxyEntity::cast(restored);
    ASSERT_NE(proxy, nullptr) << "a reader answering makeMeProxy leaves a proxy";
    EXPECT_EQ(proxy->originalClassName(), L"TestMarker");
    EXPECT_EQ(proxy->originalDxfName(), L"TESTMARKER");
    EXPECT_EQ(proxy->proxyData().fields, data.fields);
    const ObjectId id = post(proxy);

    // The proxy survives a copy with its data, and comes back as the class
    // once the reader accepts it.
    ObjectGuard<ProxyEntity> p(id, OpenMode::forRead);
    std::unique_ptr<ProxyEntity> copy(ProxyEntity::cast(p->clone()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->proxyData().fields, data.fields);
    p.close();
    // This changes later captures, not the data in hand: that was captured as version 3 and keeps
    // the number, so the second restore ends in a proxy too and the cast gives null.
    TestMarker::writtenVersion = TestMarker::kVersion;
    std::unique_ptr<DbObject> back(ProxyConverter::restore(data, true));
    EXPECT_EQ(TestMarker::cast(back.get()), nullptr) << "version 3 is still refused";
}

TEST_F(CustomEntityTest, UnloadedClassBecomesProxyAndComesBack)
{
    auto* m = new TestMarker();
    m->label = L"kept";
    m->setColorIndex(5);
    const ObjectId id = post(m);

    // The objects have to become proxies while the class is still registered; once it is deleted,
    // desc() is null and there is no class left to convert by.
    EXPECT_EQ(ProxyConverter::toProxies(TestMarker::desc()), 1);
    ASSERT_TRUE(deleteRxClass(TestMarker::desc()));
    EXPECT_EQ(TestMarker::desc(), nullptr);
    {
        // The block closes the write guard before fromProxies has to exchange the object under
        // this same id.
        ObjectGuard<ProxyEntity> p(id, OpenMode::forWrite);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->colorIndex(), 5);
        EXPECT_EQ(p->erase(), Status::ok) << "the class allows erasing its proxies";
        // Takes the erasure back, so that the id can be opened as a marker below.
        p->erase(false);
    }
    TestMarker::rxInit();
    EXPECT_EQ(ProxyConverter::fromProxies(), 1);
    ObjectGuard<TestMarker> back(id, OpenMode::forRead);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->label, L"kept");
    EXPECT_EQ(back->colorIndex(), 5);
}

// The proxies are found through the registry of live ones: each is given
// back its class once, however many modules ask after it came back, and a
// proxy outside any drawing is left alone.
TEST_F(CustomEntityTest, EachProxyComesBackOnceAndOnlyLiveProxiesAreVisited)
{
    // Proxies may be alive from elsewhere, so the counts below are compared with this start and
    // not with zero.
    const std::size_t alive = ProxyRegistry::snapshot().size();
    ObjectIdArray ids;
    for (const wchar_t* label : {L"a", L"b", L"c"}) {
        auto* m = new TestMarker();
        m->label = label;
        ids.push_back(post(m));
    }
    EXPECT_EQ(ProxyRegistry::snapshot().size(), alive) << "no proxy yet";
    EXPECT_EQ(ProxyConverter::toProxies(TestMarker::desc()), 3);
    EXPECT_EQ(ProxyRegistry::snapshot().size(), alive + 3);
    ASSERT_TRUE(deleteRxClass(TestMarker::desc()));
    // The loose proxy carries the name of the class that comes back, so being outside a drawing is
    // the one thing that keeps it from being converted.
    ProxyData loose;
    loose.className = L"TestMarker";
    const std::unique_ptr<ProxyEntity> outside(new ProxyEntity(loose));
    EXPECT_EQ(ProxyConverter::fromProxies(), 0) << "the class is still unknown";
    TestMarker::rxInit();
    EXPECT_EQ(ProxyConverter::fromProxies(), 3);
    EXPECT_EQ(ProxyConverter::fromProxies(), 0) << "nothing left for the next module";
    // Of the four proxies above the starting count, three were posted and have been converted,
    // which leaves the loose one.
    EXPECT_EQ(ProxyRegistry::snapshot().size(), alive + 1) << "the proxy outside any drawing stays one";
    const std::vector<std::wstring> labels{L"a", L"b", L"c"};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ObjectGuard<TestMarker> back(ids[i], OpenMode::forRead);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->label, labels[i]);
    }
}

// A proxy is copied within its drawing only when its class allows cloning;
// the other objects of the same copy are cloned all the same.
TEST_F(CustomEntityTest, ProxiesAreCopiedOnlyWhenTheirClassAllowsCloning)
{
    for (const int flags : {ProxyData::kEraseAllowed, ProxyData::kEraseAllowed | ProxyData::kCloningAllowed}) {
        ProxyData data;
        data.className = L"Elsewhere";
        data.dxfName = L"ELSEWHERE";
        data.proxyFlags = flags;
        const ObjectId proxy = post(new ProxyEntity(data));
        const ObjectId marker = post(new TestMarker());
        IdMapping map;
        // The two ids are copied together on purpose. Without kCloningAllowed the status is
        // notApplicable although the marker was cloned, so a caller has to look in the map to
        // learn which objects have copies.
        const Status s = db->deepCloneObjects({proxy, marker}, db->modelSpaceId(), map);
        const bool allowed = (flags & ProxyData::kCloningAllowed) != 0;
        EXPECT_EQ(s, allowed ? Status::ok : Status::notApplicable);
        EXPECT_EQ(map.lookup(proxy).isNull(), !allowed);
        EXPECT_FALSE(map.lookup(marker).isNull());
    }
}
