/*
 * Moves device properties between table rows and XData on block references, and supplies the
 * starting properties of a device type. The row functions share one column reader and one binder.
 * In XData a version and a count come first, then name, type and value of each property; items are
 * taken by position, so writer and reader must change together. The overloads taking an ObjectId
 * open the block reference and pass it to those taking an object.
 */
#include "appcommon/projectdb/CDevicePropertyUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/CAppXDataUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "common/drawing/CXDataUtil.h"
#include "host/base/ResBuf.h"
#include "host/base/ResBufCursor.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"

#include <cstdint>

namespace {

// Written ahead of the count. The reader takes it to move past it and does not act on its value.
constexpr std::int16_t kPropertyXDataVersion = 1;

void ReadPropertyRow(const CSqliteDataReader& reader, CDeviceProperty& property)
{
    // Columns are looked up by name, so the order in which "Select *" returns them does not
    // matter.
    property.DataType = reader[L"DataType"].ToInteger();
    property.DevicePropertyID = reader[L"DevicePropertyID"].ToLong();
    property.Name = reader[L"Name"].ToString();
    property.PropertyValue = reader[L"PropertyValue"].ToString();
    property.DeviceID = reader[L"DeviceID"].ToLong();
}

// In the order of the placeholders of the insert and update texts.
void BindPropertyColumns(CSqliteStatement& statement, const CDeviceProperty& property)
{
    statement.AddIntParameter(L"@DataType", property.DataType);
    statement.AddTextParameter(L"@Name", property.Name);
    statement.AddTextParameter(L"@PropertyValue", property.PropertyValue);
    statement.AddIntParameter(L"@DeviceID", property.DeviceID);
}

// A missing or mistyped item leaves the field as it is.
CDeviceProperty TakePropertyItems(cad::ResBufCursor& item)
{
    CDeviceProperty property;
    // The writer stores the type as a 16-bit item, so it is read at that width and widened
    // afterwards. When the item is missing, the type stays 0.
    std::int16_t dataType = 0;
    // The three reads share one cursor and must follow the order in which WritePropertiesToXData
    // appends: name, type, value.
    CXDataUtil::GetValueFromResbuf(item, property.Name);
    CXDataUtil::GetValueFromResbuf(item, dataType);
    CXDataUtil::GetValueFromResbuf(item, property.PropertyValue);
    property.DataType = dataType;
    return property;
}

} // namespace

CDevicePropertyUtil::~CDevicePropertyUtil() = default;

void CDevicePropertyUtil::GetPropertiesOfDevice(int deviceId, std::vector<CDeviceProperty>& properties)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    GetPropertiesOfDevice(&database, deviceId, properties);
}

void CDevicePropertyUtil::GetPropertiesOfDevice(CSqliteDatabase* pDatabase, int deviceId,
                                                std::vector<CDeviceProperty>& properties)
{
    properties.clear();
    CSqliteStatement statement(L"Select * From DeviceProperty Where DeviceId = @DeviceId", pDatabase);
    statement.AddIntParameter(L"@DeviceId", deviceId);
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read()) {
        // A fresh record for each row keeps values of the previous row from carrying over.
        CDeviceProperty property;
        ReadPropertyRow(reader, property);
        properties.push_back(property);
    }
}

// The record's own DevicePropertyID is not written. The new row's id is only returned, so a caller
// that goes on using the record must store it there itself.
int CDevicePropertyUtil::InsertProperty(CSqliteDatabase* pDatabase, const CDeviceProperty& property)
{
    CSqliteStatement statement(L"Insert Into DeviceProperty(DataType, Name, PropertyValue, DeviceID) Values "
                               L"(@DataType, @Name, @PropertyValue, @DeviceID)",
                               pDatabase);
    BindPropertyColumns(statement, property);
    return statement.ExecuteInsert();
}

bool CDevicePropertyUtil::UpdateProperty(CSqliteDatabase* pDatabase, const CDeviceProperty& property)
{
    CSqliteStatement statement(L"Update DeviceProperty Set DataType = @DataType, Name = @Name, PropertyValue = "
                               L"@PropertyValue, DeviceID = @DeviceID Where DevicePropertyId = @DevicePropertyId",
                               pDatabase);
    BindPropertyColumns(statement, property);
    // Bound after the four shared columns because its placeholder is the last one in the text.
    statement.AddIntParameter(L"@DevicePropertyId", property.DevicePropertyID);
    // An id without a row changes nothing and gives false.
    return statement.ExecuteNonQuery() > 0;
}

