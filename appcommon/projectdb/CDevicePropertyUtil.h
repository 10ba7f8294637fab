#pragma once

#include "appcommon/projectdb/CDeviceProperty.h"
#include "host/base/ObjectId.h"

#include <map>
#include <string>
#include <vector>

class CSqliteDatabase;
namespace cad {
class DbObject;
}

// Table DeviceProperty, the named properties of a library device, and the
// same properties as XData "Device_Property_App" on the block references
// placed as devices (name, data type and value of each; no ids).
class CDevicePropertyUtil {
public:
    CDevicePropertyUtil() = default;
    virtual ~CDevicePropertyUtil();

    // In the table's row order, on a connection of its own or on the
    // caller's open one (a list reading the properties of each of its rows).
    static void GetPropertiesOfDevice(int deviceId, std::vector<CDeviceProperty>& properties);
    static void GetPropertiesOfDevice(CSqliteDatabase* pDatabase, int deviceId,
                                      std::vector<CDeviceProperty>& properties);

    // These run on the caller's open connection inside its transaction.
    // The new id; 0 when the insert failed.
    static int InsertProperty(CSqliteDatabase* pDatabase, const CDeviceProperty& property);
    static bool UpdateProperty(CSqliteDatabase* pDatabase, const CDeviceProperty& property);
    static void DeletePropertiesOfDevice(CSqliteDatabase* pDatabase, int deviceId);

    static std::wstring GetAppName();
    // Replaces the object's property XData; the object is open for write.
    static void WritePropertiesToXData(cad::DbObject* pObject, const std::vector<CDeviceProperty>& properties);
    // Only block references are written; anything else is left alone.
    static void WritePropertiesToXData(cad::ObjectId id, const std::vector<CDeviceProperty>& properties);
    // False when the object has no property XData. A short list gives
    // properties with empty fields rather than an error.
    static bool ReadPropertiesFromXData(const cad::DbObject* pObject, std::vector<CDeviceProperty>& properties);
    static bool ReadPropertiesFromXData(cad::ObjectId id, std::vector<CDeviceProperty>& properties);
    // Keyed by name; of two equal names the first stays.
    static bool ReadPropertyMapFromXData(cad::ObjectId id, std::map<std::wstring, CDeviceProperty>& properties);

    // The properties a new device of the type starts with (ids 0).
    static void GetDefaultProperties(int deviceTypeId, std::vector<CDeviceProperty>& properties);
};
