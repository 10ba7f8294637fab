/*
 * Checks how extended data is set on an object and read back. A list starts with group 1001 naming
 * a registered application; setXData replaces that application's part alone, and a refused list
 * leaves the old data in place. Each test registers its names, posts a marker and keeps it open
 * for write while it works.
 */
#include "DatabaseFixture.h"

#include "host/database/ObjectGuard.h"
#include "host/database/RegAppTable.h"
#include "host/database/RegAppTableRecord.h"

using namespace cad;

class XDataTest : public DatabaseFixture {
protected:
    void registerApp(const std::wstring& name)
    {
        ObjectGuard<RegAppTable> apps(db->regAppTableId(), OpenMode::forWrite);
        auto* rec = new RegAppTableRecord();
        rec->setName(name);
        ASSERT_EQ(apps->add(rec), Status::ok);
        rec->close();
    }
};

TEST_F(XDataTest, ApplicationsAreKeptApart)
{
    registerApp(L"APP_A");
    registerApp(L"APP_B");
    const ObjectId id = postMarker({0, 0, 0});
    ObjectGuard<TestMarker> m(id, OpenMode::forWrite);
    ASSERT_EQ(m->setXData({{1001, L"APP_A"}, {1000, L"设备"}, {1070, 7}}), Status::ok);
    ASSERT_EQ(m->setXData({{1001, L"APP_B"}, {1040, 2.5}, {1010, Point3d(1, 2, 3)}}), Status::ok);
    // Replacing A keeps B.
    ASSERT_EQ(m->setXData({{1001, L"APP_A"}, {1071, 123456}}), Status::ok);

    // The name is found whatever its case. The 1001 group counts as an entry, so the data itself
    // starts at index 1.
    const ResBuf a = m->xData(L"app_a");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1].code(), 1071);
    EXPECT_EQ(a[1].asInt(), 123456);
    const ResBuf b = m->xData(L"APP_B");
    ASSERT_EQ(b.size(), 3u);
    EXPECT_DOUBLE_EQ(b[1].asReal(), 2.5);
    EXPECT_TRUE(b[2].asPoint().isEqualTo(Point3d(1, 2, 3)));
    // Two entries of APP_A and three of APP_B, each with its 1001 group.
    EXPECT_EQ(m->xData().size(), 5u);

    // An application given alone loses its data.
    ASSERT_EQ(m->setXData({{1001, L"APP_A"}}), Status::ok);
    EXPECT_TRUE(m->xData(L"APP_A").empty());
    EXPECT_EQ(m->xDataApplications(), std::vector<std::wstring>{L"APP_B"});
}

TEST_F(XDataTest, BadListsAreRefusedAndChangeNothing)
{
    registerApp(L"APP_A");
    const ObjectId id = postMarker({0, 0, 0});
    ObjectGuard<TestMarker> m(id, OpenMode::forWrite);
    ASSERT_EQ(m->setXData({{1001, L"APP_A"}, {1000, L"keep"}}), Status::ok);
    // Refused in turn: an unregistered name, a list without a leading 1001, a group code below the
    // extended data range, and an empty list.
    EXPECT_EQ(m->setXData({{1001, L"UNREGISTERED"}, {1000, L"x"}}), Status::regappIdNotFound);
    EXPECT_EQ(m->setXData({{1000, L"no application"}}), Status::invalidResBuf);
    EXPECT_EQ(m->setXData({{1001, L"APP_A"}, {10, Point3d()}}), Status::invalidResBuf);
    EXPECT_EQ(m->setXData(ResBuf()), Status::invalidResBuf);
    ASSERT_EQ(m->xData(L"APP_A").size(), 2u);
    EXPECT_EQ(m->xData(L"APP_A")[1].asText(), L"keep");
}

TEST_F(XDataTest, ClonesCarryExtendedData)
{
    registerApp(L"APP_A");
    const ObjectId id = postMarker({0, 0, 0});
    ObjectGuard<TestMarker> m(id, OpenMode::forWrite);
    ASSERT_EQ(m->setXData({{1001, L"APP_A"}, {1000, L"x"}, {1004, ByteArray{1, 2, 3}}}), Status::ok);
    std::unique_ptr<DbObject> copy(m->clone());
    ASSERT_TRUE(copy);
    // Compares the whole list, the binary group 1004 included.
    EXPECT_EQ(copy->xData(), m->xData());
}