void CDevicePropertyUtil::DeletePropertiesOfDevice(CSqliteDatabase* pDatabase, int deviceId)
{
    CSqliteStatement statement(L"Delete From DeviceProperty Where DeviceID = @DeviceID", pDatabase);
    statement.AddIntParameter(L"@DeviceID", deviceId);
    statement.ExecuteNonQuery();
}

std::wstring CDevicePropertyUtil::GetAppName()
{
    return L"Device_Property_App";
}

void CDevicePropertyUtil::WritePropertiesToXData(cad::DbObject* pObject, const std::vector<CDeviceProperty>& properties)
{
    if (!pObject)
        return;
    const std::wstring appName = GetAppName();
    // XData can be attached only under a registered application name, so this comes before
    // setXData.
    CXDataUtil::RegApp(cad::workingDatabase(), appName.c_str());
    cad::ResBuf list;
    // One property 功率 of type 1 and value "0" gives the chain: application name, 1 (version), 1
    // (count), 功率, 1, "0".
    CXDataUtil::AppendRegAppNameToResbuf(list, appName.c_str());
    CXDataUtil::AppendInteger16ToResbuf(list, kPropertyXDataVersion);
    // The reader relies on this count to know how many triples follow. An empty list still writes
    // the version and a count of 0, so a later read returns true with no properties, not false.
    CXDataUtil::AppendInteger16ToResbuf(list, static_cast<std::int16_t>(properties.size()));
    for (const CDeviceProperty& property : properties) {
        CXDataUtil::AppendToResbuf(list, property.Name.c_str());
        CXDataUtil::AppendInteger16ToResbuf(list, static_cast<std::int16_t>(property.DataType));
        CXDataUtil::AppendToResbuf(list, property.PropertyValue.c_str());
    }
    pObject->setXData(list);
}

void CDevicePropertyUtil::WritePropertiesToXData(cad::ObjectId id, const std::vector<CDeviceProperty>& properties)
{
    // The guard keeps the reference open for write until the other overload, which expects an open
    // object, has finished.
    cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forWrite);
    if (reference)
        WritePropertiesToXData(reference.object(), properties);
}

bool CDevicePropertyUtil::ReadPropertiesFromXData(const cad::DbObject* pObject,
                                                  std::vector<CDeviceProperty>& properties)
{
    if (!pObject)
        return false;
    const cad::ResBuf list = pObject->xData(GetAppName());
    if (list.size() == 0)
        return false;
    // Cleared only once the XData is known to be there, so a false result leaves the caller's
    // earlier list in place.
    properties.clear();
    // Starts at 1 because item 0 is the application name.
    cad::ResBufCursor item(list, 1);
    std::int16_t version = 0;
    std::int32_t count = 0;
    CXDataUtil::GetValueFromResbuf(item, version);
    // A short list gives properties with empty fields, never more than
    // the block has items.
    CAppXDataUtil::ReadShortCount(item, count);
    for (std::int32_t n = 0; n < count; ++n)
        properties.push_back(TakePropertyItems(item));
    return true;
}

bool CDevicePropertyUtil::ReadPropertiesFromXData(cad::ObjectId id, std::vector<CDeviceProperty>& properties)
{
    cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
    // An id that does not open as a block reference and a reference without property XData both
    // give false; the caller cannot tell them apart.
    return reference && ReadPropertiesFromXData(reference.object(), properties);
}

bool CDevicePropertyUtil::ReadPropertyMapFromXData(cad::ObjectId id,
                                                   std::map<std::wstring, CDeviceProperty>& properties)
{
    // Cleared before the read, so here, unlike in the list overloads, a false result leaves the
    // output empty.
    properties.clear();
    std::vector<CDeviceProperty> list;
    if (!ReadPropertiesFromXData(id, list))
        return false;
    for (const CDeviceProperty& property : list)
        properties.emplace(property.Name, property);
    return true;
}

void CDevicePropertyUtil::GetDefaultProperties(int deviceTypeId, std::vector<CDeviceProperty>& properties)
{
    properties.clear();
    // A type not listed starts with no properties. The list was cleared above, so nothing of an
    // earlier call remains.
    switch (deviceTypeId) {
    case 1002:
        properties.emplace_back(L"语音端口数", 1, L"0");
        properties.emplace_back(L"数据端口数", 1, L"0");
        break;
    case 1502:
    case 1503:
        properties.emplace_back(L"功率", 1, L"0");
        break;
    case 5511:
    case 5514:
        properties.emplace_back(L"组合设备", 3, L"文件名*图块名");
        break;
    default:
        break;
    }
}
