/*
 * Tests device storage together with the rows that depend on a device: properties, cable
 * relations, and DingE and SBCL relations. Most tests start from one shared set of catalogs and
 * devices, call CDeviceDbUtil, and check either ids in list order or a text of all dependent rows.
 * Insert, update and delete touch several tables, so some tests use triggers to fail halfway and
 * expect the tables unchanged. The database assigns device ids, and the highest seeded one is 7,
 * which explains the expected id 8 after an insert.
 */
#include "appcommon/projectdb/CDeviceCableRelation.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "appcommon/projectdb/CRDItemDingERelation.h"
#include "appcommon/projectdb/CRDItemSBCLRelation.h"

#include "SchemaDatabaseTest.h"

namespace {

// Catalogs 001 > 001001 > 001001001 and 002; devices 1 to 6 with their
// flags and last-use times; device 7 under a catalog that is gone.
const char* const kDeviceTableRows =
    "INSERT INTO DeviceCatalog (DeviceCatalogID, Number, Name, SubSystemID) VALUES "
    "(1, '001', '火灾自动报警系统', 1), (101, '001001', '火灾探测器', 1), (10101, '001001001', '感烟', 1), "
    "(2, '002', '建筑设备监控系统', 2), (3, '', '无编号', 3);"
    "INSERT INTO Device (DeviceID, Name, DeviceCatalogID, Elevation, DeviceTypeID, LastUseTime, IsTerminalDevice, "
    "Enabled) VALUES "
    "(1, 'C 控制器', 1, 1.5, 1, '2024-01-01 08:00:00', 'N', 'Y'),"
    "(2, 'A 感烟', 10101, 3, 2, '2024-03-01 08:00:00', 'Y', 'Y'),"
    "(3, 'B 感温', 101, 3, 2, '2024-02-01 08:00:00', 'Y', 'N'),"
    "(4, 'D 模块', 101, 0, 3, '2024-04-01 08:00:00', '', 'Y'),"
    "(5, 'E 监控器', 2, 1.4, 501, '2024-05-01 08:00:00', 'Y', 'Y'),"
    "(6, 'F 无标志', 2, 1.4, 501, '2024-06-01 08:00:00', NULL, 'Y'),"
    "(7, 'G 孤儿', 99, 0, 1, '2024-07-01 08:00:00', 'Y', 'Y');"
    "INSERT INTO DeviceProperty (DeviceID, Name, DataType, PropertyValue) VALUES (2, '灵敏度', 3, '一级');";

class CDeviceDbUtilTest : public SchemaDatabaseTest {
protected:
    // Keeps the list order, so comparing ids checks both the filter and the sorting.
    static std::vector<int> Ids(const std::vector<CDevice>& devices)
    {
        std::vector<int> ids;
        for (const CDevice& device : devices)
            ids.push_back(device.DeviceID);
        return ids;
    }

    // Makes an enabled device under catalog 101, which the shared rows contain. An existing
    // catalog matters because a device whose catalog is gone cannot be read back. DeviceID stays
    // 0.
    static CDevice NewDevice(const std::wstring& name)
    {
        CDevice device;
        device.Name = name;
        device.DeviceCatalogID = 101;
        device.DeviceTypeID = 2;
        device.Enabled = true;
        return device;
    }

    // Every dependent row of every device, as "table:device" entries.
    std::string DependentRows()
    {
        // UNION ALL without ORDER BY: the expected texts rely on the order P, C, D, S and on
        // insertion order within each table. An entry "D1.8=3" means kind 1, device 8, DingEID 3.
        return QueryCurrent("SELECT 'P' || DeviceID || '=' || Name FROM DeviceProperty UNION ALL "
                            "SELECT 'C' || DeviceID || '=' || CableID FROM DeviceCableRelation UNION ALL "
                            "SELECT 'D' || RDItemType || '.' || RDItemID || '=' || DingEID FROM RDItemDingERelation "
                            "UNION ALL SELECT 'S' || RDItemType || '.' || RDItemID || '=' || SBCLID FROM "
                            "RDItemSBCLRelation");
    }
};

// Holds one relation of each sort to pass to insert or update. The owning device is left open, as
// those calls fill in its id.
struct DependentRelations {
    std::vector<CDeviceCableRelation> cables;
    std::vector<CRDItemDingERelation> dingEs;
    std::vector<CRDItemSBCLRelation> sbcls;

