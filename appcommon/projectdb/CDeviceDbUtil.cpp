/*
 * Keeps the device library: lists and finds devices, and writes them with the rows that depend on
 * them. Each read joins Device to DeviceCatalog, goes through ReadDevice and then fetches the
 * properties on the same connection. Insert and update put their row work into a lambda and hand
 * it to CDesignItemWriter together with the two kinds of item relations, so all of it succeeds or
 * fails as one. Inside the lambda the device row comes first, because the dependent rows need its
 * id and must not be touched when it is missing.
 */
#include "appcommon/projectdb/CDeviceDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CDeviceCableRelation.h"
#include "appcommon/projectdb/CDeviceCableRelationDBUtil.h"
#include "appcommon/projectdb/CDesignItemWriter.h"
#include "appcommon/projectdb/CDevicePropertyUtil.h"
#include "appcommon/projectdb/CRDItemDingERelation.h"
#include "appcommon/projectdb/CRDItemRelationWriter.h"
#include "appcommon/projectdb/CRDItemSBCLRelation.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

#include <cmath>

namespace {

// Update and delete pass this same kind along with the device id; if they differed, they would
// address different sets of item relations.
constexpr int kDeviceItemType = 1;

// Ends in a comma: a query puts its middle columns, also ending in a comma, between this and
// kDeviceListJoin. The aliases DeviceName and DeviceCatalog are the names ReadDevice asks for,
// needed because both tables have a Name column.
const wchar_t* const kDeviceListColumns =
    L"Select dev.[DeviceID], dev.[Name] As DeviceName, dev.[DeviceCatalogID], dev.[Elevation], c.[Name] As "
    L"DeviceCatalog, dev.Spec, dev.Unit, dev.Remark, ";
// Starts with the last columns and ends in "Where ", so the caller must add a condition or strip
// the word. The inner join leaves out a device whose catalog row does not exist.
const wchar_t* const kDeviceListJoin =
    L"dev.Formula, dev.MaterialName, dev.IsTerminalDevice, dev.Enabled From (Device As dev Inner Join DeviceCatalog "
    L"As c On dev.[DeviceCatalogID] = c.[DeviceCatalogID]) Where ";
// A complete select that lacks only its condition. It must return every column ReadDevice reads,
// so a new field there has to be added here and in both list queries.
const wchar_t* const kDeviceRowSelect =
    L"Select dev.DeviceID, dev.Name As DeviceName, dev.DeviceCatalogID, c.Name as DeviceCatalog, dev.[Elevation], "
    L"dev.Spec, dev.Unit, dev.Remark, dev.Formula, dev.DeviceTypeID, c.SubSystemID, dev.NumberPrefix as NumberPrefix, "
    L"dev.MaterialName, dev.IsTerminalDevice, dev.Enabled From ([Device] As dev Inner Join DeviceCatalog As c On "
    L"dev.DeviceCatalogID = c.DeviceCatalogID) Where ";

std::wstring DeviceListOrder(bool byLastUse)
{
    // Descending order puts devices that have no use time last, since SQLite treats NULL as
    // smaller than any other value.
    return byLastUse ? L" Order By dev.LastUseTime Desc" : L" Order By dev.Name Asc";
}

// Elevations keep two decimals, rounded as the decimal value reads (2.345
// gives 2.35 although its binary value lies just below).
double RoundElevation(double elevation)
{
    const double hundredths = elevation * 100.0;
    // 2.345 becomes about 234.5 hundredths, the nudge lifts it to about 234.5000001, and rounding
    // gives 235, so 2.35. copysign pushes negative values away from zero too, so -2.345 gives
    // -2.35. A value clearly below the half, such as 2.344, still gives 2.34.
    return std::round(hundredths + std::copysign(1e-7, hundredths)) / 100.0;
}

// Text ends with "Where" and blanks when no condition followed.
void DropDanglingWhere(std::wstring& sql)
{
    // Trailing blanks go first, or "Where " would not match the comparison below. For text of
    // blanks only, find_last_not_of returns npos, npos + 1 wraps to 0 and everything is erased.
    sql.erase(sql.find_last_not_of(L' ') + 1);
    const std::wstring where = L"Where";
    if (sql.size() >= where.size() && sql.compare(sql.size() - where.size(), where.size(), where) == 0)
        sql.erase(sql.size() - where.size());
}

} // namespace

