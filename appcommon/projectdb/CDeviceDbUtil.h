#pragma once

#include "appcommon/projectdb/CDevice.h"

#include <string>
#include <vector>

class CDeviceCableRelation;
class CRDItemDingERelation;
class CRDItemSBCLRelation;
class CSqliteDataReader;
class CSqliteDatabase;
class CSqliteStatement;

// Table Device, the device library, with its catalogs (DeviceCatalog) and
// the dependent rows written with a device: properties, cable relations,
// pricing-norm and equipment-material relations (a device is design item
// kind 1). Every value goes to SQLite bound; a device written with its
// dependent rows is written whole or not at all.
class CDeviceDbUtil {
public:
    CDeviceDbUtil() = default;
    virtual ~CDeviceDbUtil();

    // terminalFilter: 0 every device, 1 terminal devices only, any other
    // value the others. Ordered by last use (latest first) or by name.
    static void GetDevices(bool includeDisabled, bool byLastUse, int terminalFilter, std::vector<CDevice>& devices);
    // The devices of the catalog and of every catalog below it.
    static void GetDevicesOfCatalog(int catalogId, bool includeDisabled, bool byLastUse, int terminalFilter,
                                    std::vector<CDevice>& devices);
    // False, device untouched, without a row; of devices named alike the
    // first in row order.
    static bool GetDeviceById(int deviceId, CDevice& device);
    static bool GetDeviceByName(const std::wstring& name, CDevice& device);

    // The new id, 0 when any row could not be written (nothing is then
    // kept). The relation vectors come back holding the new id.
    static int InsertDevice(CDevice& device, std::vector<CDeviceCableRelation>& cableRelations,
                            std::vector<CRDItemDingERelation>& dingERelations,
                            std::vector<CRDItemSBCLRelation>& sbclRelations);
    // The row with its properties; the new id is GetMaxDeviceId.
    static bool InsertDevice(CDevice& device);
    // Replaces the row and its dependent rows; false, changing nothing, for
    // a device not in the table or when any row could not be written.
    static bool UpdateDevice(CDevice& device, std::vector<CDeviceCableRelation>& cableRelations,
                             std::vector<CRDItemDingERelation>& dingERelations,
                             std::vector<CRDItemSBCLRelation>& sbclRelations);
    static bool UpdateDeviceName(const CDevice& device);
    // Removes the dependent rows of the id also when its row is gone; true
    // when the row went.
    static bool DeleteDevice(int deviceId);
    // Whether another row (not excludeId; excludeId below 1 excludes none)
    // has the name, spec and type; disabled rows count.
    static bool ExistsDevice(int excludeId, const std::wstring& name, const std::wstring& spec, int deviceTypeId);
    static int GetMaxDeviceId();
    static bool IsCatalogUsed(int catalogId);
    static bool UpdateLastUseTime(int deviceId);

    // The rows of a bound query on its open database, each with its
    // properties read on the same connection.
    static void ReadDevices(CSqliteStatement& statement, CSqliteDatabase* pDatabase, std::vector<CDevice>& devices);
    static void ReadDevice(const CSqliteDataReader& reader, CDevice& device);

private:
    static bool ReadFirstDevice(CSqliteStatement& statement, CSqliteDatabase* pDatabase, CDevice& device);
    static void BindDeviceColumns(CSqliteStatement& statement, const CDevice& device);
    // The properties and cable relations written with the device.
    static bool WriteDeviceRows(CSqliteDatabase* pDatabase, int deviceId, const CDevice& device,
                                std::vector<CDeviceCableRelation>& cableRelations);
    static void DeleteDeviceRows(CSqliteDatabase* pDatabase, int deviceId);
};
