/*
 * Checks how a drawn entity gets a quantity item from the device catalogue, the identity of its
 * source device and a marker circle. The tests cover two ways in: an entity already in the
 * drawing, and one still in a pen, which takes its item from a catalogue run. The catalogue is a
 * small project database set up for each test, and some tests change it midway to tell a fresh
 * lookup from a remembered one.
 */
#include "main/sysdwg/CGcslUtil.h"

#include "main/sysdwg/CGcslCatalogRun.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/tables/TakeOffTestSupport.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceIdentity.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "host/database/entities/Circle.h"
#include "host/platform/Path.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

class CGcslUtilTest : public TakeOffTest {
protected:
    void SetUp() override
    {
        TakeOffTest::SetUp();
        // Two rows share the name 交换机 and differ in Spec and MaterialName, so the result shows
        // which one was taken: row 1 has 24口, row 2 has 8口.
        UseProjectDatabase("INSERT INTO DeviceCatalog(DeviceCatalogID, Number, Name, SubSystemID) VALUES "
                           "(1, '14', 'AFC', 14);"
                           "INSERT INTO Device(DeviceID, Name, DeviceCatalogID, Spec, Unit, Remark, DeviceTypeID, "
                           "MaterialName) VALUES "
                           "(1, '交换机', 1, '24口', '台', '', 6501, '工业以太网交换机'),"
                           "(2, '交换机', 1, '8口', '台', '', 6501, '小交换机');");
    }
    // The circles of model space: centre and radius and colour.
    std::vector<std::tuple<cad::Point3d, double, int>> circles() const
    {
        std::vector<std::tuple<cad::Point3d, double, int>> found;
        // Radius 50 is that of the test's own box(), so it is left out and the markers remain. The
        // guard is empty for entities that are no circle.
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (cad::ObjectGuard<cad::Circle> c(id, cad::OpenMode::forRead); c && c->radius() != 50.0)
                found.emplace_back(c->center(), c->radius(), c->colorIndex());
        return found;
    }
    cad::ObjectId box() { return add(new cad::Circle({1000, 500, 0}, cad::Vector3d::kZAxis, 50.0)); }
    static void ChangeCatalogue(const char* sql)
    {
        // Writes through a connection of its own, so a run that remembers items is not told of the
        // change.
        sqlite3* pDb = nullptr;
        ASSERT_EQ(sqlite3_open(cad::fsPath(g_strDatabasePath).c_str(), &pDb), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(pDb, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(pDb);
    }
    // Gives nullopt for a missing row, which keeps it apart from a row with an empty name.
    static std::optional<std::wstring> CatalogueName(const wchar_t* deviceName)
    {
        CGcslItem item;
        return CGcslUtil::GetCatalogGcslItem(deviceName, item) ? std::optional(item.m_strName) : std::nullopt;
    }
};

TEST_F(CGcslUtilTest, TheQuantityComesFromTheFirstCatalogueRowOfTheName)
{
    CDevice device;
    device.Name = L"交换机";
    // Differs from the catalogue on purpose: were the device's own name used, the item would carry
    // this one.
    device.MaterialName = L"改过的名字";
    device.identity = CDeviceIdentity(L"2F", 1);
    const cad::ObjectId drawn = box();
    CGcslUtil::AddDeviceGcsl(device, drawn);
    std::vector<CGcslItem> items;
    ASSERT_TRUE(CGcslXDataUtil::GetGcslItems(drawn, items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_strName, L"工业以太网交换机");
    EXPECT_EQ(items[0].m_strSpec, L"24口");
    EXPECT_EQ(items[0].m_dQuantity, 1.0);
    EXPECT_EQ(items[0].m_strMaterialType, L"设备");
    EXPECT_FALSE(items[0].m_strSubSystemName.empty());
    std::vector<CDeviceIdentity> sources;
    ASSERT_TRUE(CSystemDrawingUtil::GetSourceIdentities(drawn, sources));
    EXPECT_EQ(sources, (std::vector<CDeviceIdentity>{device.identity}));
    EXPECT_EQ(circles(), (std::vector<std::tuple<cad::Point3d, double, int>>{{{1000, 500, 0}, 200.0, 1}}));
}

TEST_F(CGcslUtilTest, AnUnknownDeviceIsNamedAndStillMarkedButNothingIsDrawnForNoEntity)
{
    CDevice device;
    device.Name = L"未知设备";
    const cad::ObjectId drawn = box();
    CGcslUtil::AddDeviceGcsl(device, drawn);
    EXPECT_TRUE(printed(L"设备[未知设备]()没有定义，无法添加工程量"));
    std::vector<CGcslItem> items;
    EXPECT_FALSE(CGcslXDataUtil::GetGcslItems(drawn, items));
    EXPECT_EQ(circles().size(), 1u);
    // With a null id there is no place for a marker, so the count stays at 1.
    CGcslUtil::AddDeviceGcsl(device, cad::ObjectId());
    EXPECT_EQ(circles().size(), 1u);
}

// A run asks the catalogue once per name, found or not: a change of the
// catalogue shows in a new run, and at once in a lookup of the catalogue.
TEST_F(CGcslUtilTest, ARunAsksTheCatalogueOncePerName)
{
    CGcslCatalogRun run;
    const auto inRun = [&run](const wchar_t* deviceName) {
        const std::optional<CGcslItem>& item = run.Find(deviceName);
        return item ? std::optional(item->m_strName) : std::nullopt;
    };
    // Both names must be asked before the change: the run then remembers the hit and also the
    // miss.
    EXPECT_EQ(inRun(L"交换机"), L"工业以太网交换机");
    EXPECT_EQ(inRun(L"网关"), std::nullopt);
    ChangeCatalogue("UPDATE Device SET MaterialName = '新名字' WHERE DeviceID = 1;"
                    "INSERT INTO Device(DeviceID, Name, DeviceCatalogID, MaterialName) VALUES (3, '网关', 1, '网关');");
    EXPECT_EQ(inRun(L"交换机"), L"工业以太网交换机");
    EXPECT_EQ(inRun(L"网关"), std::nullopt);
    EXPECT_EQ(CatalogueName(L"交换机"), L"新名字");
    EXPECT_EQ(CatalogueName(L"网关"), L"网关");
    CGcslCatalogRun next;
    // Fatal, as the next line dereferences the result.
    ASSERT_TRUE(next.Find(L"网关"));
    EXPECT_EQ(next.Find(L"网关")->m_strName, L"网关");
}

// A layout's entity, not yet posted, takes the item its command's run holds
// and its source; the marker circle goes into the pen after it.
TEST_F(CGcslUtilTest, AnEntityOfAPenTakesTheRunsItemAndItsMarkerFollowsItInThePen)
{
    CGcslCatalogRun run;
    // Loads the item into the run while the catalogue still has the old name; a first lookup after
    // the change would give 新名字.
    ASSERT_TRUE(run.Find(L"交换机"));
    ChangeCatalogue("UPDATE Device SET MaterialName = '新名字' WHERE DeviceID = 1;");
    CDevice device;
    device.Name = L"交换机";
    device.identity = CDeviceIdentity(L"2F", 1);
    CRecordingPen pen;
    auto* drawn = new cad::Circle({1000, 500, 0}, cad::Vector3d::kZAxis, 50.0);
    // The pen keeps this very pointer, so drawn stays usable below and comes back as circles[0].
    pen.Add(drawn);
    CGcslUtil::AddDeviceGcsl(device, drawn, pen, run);
    std::vector<CGcslItem> items;
    ASSERT_TRUE(CGcslXDataUtil::GetGcslItems(drawn, items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_strName, L"工业以太网交换机") << "the run's item, not the changed catalogue's";
    std::vector<CDeviceIdentity> sources;
    // Read from the entity itself, as it is not yet posted and has no object id to look it up by.
    ASSERT_TRUE(CSystemDrawingUtil::GetSourceIdentityXData(drawn, sources));
    EXPECT_EQ(sources, (std::vector<CDeviceIdentity>{device.identity}));
    const std::vector<const cad::Circle*> circles = pen.OfType<cad::Circle>();
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0], drawn);
    EXPECT_TRUE(circles[1]->center().isEqualTo({1000, 500, 0}));
    EXPECT_EQ(circles[1]->radius(), 200.0);
    EXPECT_EQ(circles[1]->colorIndex(), 1);

    CDevice unknown;
    unknown.Name = L"未知设备";
    CGcslUtil::AddDeviceGcsl(unknown, nullptr, pen, run);
    EXPECT_TRUE(printed(L"设备[未知设备]()没有定义，无法添加工程量"));
    // The two strokes are the entity and its marker from above; the unknown device adds none.
    EXPECT_EQ(pen.Strokes().size(), 2u) << "no entity, no marker";
}

} // namespace