CDeviceDbUtil::~CDeviceDbUtil() = default;

void CDeviceDbUtil::ReadDevice(const CSqliteDataReader& reader, CDevice& device)
{
    // Fills only what the library stores. Of the number just the prefix is set, and identity,
    // links and loops stay as they were, so reading into a device already in use keeps them.
    device.DeviceID = reader[L"DeviceID"].ToLong();
    device.Name = reader[L"DeviceName"].ToString();
    device.DeviceCatalogID = reader[L"DeviceCatalogID"].ToLong();
    device.DeviceCatalog = reader[L"DeviceCatalog"].ToString();
    device.Elevation = reader[L"Elevation"].ToDouble();
    device.Spec = reader[L"Spec"].ToString();
    device.Unit = reader[L"Unit"].ToString();
    device.Remark = reader[L"Remark"].ToString();
    device.DeviceTypeID = reader[L"DeviceTypeID"].ToInteger();
    device.SubSystemID = reader[L"SubSystemID"].ToLong();
    device.number.prefix = reader[L"NumberPrefix"].ToString();
    device.Formula = reader[L"Formula"].ToString();
    device.MaterialName = reader[L"MaterialName"].ToString();
    device.IsTerminalDevice = reader[L"IsTerminalDevice"].ToBool();
    device.Enabled = reader[L"Enabled"].ToBool();
}

void CDeviceDbUtil::ReadDevices(CSqliteStatement& statement, CSqliteDatabase* pDatabase, std::vector<CDevice>& devices)
{
    devices.clear();
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read()) {
        CDevice device;
        ReadDevice(reader, device);
        // Runs while the outer reader is still on its row, so the connection has two queries in
        // progress. It also means one extra query for each device listed.
        CDevicePropertyUtil::GetPropertiesOfDevice(pDatabase, device.DeviceID, device.properties);
        devices.push_back(std::move(device));
    }
}

bool CDeviceDbUtil::ReadFirstDevice(CSqliteStatement& statement, CSqliteDatabase* pDatabase, CDevice& device)
{
    CSqliteDataReader& reader = statement.ExecuteReader();
    // Leaves before anything is assigned, which keeps the caller's device unchanged when there is
    // no match. Rows after the first are not read.
    if (!reader.Read())
        return false;
    ReadDevice(reader, device);
    CDevicePropertyUtil::GetPropertiesOfDevice(pDatabase, device.DeviceID, device.properties);
    return true;
}

void CDeviceDbUtil::GetDevices(bool includeDisabled, bool byLastUse, int terminalFilter, std::vector<CDevice>& devices)
{
    devices.clear();
    std::wstring sql = std::wstring(kDeviceListColumns) + L"dev.NumberPrefix, dev.DeviceTypeID, c.SubSystemID, " +
                       kDeviceListJoin;
    if (!includeDisabled)
        sql += L" dev.[Enabled] = 'Y'";
    if (terminalFilter != 0) {
        // "And" is needed only when the enabled condition came before; with disabled devices
        // included, the terminal condition directly follows "Where".
        if (!includeDisabled)
            sql += L" And ";
        sql += terminalFilter == 1 ? L" dev.[IsTerminalDevice] = 'Y'" : L" dev.[IsTerminalDevice] <> 'Y'";
    }
    // With disabled devices included and filter 0, no condition was added and the text still ends
    // in "Where"; it must go before "Order By" is appended.
    DropDanglingWhere(sql);
    sql += DeviceListOrder(byLastUse);

    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(sql, &database);
    ReadDevices(statement, &database, devices);
}

