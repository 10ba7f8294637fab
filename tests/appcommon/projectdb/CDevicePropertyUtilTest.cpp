/*
 * Checks that device properties survive storage in two places: rows of the DeviceProperty table
 * and extended data attached to block references in a drawing. The database tests fill a fresh
 * schema database and read the rows back, either through the configured path or over a connection
 * the caller opened. The drawing tests write a list to an entity and read it back as a vector or
 * as a map by name. Both kinds compare lists through the same one-line text.
 */
#include "appcommon/projectdb/CDevicePropertyUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"

#include "SchemaDatabaseTest.h"

#include "common/drawing/DrawingTestFixture.h"
#include "host/base/DxfCode.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"

namespace {

class CDevicePropertyUtilTest : public SchemaDatabaseTest {};

// Runs against the drawing of DrawingTest instead of a database, since extended data lives on
// entities.
class CDevicePropertyXDataTest : public DrawingTest {
protected:
    cad::ObjectId AddReference() { return add(new cad::BlockReference(cad::Point3d(), db()->modelSpaceId())); }
    static void SetXData(cad::ObjectId id, const cad::ResBuf& list)
    {
        // The guard holds the object open for writing until the end of the function, so the data
        // is in place and the object closed before a test reads it.
        cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forWrite);
        object->setXData(list);
    }
};

// Gives name, type, value and device id of each property in list order. DevicePropertyID is left
// out, so tests that care about it check it separately. The result is UTF-8 so that it compares
// with the narrow literals here.
std::string PropertyText(const std::vector<CDeviceProperty>& properties)
{
    std::wstring text;
    for (const CDeviceProperty& property : properties)
        text += property.Name + L"|" + std::to_wstring(property.DataType) + L"|" + property.PropertyValue + L"|" +
                std::to_wstring(property.DeviceID) + L";";
    return cad::toUtf8(text);
}

} // namespace

TEST_F(CDevicePropertyUtilTest, PropertiesOfADeviceInRowOrder)
{
    // A row of device 8 stands between the two of device 7, so the query must filter by device and
    // still keep row order.
    UseSchemaDatabase("INSERT INTO DeviceProperty (DeviceID, Name, DataType, PropertyValue) VALUES "
                      "(7, '语音端口数', 1, '2'), (8, '功率', 1, '10'), (7, '数据端口数', 1, '4');");
    // The list starts with one blank property; the expected text shows that it is replaced.
    std::vector<CDeviceProperty> properties(1);
    CDevicePropertyUtil::GetPropertiesOfDevice(7, properties);
    EXPECT_EQ(PropertyText(properties), "语音端口数|1|2|7;数据端口数|1|4|7;");
    // The second property of device 7 was the third row inserted, after the one of device 8.
    EXPECT_EQ(properties[1].DevicePropertyID, 3);
    CDevicePropertyUtil::GetPropertiesOfDevice(9, properties);
    EXPECT_TRUE(properties.empty());
}

// Every value is bound: quotes and characters outside GBK arrive whole. A
// failed insert gives 0, never the id of the connection's previous insert.
TEST_F(CDevicePropertyUtilTest, WritesOnTheCallersConnection)
{
    // The trigger refuses rows with an empty name, which gives the test an insert that fails on a
    // working connection.
    UseSchemaDatabase("CREATE TRIGGER RefuseEmptyName BEFORE INSERT ON DeviceProperty WHEN NEW.Name = '' "
                      "BEGIN SELECT RAISE(ABORT, 'no name'); END;");
    CSqliteDatabase db(g_strDatabasePath);
    ASSERT_TRUE(db.Open());
    CDeviceProperty property(L"组合设备", 3, L"it's \"ACS\"*\U0001F600");
    property.DeviceID = 5;
    const int id = CDevicePropertyUtil::InsertProperty(&db, property);
    EXPECT_EQ(id, 1);
    // The insert before this one succeeded with id 1, which SQLite still remembers as the last
    // insert id. Returning that value without checking the statement would give 1 here.
    EXPECT_EQ(CDevicePropertyUtil::InsertProperty(&db, CDeviceProperty(L"", 1, L"0")), 0);

    property.DevicePropertyID = id;
    property.PropertyValue = L"ACS门禁点*ACS门禁点";
    EXPECT_TRUE(CDevicePropertyUtil::UpdateProperty(&db, property));
    // No row has id 99. The statement itself runs without error, so the false result has to come
    // from the number of rows changed.
    property.DevicePropertyID = 99;
    EXPECT_FALSE(CDevicePropertyUtil::UpdateProperty(&db, property));
    std::vector<CDeviceProperty> properties;
    CDevicePropertyUtil::GetPropertiesOfDevice(&db, 5, properties);
    EXPECT_EQ(PropertyText(properties), "组合设备|3|ACS门禁点*ACS门禁点|5;");

    // This property has no device id set, so its row is stored and found under device 0. It also
    // shows below that deleting by device 5 is a separate matter from it.
    CDevicePropertyUtil::InsertProperty(&db, CDeviceProperty(L"it's 😀", 2, L"1.5"));
    CDevicePropertyUtil::GetPropertiesOfDevice(&db, 0, properties);
    EXPECT_EQ(PropertyText(properties), "it's 😀|2|1.5|0;");
    CDevicePropertyUtil::DeletePropertiesOfDevice(&db, 5);
    CDevicePropertyUtil::GetPropertiesOfDevice(&db, 5, properties);
    EXPECT_TRUE(properties.empty());
}

