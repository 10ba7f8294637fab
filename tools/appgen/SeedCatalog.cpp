/*
 * Reads the seed rows out of a project database into memory, so that later lookups of devices,
 * templates and linetypes need no query. One call to load opens the database, runs four queries in
 * turn and keeps the path. The device query comes before the property query, because properties
 * are attached to devices already in the list. Configuration values are not cached: each lookup
 * opens the database again under the kept path, so load has to come first.
 */
#include "tools/appgen/SeedCatalog.h"

#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

#include <algorithm>
#include <map>

bool SeedCatalog::load(const std::wstring& path, std::wstring& error)
{
    path_ = path;
    CSqliteDatabase db(path);
    if (!db.Open()) {
        error = L"cannot open the project database " + path;
        return false;
    }
    {
        // The inner join leaves out a device whose DeviceCatalogID matches no catalogue row.
        CSqliteStatement devices(L"Select d.DeviceID, d.Name, d.DeviceTypeID, d.Spec, d.Unit, d.Remark, "
                                 L"d.IsTerminalDevice, c.LayerName, c.SubSystemID From Device As d "
                                 L"Inner Join DeviceCatalog As c On d.DeviceCatalogID = c.DeviceCatalogID "
                                 L"Order By d.DeviceID",
                                 &db);
        CSqliteDataReader& rows = devices.ExecuteReader();
        while (rows.Read()) {
            SeedDevice d;
            d.id = rows[L"DeviceID"].ToInteger();
            d.name = rows[L"Name"].ToString();
            d.typeId = rows[L"DeviceTypeID"].ToInteger();
            d.spec = rows[L"Spec"].ToString();
            d.unit = rows[L"Unit"].ToString();
            d.remark = rows[L"Remark"].ToString();
            // Exactly "Y" counts as terminal; a lower-case "y" or an empty value gives false.
            d.terminal = std::wstring(rows[L"IsTerminalDevice"].ToString()) == L"Y";
            d.layer = rows[L"LayerName"].ToString();
            d.subSystem = rows[L"SubSystemID"].ToInteger();
            devices_.push_back(std::move(d));
        }
    }
    {
        CSqliteStatement properties(L"Select DeviceID, Name, PropertyValue From DeviceProperty", &db);
        CSqliteDataReader& rows = properties.ExecuteReader();
        // Each property row is matched against the whole device list. A row for a device that was
        // not loaded is dropped, and of two rows with the same device and name the one read last
        // stays.
        while (rows.Read())
            for (SeedDevice& d : devices_)
                if (d.id == rows[L"DeviceID"].ToInteger())
                    d.properties[rows[L"Name"].ToString()] = rows[L"PropertyValue"].ToString();
    }
    {
        CSqliteStatement templates(L"Select DrawingTemplateID, FileName, Name From DrawingTemplate "
                                   L"Order By DrawingTemplateID",
                                   &db);
        CSqliteDataReader& rows = templates.ExecuteReader();
        while (rows.Read())
            templates_.push_back({rows[L"DrawingTemplateID"].ToInteger(), rows[L"FileName"].ToString(),
                                  rows[L"Name"].ToString()});
    }
    {
        CSqliteStatement linetypes(L"Select Distinct LineType From Pipe Where LineType <> '' Order By LineType", &db);
        CSqliteDataReader& rows = linetypes.ExecuteReader();
        while (rows.Read())
            pipeLinetypes_.push_back(rows[L"LineType"].ToString());
    }
    db.Close();
    // Just the devices are required; empty template or linetype lists still count as success.
    if (devices_.empty()) {
        error = L"the project database holds no device: " + path;
        return false;
    }
    return true;
}

// Returns an empty string when the database does not open, which a caller cannot tell from an
// empty stored value.
std::wstring SeedCatalog::configValue(const std::wstring& key) const
{
    CSqliteDatabase db(path_);
    if (!db.Open())
        return {};
    CSqliteStatement value(L"Select [Value] From Config Where [Key] = @Key", &db);
    value.AddTextParameter(L"@Key", key);
    return value.ExecuteScalarString();
}

// The pointer refers into devices_, so it lasts as long as the catalog and must not be kept across
// another load, which appends to that vector.
const SeedDevice* SeedCatalog::device(int id) const
{
    const auto it = std::find_if(devices_.begin(), devices_.end(), [id](const SeedDevice& d) { return d.id == id; });
    return it == devices_.end() ? nullptr : &*it;
}
