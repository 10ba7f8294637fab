#include "main/sysdwg/CGcslUtil.h"

#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/tables/TakeOffTestSupport.h"

#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceIdentity.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "host/database/entities/Circle.h"

#include <gtest/gtest.h>

namespace {

class CGcslUtilTest : public TakeOffTest {
protected:
    void SetUp() override
    {
        TakeOffTest::SetUp();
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
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (cad::ObjectGuard<cad::Circle> c(id, cad::OpenMode::forRead); c && c->radius() != 50.0)
                found.emplace_back(c->center(), c->radius(), c->colorIndex());
        return found;
    }
    cad::ObjectId box() { return add(new cad::Circle({1000, 500, 0}, cad::Vector3d::kZAxis, 50.0)); }
};

TEST_F(CGcslUtilTest, TheQuantityComesFromTheFirstCatalogueRowOfTheName)
{
    CDevice device;
    device.Name = L"交换机";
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
    CGcslUtil::AddDeviceGcsl(device, cad::ObjectId());
    EXPECT_EQ(circles().size(), 1u);
}

} // namespace