void CDeviceDbUtil::GetDevicesOfCatalog(int catalogId, bool includeDisabled, bool byLastUse, int terminalFilter,
                                        std::vector<CDevice>& devices)
{
    // Cleared before the early return below, so an unknown catalog yields an empty list and not
    // the caller's old entries.
    devices.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    std::wstring number;
    {
        CSqliteStatement numberQuery(L"Select [Number] From DeviceCatalog Where DeviceCatalogID = @DeviceCatalogID",
                                     &database);
        numberQuery.AddIntParameter(L"@DeviceCatalogID", catalogId);
        number = numberQuery.ExecuteScalarString();
    }
    // Without a number there is no prefix to search by, so the list stays empty.
    if (number.empty())
        return;

    // The subquery picks catalogs by number prefix: a catalog numbered 001 also brings in 001002
    // below it. In the SQL the escape is a single backslash, and it has to agree with the one
    // GetNumberPrefixPattern puts into the pattern.
    std::wstring sql = std::wstring(kDeviceListColumns) +
                       L"dev.DeviceTypeID, c.SubSystemID, dev.NumberPrefix as NumberPrefix, " + kDeviceListJoin +
                       L"dev.DeviceCatalogId In (Select DeviceCatalogId From [DeviceCatalog] Where [Number] Like "
                       L"@Number Escape '\\')";
    // A condition always precedes this one, so "And" can be added without a check, unlike in
    // GetDevices.
    if (!includeDisabled)
        sql += L" And dev.[Enabled] = 'Y'";
    if (terminalFilter != 0)
        sql += terminalFilter == 1 ? L" And dev.[IsTerminalDevice] = 'Y'" : L" And dev.[IsTerminalDevice] = 'N'";
    sql += DeviceListOrder(byLastUse);

    CSqliteStatement statement(sql, &database);
    statement.AddTextParameter(L"@Number", CCatalogDbUtil::GetNumberPrefixPattern(number));
    ReadDevices(statement, &database, devices);
}

bool CDeviceDbUtil::GetDeviceById(int deviceId, CDevice& device)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(std::wstring(kDeviceRowSelect) + L"dev.[DeviceID] = @DeviceID", &database);
    statement.AddIntParameter(L"@DeviceID", deviceId);
    return ReadFirstDevice(statement, &database, device);
}

bool CDeviceDbUtil::GetDeviceByName(const std::wstring& name, CDevice& device)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Names need not be unique, as ExistsDevice also compares spec and type; only the first row
    // found is returned.
    CSqliteStatement statement(std::wstring(kDeviceRowSelect) + L"dev.[Name] = @Name", &database);
    statement.AddTextParameter(L"@Name", name);
    return ReadFirstDevice(statement, &database, device);
}

void CDeviceDbUtil::BindDeviceColumns(CSqliteStatement& statement, const CDevice& device)
{
    // Shared by the insert and the update, so both statements must use exactly these parameter
    // names. The device id is left out because only the update has it.
    statement.AddTextParameter(L"@Name", device.Name);
    statement.AddIntParameter(L"@DeviceCatalogID", device.DeviceCatalogID);
    // Rounding affects the stored value only; the caller's device keeps its own elevation until it
    // is read again.
    statement.AddDoubleParameter(L"@Elevation", RoundElevation(device.Elevation));
    statement.AddTextParameter(L"@Spec", device.Spec);
    statement.AddTextParameter(L"@Unit", device.Unit);
    statement.AddTextParameter(L"@Remark", device.Remark);
    statement.AddIntParameter(L"@DeviceTypeID", device.DeviceTypeID);
    statement.AddTextParameter(L"@NumberPrefix", device.number.prefix);
    statement.AddTextParameter(L"@Formula", device.Formula);
    statement.AddTextParameter(L"@MaterialName", device.MaterialName);
    statement.AddBoolParameter(L"@IsTerminalDevice", device.IsTerminalDevice);
    statement.AddBoolParameter(L"@Enabled", device.Enabled);
}