    DependentRelations(int cableId, int dingEId, int sbclId)
    {
        // The 0 is a placeholder device id; 1 is the destination type and 2 the cable count.
        cables.emplace_back(0, 1, cableId, 2);
        dingEs.emplace_back();
        // Kind 1 marks relations of devices; rows of another kind with the same item id belong to
        // other tables.
        dingEs.back().RDItemType = 1;
        dingEs.back().DingE.DingEID = dingEId;
        dingEs.back().Formula = L"[数量]";
        sbcls.emplace_back();
        sbcls.back().RDItemType = 1;
        sbcls.back().SBCL.SBCLID = sbclId;
        sbcls.back().Formula = L"[数量]*2";
    }
};

} // namespace

// Filter 0 lists devices whatever their terminal flag, 1 keeps the flag "Y", and 2 keeps flags
// that are set but differ from "Y".
TEST_F(CDeviceDbUtilTest, DeviceListsByFlagsAndOrder)
{
    UseSchemaDatabase(kDeviceTableRows);
    struct Case {
        bool includeDisabled;
        bool byLastUse;
        int terminalFilter;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {true, false, 0, {2, 3, 1, 4, 5, 6}},  // by name, the orphan device 7 left out
        {false, true, 1, {5, 2}},              // enabled terminal devices, latest first
        {false, false, 2, {1, 4}},             // the flag is not "Y": empty counts, NULL does not
        {true, true, 0, {6, 5, 4, 2, 3, 1}},
        {true, false, 1, {2, 3, 5}},
    };
    for (const Case& c : cases) {
        // Starts with one default device, which the call has to drop.
        std::vector<CDevice> devices(1);
        CDeviceDbUtil::GetDevices(c.includeDisabled, c.byLastUse, c.terminalFilter, devices);
        EXPECT_EQ(Ids(devices), c.expected) << c.includeDisabled << c.byLastUse << c.terminalFilter;
    }

    std::vector<CDevice> devices;
    CDeviceDbUtil::GetDevices(true, false, 0, devices);
    const CDevice& smoke = devices[0];
    // The catalog name and the sub-system come from the catalog row; the seeded device stores only
    // the catalog's id.
    EXPECT_EQ(smoke.DeviceCatalog, L"感烟");
    EXPECT_EQ(smoke.SubSystemID, 1);
    // Lists load the properties too, not just the lookup of a single device.
    ASSERT_EQ(smoke.properties.size(), 1u);
    EXPECT_EQ(smoke.properties[0].PropertyValue, L"一级");
    EXPECT_TRUE(smoke.IsTerminalDevice);
}