TEST_F(CDevicePropertyUtilTest, DefaultPropertiesByDeviceType)
{
    struct Case {
        int deviceType;
        const char* expected;
    };
    // The neighbours 1501, 1504 and 5512 have no defaults, so the types are matched one by one and
    // not as a range such as 5511 to 5514.
    const Case cases[] = {
        {1002, "语音端口数|1|0|0;数据端口数|1|0|0;"},
        {1502, "功率|1|0|0;"},
        {1503, "功率|1|0|0;"},
        {5511, "组合设备|3|文件名*图块名|0;"},
        {5514, "组合设备|3|文件名*图块名|0;"},
        {1501, ""},
        {1504, ""},
        {5512, ""},
    };
    for (const Case& c : cases) {
        // Two blank entries are there beforehand, so a type without defaults must also empty the
        // list.
        std::vector<CDeviceProperty> properties(2);
        CDevicePropertyUtil::GetDefaultProperties(c.deviceType, properties);
        EXPECT_EQ(PropertyText(properties), c.expected) << c.deviceType;
    }
}

TEST_F(CDevicePropertyXDataTest, PropertiesRoundTripThroughXData)
{
    const cad::ObjectId reference = AddReference();
    std::vector<CDeviceProperty> written{CDeviceProperty(L"功率", 1, L"6"), CDeviceProperty(L"组合设备", 3, L"a*b")};
    // The ids are set to 4 and 9 to show that they are not stored: after reading, both are 0. Only
    // name, type and value make the trip.
    written[0].DevicePropertyID = 4;
    written[0].DeviceID = 9;
    CDevicePropertyUtil::WritePropertiesToXData(reference, written);

    std::vector<CDeviceProperty> read(1);
    ASSERT_TRUE(CDevicePropertyUtil::ReadPropertiesFromXData(reference, read));
    EXPECT_EQ(PropertyText(read), "功率|1|6|0;组合设备|3|a*b|0;");
    EXPECT_EQ(read[0].DevicePropertyID, 0);

    // Only block references take the data.
    const cad::ObjectId line = add(new cad::Line(cad::Point3d(), cad::Point3d(1, 0, 0)));
    // Writing to a line is quietly ignored; the caller learns of it only when the read returns
    // false. A block reference that was never written to reads as false too.
    CDevicePropertyUtil::WritePropertiesToXData(line, written);
    EXPECT_FALSE(CDevicePropertyUtil::ReadPropertiesFromXData(line, read));
    EXPECT_FALSE(CDevicePropertyUtil::ReadPropertiesFromXData(AddReference(), read));
}

// A list claiming three properties but holding one gives three, the last
// two empty; equal names give one map entry, the first.
TEST_F(CDevicePropertyXDataTest, ShortListsAndRepeatedNames)
{
    const cad::ObjectId reference = AddReference();
    CDevicePropertyUtil::WritePropertiesToXData(reference, {});
    // The list is laid out by hand: after the application name come two integers, the second being
    // the property count, then name, type and value for each property. The count says 3 but the
    // data ends after the first property.
    SetXData(reference, cad::ResBuf{cad::TypedValue(cad::dxf::kRegAppName, L"Device_Property_App"),
                                    cad::TypedValue(cad::dxf::kXdInteger16, 1),
                                    cad::TypedValue(cad::dxf::kXdInteger16, 3),
                                    cad::TypedValue(cad::dxf::kXdAsciiString, L"功率"),
                                    cad::TypedValue(cad::dxf::kXdInteger16, 1),
                                    cad::TypedValue(cad::dxf::kXdAsciiString, L"5")});
    std::vector<CDeviceProperty> read;
    ASSERT_TRUE(CDevicePropertyUtil::ReadPropertiesFromXData(reference, read));
    EXPECT_EQ(PropertyText(read), "功率|1|5|0;|0||0;|0||0;");

    // Of the two properties of one name the map keeps the value 6 and drops 8. B stays although
    // its value is empty, which makes two entries.
    CDevicePropertyUtil::WritePropertiesToXData(
        reference, {CDeviceProperty(L"功率", 1, L"6"), CDeviceProperty(L"功率", 1, L"8"), CDeviceProperty(L"B", 3, L"")});
    std::map<std::wstring, CDeviceProperty> map;
    ASSERT_TRUE(CDevicePropertyUtil::ReadPropertyMapFromXData(reference, map));
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[L"功率"].PropertyValue, L"6");
    // The map still holds two entries from the read above; a failed read must empty it.
    EXPECT_FALSE(CDevicePropertyUtil::ReadPropertyMapFromXData(AddReference(), map));
    EXPECT_TRUE(map.empty());
}