bool CDeviceDbUtil::WriteDeviceRows(CSqliteDatabase* pDatabase, int deviceId, const CDevice& device,
                                    std::vector<CDeviceCableRelation>& cableRelations)
{
    bool allWritten = true;
    // Copied by value, so the id is set on the copy and the properties of the const device stay as
    // they are.
    for (CDeviceProperty property : device.properties) {
        property.DeviceID = deviceId;
        // The insert stands left of && so that it runs even after an earlier failure; swapped, the
        // first failure would skip the remaining rows. One failure is enough to make the final
        // result false.
        allWritten = CDevicePropertyUtil::InsertProperty(pDatabase, property) > 0 && allWritten;
    }
    for (CDeviceCableRelation& relation : cableRelations) {
        // This is a reference, so the caller's relation takes on the device id, even if its insert
        // then fails.
        relation.DeviceID = deviceId;
        allWritten = relation.Insert(pDatabase) > 0 && allWritten;
    }
    return allWritten;
}

void CDeviceDbUtil::DeleteDeviceRows(CSqliteDatabase* pDatabase, int deviceId)
{
    // The results are ignored because a device without properties or cable relations is normal.
    CDevicePropertyUtil::DeletePropertiesOfDevice(pDatabase, deviceId);
    CDeviceCableRelationDBUtil::DeleteRelationsOfDevice(deviceId, pDatabase);
}

int CDeviceDbUtil::InsertDevice(CDevice& device, std::vector<CDeviceCableRelation>& cableRelations,
                                std::vector<CRDItemDingERelation>& dingERelations,
                                std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    // The lambda returns the new device id, or 0 for failure. It holds its captures by reference,
    // so it may be used only while this call runs.
    const auto insertRows = [&device, &cableRelations](CSqliteDatabase* pDatabase) {
        CSqliteStatement statement(
            L"Insert Into Device ([Name], [DeviceCatalogID], [Elevation],[Spec], Unit, Remark, DeviceTypeID, "
            L"[NumberPrefix], [Formula], [MaterialName], [LastUseTime], [IsTerminalDevice], [Enabled]) Values "
            L"(@Name, @DeviceCatalogID, @Elevation, @Spec, @Unit, @Remark, @DeviceTypeID, @NumberPrefix, @Formula, "
            L"@MaterialName, datetime('now', 'localtime'), @IsTerminalDevice, @Enabled)",
            pDatabase);
        BindDeviceColumns(statement, device);
        const int deviceId = statement.ExecuteInsert();
        // && binds tighter than ?:, so the id is returned only if the device row and all dependent
        // rows were written. With no id, && stops before any dependent row is attempted.
        return deviceId > 0 && WriteDeviceRows(pDatabase, deviceId, device, cableRelations) ? deviceId : 0;
    };
    return CDesignItemWriter::Insert(insertRows, dingERelations, sbclRelations);
}

bool CDeviceDbUtil::InsertDevice(CDevice& device)
{
    // Empty lists reuse the full insert, so this form gets the same all-or-nothing write. The id
    // is reduced to a yes or no.
    std::vector<CDeviceCableRelation> noCableRelations;
    std::vector<CRDItemDingERelation> noDingERelations;
    std::vector<CRDItemSBCLRelation> noSbclRelations;
    return InsertDevice(device, noCableRelations, noDingERelations, noSbclRelations) > 0;
}

// Nothing but the row is written when the row did not change.
bool CDeviceDbUtil::UpdateDevice(CDevice& device, std::vector<CDeviceCableRelation>& cableRelations,
                                 std::vector<CRDItemDingERelation>& dingERelations,
                                 std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    const auto updateRows = [&device, &cableRelations](CSqliteDatabase* pDatabase) {
        CSqliteStatement statement(
            L"Update Device Set [Name] = @Name, [DeviceCatalogID] = @DeviceCatalogID, [Elevation] = @Elevation, Spec "
            L"= @Spec, Unit = @Unit, Remark = @Remark, DeviceTypeID = @DeviceTypeID, NumberPrefix = @NumberPrefix, "
            L"Formula = @Formula, MaterialName = @MaterialName, IsTerminalDevice = @IsTerminalDevice, Enabled = "
            L"@Enabled Where [DeviceID] = @DeviceID",
            pDatabase);
        BindDeviceColumns(statement, device);
        statement.AddIntParameter(L"@DeviceID", device.DeviceID);
        // No row matched the id, so the lambda stops before the deletes. SQLite counts matched
        // rows even when the new values equal the old ones, so saving an unedited device still
        // gets past this test.
        if (statement.ExecuteNonQuery() < 1)
            return false;
        // Old rows are deleted and the given ones inserted, with no comparison between them. The
        // device must therefore come with its full properties and cable relations; what is left
        // out is lost.
        DeleteDeviceRows(pDatabase, device.DeviceID);
        return WriteDeviceRows(pDatabase, device.DeviceID, device, cableRelations);
    };
    return CDesignItemWriter::Update(updateRows, device.DeviceID, kDeviceItemType, dingERelations, sbclRelations);
}