// A catalog lists its own devices and those of every catalog below it; the
// non-terminal filter of a catalog keeps only the flag "N".
TEST_F(CDeviceDbUtilTest, DevicesOfACatalogAndItsDescendants)
{
    UseSchemaDatabase(kDeviceTableRows);
    struct Case {
        int catalogId;
        bool includeDisabled;
        int terminalFilter;
        std::vector<int> expected;
    };
    // Catalog 1 reaches device 2 through two levels, 101 and 10101. With filter 2 it gives only
    // device 1, as the empty flag of device 4 does not count here. Catalog 3 has an empty number,
    // which every number starts with, yet it must not list the devices of others. Catalog 42 does
    // not exist and gives an empty list.
    const Case cases[] = {
        {1, true, 0, {2, 3, 1, 4}}, {101, true, 0, {2, 3, 4}}, {101, false, 0, {2, 4}}, {1, true, 2, {1}},
        {1, false, 1, {2}},         {2, true, 0, {5, 6}},      {3, true, 0, {}},        {42, true, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<CDevice> devices(1);
        CDeviceDbUtil::GetDevicesOfCatalog(c.catalogId, c.includeDisabled, false, c.terminalFilter, devices);
        EXPECT_EQ(Ids(devices), c.expected) << c.catalogId << c.includeDisabled << c.terminalFilter;
    }
    std::vector<CDevice> devices;
    // By last use the order is April, March, February, January: devices 4, 2, 3, 1.
    CDeviceDbUtil::GetDevicesOfCatalog(1, true, true, 0, devices);
    EXPECT_EQ(Ids(devices), (std::vector<int>{4, 2, 3, 1}));
}

// Texts with quotes and characters outside GBK go in bound and come back
// whole; the elevation keeps two decimals.
TEST_F(CDeviceDbUtilTest, AnInsertedDeviceReadsBackWhole)
{
    UseSchemaDatabase(kDeviceTableRows);
    CDevice device = NewDevice(L"O'Neil's \"探测器\" \U0001F525");
    device.MaterialName = L"新设'感烟'";
    device.Spec = L"'2x1.5'";
    device.Unit = L"只";
    device.Formula = L"[数量]";
    device.Remark = L"吸顶'安装";
    device.Elevation = 2.345;
    device.number.prefix = L"Y'";
    device.IsTerminalDevice = true;
    device.properties = {CDeviceProperty(L"功率'", 1, L"5"), CDeviceProperty(L"组合设备", 3, L"a*b")};
    // Three different ids, so that a mix-up between the relation tables would show in the
    // dependent rows.
    DependentRelations relations(7, 8, 9);

    const int id = CDeviceDbUtil::InsertDevice(device, relations.cables, relations.dingEs, relations.sbcls);
    EXPECT_EQ(id, 8);
    EXPECT_EQ(relations.cables[0].DeviceID, id);
    EXPECT_EQ(relations.dingEs[0].RDItemID, id);
    EXPECT_EQ(relations.sbcls[0].RDItemID, id);
    // The caller's device keeps id 0; only the return value and the relation lists carry the new
    // one.
    EXPECT_EQ(device.DeviceID, 0);
    EXPECT_EQ(DependentRows(), "P2=灵敏度|P8=功率'|P8=组合设备|C8=7|D1.8=8|S1.8=9");
    EXPECT_EQ(QueryCurrent("SELECT Elevation FROM Device WHERE DeviceID = 8"), "2.35");

    CDevice read;
    ASSERT_TRUE(CDeviceDbUtil::GetDeviceById(id, read));
    EXPECT_EQ(read.Name, device.Name);
    EXPECT_EQ(read.MaterialName, device.MaterialName);
    EXPECT_EQ(read.Spec, device.Spec);
    EXPECT_EQ(read.Unit, device.Unit);
    EXPECT_EQ(read.Formula, device.Formula);
    EXPECT_EQ(read.Remark, device.Remark);
    EXPECT_EQ(read.number.prefix, L"Y'");
    EXPECT_DOUBLE_EQ(read.Elevation, 2.35);
    // NewDevice set just the catalog id; the name is read from catalog 101.
    EXPECT_EQ(read.DeviceCatalog, L"火灾探测器");
    EXPECT_EQ(read.SubSystemID, 1);
    EXPECT_EQ(read.DeviceTypeID, 2);
    EXPECT_TRUE(read.IsTerminalDevice);
    EXPECT_TRUE(read.Enabled);
    ASSERT_EQ(read.properties.size(), 2u);
    EXPECT_EQ(read.properties[0].Name, L"功率'");

    CDevice byName;
    ASSERT_TRUE(CDeviceDbUtil::GetDeviceByName(device.Name, byName));
    EXPECT_EQ(byName.DeviceID, id);
    // The first argument is a device to leave out of the search. With 0 the stored row 8 is found;
    // with its own id it is not a duplicate of itself.
    EXPECT_TRUE(CDeviceDbUtil::ExistsDevice(0, device.Name, device.Spec, 2));
    EXPECT_FALSE(CDeviceDbUtil::ExistsDevice(id, device.Name, device.Spec, 2));

    // The short form returns a bool and does not refuse a second device with the same name and
    // spec; the row gets id 9.
    EXPECT_TRUE(CDeviceDbUtil::InsertDevice(device));
    EXPECT_EQ(CDeviceDbUtil::GetMaxDeviceId(), 9);
    // The insert stamps the time of last use itself, as the device was given none.
    EXPECT_FALSE(QueryCurrent("SELECT LastUseTime FROM Device WHERE DeviceID = 9").empty());
}

TEST_F(CDeviceDbUtilTest, LookUpsByIdNameAndDuplicates)
{
    // Device 20 repeats the name, spec and type of device 2 but is disabled and sits in another
    // catalog, so lookups have to deal with two matches.
    UseSchemaDatabase(std::string(kDeviceTableRows) +
                      "INSERT INTO Device (DeviceID, Name, DeviceCatalogID, Spec, DeviceTypeID, Enabled) VALUES "
                      "(20, 'A 感烟', 2, 'S', 2, 'N');"
                      "UPDATE Device SET Spec = 'S' WHERE DeviceID = 2;");
    CDevice device;
    device.Name = L"untouched";
    EXPECT_FALSE(CDeviceDbUtil::GetDeviceById(42, device));
    EXPECT_FALSE(CDeviceDbUtil::GetDeviceById(7, device));  // its catalog is gone
    // Pasted into the SQL text, this name would turn into a condition; bound, it is just a name
    // that no device has.
    EXPECT_FALSE(CDeviceDbUtil::GetDeviceByName(L"A 感烟' Or ''='", device));
    EXPECT_EQ(device.Name, L"untouched");
    ASSERT_TRUE(CDeviceDbUtil::GetDeviceByName(L"A 感烟", device));
    EXPECT_EQ(device.DeviceID, 2);  // the first of the two in row order

    struct Case {
        int excludeId;
        const wchar_t* name;
        const wchar_t* spec;
        int type;
        bool expected;
    };
    // Leaving out device 2 still finds 20, and leaving out 20 still finds 2. A changed type, as in
    // 3 instead of 2, is enough to make it no duplicate.
    const Case cases[] = {
        {0, L"A 感烟", L"S", 2, true},   {2, L"A 感烟", L"S", 2, true},  // the disabled row 20 counts
        {20, L"A 感烟", L"S", 2, true},  {5, L"E 监控器", L"", 501, false},
        {0, L"E 监控器", L"", 501, false}, // Spec NULL is no text
        {0, L"A 感烟", L"S", 3, false},  {0, L"A 感烟' Or '1'='1", L"S", 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDeviceDbUtil::ExistsDevice(c.excludeId, c.name, c.spec, c.type), c.expected) << c.excludeId;

    EXPECT_TRUE(CDeviceDbUtil::IsCatalogUsed(101));
    // No device has catalog 10, although 101 and 10101 begin with those digits: the id must match
    // as a whole.
    EXPECT_FALSE(CDeviceDbUtil::IsCatalogUsed(10));
    EXPECT_EQ(CDeviceDbUtil::GetMaxDeviceId(), 20);
}

TEST_F(CDeviceDbUtilTest, RenamingAndMarkingAsUsed)
{
    UseSchemaDatabase(kDeviceTableRows);
    CDevice device;
    device.DeviceID = 3;
    device.Name = L"B'感温 \U0001F321";
    device.MaterialName = L"新设'感温'";
    // Device 3 is disabled, which stops neither the rename nor the read by id.
    EXPECT_TRUE(CDeviceDbUtil::UpdateDeviceName(device));
    device.DeviceID = 42;
    EXPECT_FALSE(CDeviceDbUtil::UpdateDeviceName(device));
    CDevice read;
    ASSERT_TRUE(CDeviceDbUtil::GetDeviceById(3, read));
    EXPECT_EQ(read.Name, L"B'感温 \U0001F321");
    EXPECT_EQ(read.MaterialName, L"新设'感温'");

    // Device 1 has the oldest time of the seeded rows, so it can lead the list by last use only if
    // the current time was written.
    EXPECT_TRUE(CDeviceDbUtil::UpdateLastUseTime(1));
    EXPECT_FALSE(CDeviceDbUtil::UpdateLastUseTime(42));
    std::vector<CDevice> devices;
    CDeviceDbUtil::GetDevices(false, true, 0, devices);
    EXPECT_EQ(devices.front().DeviceID, 1);
}

TEST_F(CDeviceDbUtilTest, UpdateReplacesTheDependentRowsOfExistingDevicesOnly)
{
    UseSchemaDatabase(kDeviceTableRows);
    CDevice device = NewDevice(L"新");
    device.properties = {CDeviceProperty(L"旧", 1, L"1")};
    DependentRelations old(1, 1, 1);
    const int id = CDeviceDbUtil::InsertDevice(device, old.cables, old.dingEs, old.sbcls);
    ASSERT_EQ(id, 8);
    const std::string lastUse = QueryCurrent("SELECT LastUseTime FROM Device WHERE DeviceID = 8");
    const std::string before = DependentRows();

    // Device 42 has no row. The update must notice that before writing, or the relations with the
    // ids 5 would be left without a device.
    CDevice missing = NewDevice(L"无");
    missing.DeviceID = 42;
    DependentRelations other(5, 5, 5);
    EXPECT_FALSE(CDeviceDbUtil::UpdateDevice(missing, other.cables, other.dingEs, other.sbcls));
    EXPECT_EQ(DependentRows(), before);

    // The insert did not set the id on the object, and the update finds its row by it.
    device.DeviceID = id;
    device.Name = L"改'名";
    // Exactly halfway between two hundredths, and exact in binary: the stored -0.13 shows rounding
    // away from zero, where rounding to even would give -0.12.
    device.Elevation = -0.125;
    device.properties = {CDeviceProperty(L"新", 3, L"x")};
    DependentRelations replaced(2, 3, 4);
    EXPECT_TRUE(CDeviceDbUtil::UpdateDevice(device, replaced.cables, replaced.dingEs, replaced.sbcls));
    // Each old row of device 8 is replaced, its property included, while the property of device 2
    // stays.
    EXPECT_EQ(DependentRows(), "P2=灵敏度|P8=新|C8=2|D1.8=3|S1.8=4");
    // Editing a device is not using it, so the time of last use must be the one from the insert.
    EXPECT_EQ(QueryCurrent("SELECT Name || '|' || Elevation || '|' || LastUseTime FROM Device WHERE DeviceID = 8"),
              "改'名|-0.13|" + lastUse);
}

TEST_F(CDeviceDbUtilTest, DeleteRemovesTheDependentRowsAlsoOfAMissingDevice)
{
    UseSchemaDatabase(kDeviceTableRows);
    // Device 42 has dependent rows but no row of its own. The relations of kinds 2 and 3 share
    // item id 2 with a device and must survive its deletion.
    Execute("INSERT INTO DeviceCableRelation (DeviceID, CableID) VALUES (2, 1), (42, 1), (5, 1);"
            "INSERT INTO RDItemDingERelation (RDItemType, RDItemID, DingEID) VALUES (1, 2, 1), (1, 42, 1), (2, 2, 1);"
            "INSERT INTO RDItemSBCLRelation (RDItemType, RDItemID, SBCLID) VALUES (1, 2, 1), (1, 42, 1), (3, 2, 1);"
            "INSERT INTO DeviceProperty (DeviceID, Name) VALUES (42, 'x');");
    // False means that no device row was removed; the stray rows of 42 are gone all the same.
    EXPECT_FALSE(CDeviceDbUtil::DeleteDevice(42));
    EXPECT_EQ(DependentRows(), "P2=灵敏度|C2=1|C5=1|D1.2=1|D2.2=1|S1.2=1|S3.2=1");
    EXPECT_TRUE(CDeviceDbUtil::DeleteDevice(2));
    EXPECT_EQ(DependentRows(), "C5=1|D2.2=1|S3.2=1");  // other kinds' relations stay
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM Device WHERE DeviceID = 2"), "0");
}

// When any dependent row cannot be written, nothing of the operation is
// kept and it reports failure.
TEST_F(CDeviceDbUtilTest, AFailingDependentWriteLeavesTheTablesAsTheyWere)
{
    UseSchemaDatabase(kDeviceTableRows);
    // RAISE(ABORT) undoes just the failing statement, so earlier writes stay until the code under
    // test rolls them back.
    Execute("CREATE TRIGGER RefuseSbcl BEFORE INSERT ON RDItemSBCLRelation WHEN NEW.SBCLID = 666 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
            "CREATE TRIGGER KeepCable BEFORE DELETE ON DeviceCableRelation WHEN OLD.CableID = 666 "
            "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    const std::string devices = QueryCurrent("SELECT group_concat(DeviceID || Name) FROM Device");
    const std::string rows = DependentRows();

    CDevice device = NewDevice(L"新");
    device.properties = {CDeviceProperty(L"功率", 1, L"5")};
    // The cable and DingE relations are acceptable; only the SBCL relation 666 is refused.
    DependentRelations failing(1, 1, 666);
    EXPECT_EQ(CDeviceDbUtil::InsertDevice(device, failing.cables, failing.dingEs, failing.sbcls), 0);
    EXPECT_EQ(QueryCurrent("SELECT group_concat(DeviceID || Name) FROM Device"), devices);
    EXPECT_EQ(DependentRows(), rows);

    // Device 2 exists and has a property, so a half-done update would show as a new name or a lost
    // property.
    device.DeviceID = 2;
    EXPECT_FALSE(CDeviceDbUtil::UpdateDevice(device, failing.cables, failing.dingEs, failing.sbcls));
    EXPECT_EQ(QueryCurrent("SELECT group_concat(DeviceID || Name) FROM Device"), devices);
    EXPECT_EQ(DependentRows(), rows);

    // Gives device 2 a cable relation that KeepCable will not let go, so the delete below must
    // fail and keep both the device and its property.
    Execute("INSERT INTO DeviceCableRelation (DeviceID, CableID) VALUES (2, 666);");
    EXPECT_FALSE(CDeviceDbUtil::DeleteDevice(2));
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM Device WHERE DeviceID = 2"), "1");
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM DeviceProperty WHERE DeviceID = 2"), "1");

    // A new id is never one given before, even after a rollback.
    const int id = CDeviceDbUtil::InsertDevice(device, failing.cables, failing.dingEs, failing.sbcls);
    EXPECT_EQ(id, 0);
    std::vector<CDeviceCableRelation> noCables;
    std::vector<CRDItemDingERelation> noDingEs;
    std::vector<CRDItemSBCLRelation> noSbcls;
    // The check asks only for an id above the seeded 7, as the failed inserts may or may not have
    // used up numbers. The object still carries id 2, which an insert does not take over.
    EXPECT_GT(CDeviceDbUtil::InsertDevice(device, noCables, noDingEs, noSbcls), 7);
}

TEST_F(CDeviceDbUtilTest, AMissingDatabaseYieldsNothing)
{
    UseMissingDatabase();
    // The default device has to go even when no database can be opened, so that callers never see
    // stale entries.
    std::vector<CDevice> devices(1);
    CDeviceDbUtil::GetDevices(true, false, 0, devices);
    EXPECT_TRUE(devices.empty());
    CDeviceDbUtil::GetDevicesOfCatalog(1, true, false, 0, devices);
    EXPECT_TRUE(devices.empty());
    CDevice device = NewDevice(L"x");
    EXPECT_FALSE(CDeviceDbUtil::GetDeviceById(1, device));
    EXPECT_FALSE(CDeviceDbUtil::InsertDevice(device));
    DependentRelations relations(1, 1, 1);
    // The long form reports failure as id 0, the short form above as false.
    EXPECT_EQ(CDeviceDbUtil::InsertDevice(device, relations.cables, relations.dingEs, relations.sbcls), 0);
    EXPECT_FALSE(CDeviceDbUtil::UpdateDevice(device, relations.cables, relations.dingEs, relations.sbcls));
    EXPECT_FALSE(CDeviceDbUtil::DeleteDevice(1));
    EXPECT_EQ(CDeviceDbUtil::GetMaxDeviceId(), 0);
    // None of the calls, writes included, may leave a new database file behind.
    EXPECT_FALSE(std::filesystem::exists(cad::fsPath(g_strDatabasePath)));
}
