// A module class on a host parent that files only its own fields: the
// parent's data live in the parent's drawing-file groups, and come back
// with the object when a proxy of it is restored; the object then joins
// its drawing whole, as an added object does.
#include "DatabaseFixture.h"

#include "host/database/ObjectGuard.h"
#include "host/database/ProxyConverter.h"
#include "host/database/ProxyEntity.h"
#include "host/database/entities/TwoLineAngularDimension.h"
#include "host/filer/DwgFiler.h"
#include "host/platform/Path.h"

#include <filesystem>

#include <unistd.h>

using namespace cad;

namespace {

class TestAngleMark : public TwoLineAngularDimension {
    CAD_RX_DECLARE_MEMBERS(TestAngleMark)
public:
    Point3d mark;
    // What the object saw when it joined its drawing.
    ObjectId joinedAs;
    Point3d markOnJoining;
    Point3d line1EndOnJoining;

    static void rxInit()
    {
        rxInitClass<TestAngleMark>(L"TestAngleMark", L"TwoLineAngularDimension", 29, 6, 1, L"TESTANGLEMARK",
                                   L"HostTestApp");
    }

    Status dwgOutFields(DwgFiler* f) const override
    {
        if (const Status s = Entity::dwgOutFields(f); s != Status::ok)
            return s;
        f->writePoint3d(mark);
        return f->filerStatus();
    }
    Status dwgInFields(DwgFiler* f) override
    {
        if (const Status s = Entity::dwgInFields(f); s != Status::ok)
            return s;
        f->readPoint3d(&mark);
        return f->filerStatus();
    }
    Status subObjectToDatabase(Database* database) override
    {
        joinedAs = objectId();
        markOnJoining = mark;
        line1EndOnJoining = xLine1End();
        return TwoLineAngularDimension::subObjectToDatabase(database);
    }
};

CAD_RX_DEFINE_MEMBERS(TestAngleMark)

} // namespace

class ProxyParentDataTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        TestAngleMark::rxInit();
        RxClass::buildClassHierarchy();
    }
    void TearDown() override
    {
        if (TestAngleMark::desc())
            deleteRxClass(TestAngleMark::desc());
        DatabaseFixture::TearDown();
    }

    ObjectId postMark()
    {
        auto* m = new TestAngleMark();
        m->mark = {1, 2, 3};
        m->setXLine1End({7, 0, 0});
        m->setArcPoint({4, 4, 0});
        return post(m);
    }
    static void expectWhole(Database* database, ObjectId id)
    {
        ObjectGuard<TestAngleMark> back(database->idOf(id.handle()), OpenMode::forRead);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->mark, Point3d(1, 2, 3));
        EXPECT_EQ(back->xLine1End(), Point3d(7, 0, 0));
        EXPECT_TRUE(back->arcPoint().isEqualTo({4, 4, 0}));
        // It joined under its own id with its fields and its parent's data read.
        EXPECT_EQ(back->joinedAs, back->objectId());
        EXPECT_EQ(back->markOnJoining, Point3d(1, 2, 3));
        EXPECT_EQ(back->line1EndOnJoining, Point3d(7, 0, 0));
    }
};

TEST_F(ProxyParentDataTest, UnloadedClassComesBackWithItsParentsData)
{
    const ObjectId id = postMark();
    EXPECT_EQ(ProxyConverter::toProxies(TestAngleMark::desc()), 1);
    ASSERT_TRUE(deleteRxClass(TestAngleMark::desc()));
    TestAngleMark::rxInit();
    RxClass::buildClassHierarchy();
    EXPECT_EQ(ProxyConverter::fromProxies(), 1);
    expectWhole(db.get(), id);
}

// A drawing opened before the module that defines the class loads.
TEST_F(ProxyParentDataTest, DrawingReadBeforeTheClassLoads)
{
    const ObjectId id = postMark();
    const auto folder = std::filesystem::temp_directory_path() / ("proxy_parent_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::wstring path = fromFsPath(folder / "marks.dxf");
    ASSERT_EQ(db->saveAs(path), Status::ok);
    ASSERT_TRUE(deleteRxClass(TestAngleMark::desc()));

    Database reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(path), Status::ok) << reopened.fileErrorMessage();
    EXPECT_TRUE(ObjectGuard<ProxyEntity>(reopened.idOf(id.handle()), OpenMode::forRead));
    TestAngleMark::rxInit();
    RxClass::buildClassHierarchy();
    EXPECT_GE(ProxyConverter::fromProxies(), 1);
    expectWhole(&reopened, id);
    std::filesystem::remove_all(folder);
}