bool CDeviceDbUtil::UpdateDeviceName(const CDevice& device)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Touches the two names only, so a device with otherwise incomplete fields can be passed
    // without overwriting the rest of its row.
    CSqliteStatement statement(
        L"Update Device Set [Name] = @Name,[MaterialName] = @MaterialName  Where [DeviceID] = @DeviceID", &database);
    statement.AddTextParameter(L"@Name", device.Name);
    statement.AddTextParameter(L"@MaterialName", device.MaterialName);
    statement.AddIntParameter(L"@DeviceID", device.DeviceID);
    return statement.ExecuteNonQuery() > 0;
}

bool CDeviceDbUtil::DeleteDevice(int deviceId)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Puts the deletes below into one transaction, so a device is not left with only part of its
    // rows.
    CSqliteTransaction transaction(database);
    DeleteDeviceRows(&database, deviceId);
    CRDItemRelationWriter::DeleteRelations(&database, deviceId, kDeviceItemType);
    CSqliteStatement statement(L"Delete From Device Where [DeviceID] = @DeviceID", &database);
    statement.AddIntParameter(L"@DeviceID", deviceId);
    const bool deleted = statement.ExecuteNonQuery() > 0;
    // Commit stands first so that it runs even when no device row was found; the other way round,
    // leftover dependent rows of that id would not be removed. True needs both the commit and a
    // deleted row.
    return transaction.Commit() && deleted;
}

bool CDeviceDbUtil::ExistsDevice(int excludeId, const std::wstring& name, const std::wstring& spec, int deviceTypeId)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // With excludeId 0 any matching row counts; with 7, row 7 is passed over, so a device does not
    // clash with itself.
    CSqliteStatement statement(
        excludeId < 1 ? L"Select Count(*) From Device Where [Name] = @Name And [Spec] = @Spec And [DeviceTypeID] = "
                        L"@DeviceTypeID"
                      : L"Select Count(*) From Device Where DeviceID <> @DeviceID And [Name] = @Name And [Spec] = "
                        L"@Spec And [DeviceTypeID] = @DeviceTypeID ",
        &database);
    // Bound only when the chosen text contains @DeviceID; this test must stay the exact opposite
    // of the one above.
    if (excludeId >= 1)
        statement.AddIntParameter(L"@DeviceID", excludeId);
    statement.AddTextParameter(L"@Name", name);
    statement.AddTextParameter(L"@Spec", spec);
    statement.AddIntParameter(L"@DeviceTypeID", deviceTypeId);
    return statement.ExecuteScalar() >= 1;
}

int CDeviceDbUtil::GetMaxDeviceId()
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Takes the highest id in the table, not the id last inserted on a connection, as each call
    // opens its own.
    CSqliteStatement statement(L"Select DeviceID From Device Order By [DeviceID] Desc Limit 1", &database);
    return statement.ExecuteScalar();
}

bool CDeviceDbUtil::IsCatalogUsed(int catalogId)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Counts only devices filed directly under this catalog; those in catalogs below it do not
    // count.
    CSqliteStatement statement(L"Select Count(1) From Device Where DeviceCatalogID = @DeviceCatalogID", &database);
    statement.AddIntParameter(L"@DeviceCatalogID", catalogId);
    return statement.ExecuteScalar() >= 1;
}

bool CDeviceDbUtil::UpdateLastUseTime(int deviceId)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(
        L"Update Device Set LastUseTime = datetime('now', 'localtime') Where [DeviceID] = @DeviceID", &database);
    statement.AddIntParameter(L"@DeviceID", deviceId);
    return statement.ExecuteNonQuery() > 0;
}
