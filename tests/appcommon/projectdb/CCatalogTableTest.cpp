/*
 * Checks that DeviceCatalog rows survive insert, read, update and rename through CCatalogTable.
 * Each test seeds a fresh table with SQL, calls the class, and compares the outcome with a raw
 * query or with rows read back. Static functions carry the whole row, while an instance built with
 * CCatalogTable::device changes only number and name. The database hands out the ids, so the
 * expected ones follow from the order of the inserts.
 */
#include "appcommon/projectdb/CCatalogTable.h"

#include "SchemaDatabaseTest.h"

namespace {

class CCatalogTableTest : public SchemaDatabaseTest {};

CDeviceCatalog MakeDeviceCatalog(int id, const std::wstring& number, const std::wstring& name,
                                 const std::wstring& layer, int subSystem)
{
    // The constructor takes no layer, so the layer is set on the finished object.
    CDeviceCatalog catalog(id, number, name, subSystem);
    catalog.LayerName = layer;
    return catalog;
}

// Compares column by column with EXPECT, so one run reports each differing column. A column added
// to CDeviceCatalog needs a line here, or its loss goes unnoticed.
void ExpectSameCatalog(const CDeviceCatalog& actual, const CDeviceCatalog& expected)
{
    EXPECT_EQ(actual.DeviceCatalogID, expected.DeviceCatalogID);
    EXPECT_EQ(actual.Number, expected.Number);
    EXPECT_EQ(actual.Name, expected.Name);
    EXPECT_EQ(actual.LayerName, expected.LayerName);
    EXPECT_EQ(actual.SubSystemID, expected.SubSystemID);
}

} // namespace

// A device category's layer and sub-system travel with its number and name
// through every read and write of the whole row.
TEST_F(CCatalogTableTest, ADeviceCategoryKeepsEveryColumn)
{
    UseSchemaDatabase("INSERT INTO DeviceCatalog (Number, Name, LayerName, SubSystemID) VALUES "
                      "('002', '广播', 'GB', 4);");
    // The id 0 passed in is not stored; the seeded row holds 1, so this one gets 2.
    const int id = CCatalogTable::InsertDeviceCatalog(MakeDeviceCatalog(0, L"001", L"监控", L"EQUIP-视频", 7));
    ASSERT_EQ(id, 2);
    EXPECT_EQ(QueryCurrent("SELECT Number || '|' || Name || '|' || LayerName || '|' || SubSystemID FROM DeviceCatalog "
                           "WHERE DeviceCatalogID = 2"),
              "001|监控|EQUIP-视频|7");

    CDeviceCatalog read;
    ASSERT_TRUE(CCatalogTable::ReadDeviceCatalog(id, read));
    ExpectSameCatalog(read, MakeDeviceCatalog(2, L"001", L"监控", L"EQUIP-视频", 7));
    // The object still holds row 2, so the read has to overwrite each field.
    ASSERT_TRUE(CCatalogTable::ReadDeviceCatalogByNumber(L"002", read));
    ExpectSameCatalog(read, MakeDeviceCatalog(1, L"002", L"广播", L"GB", 4));

    EXPECT_TRUE(CCatalogTable::UpdateDeviceCatalog(MakeDeviceCatalog(id, L"003", L"门禁", L"MJ", 9)));
    const std::vector<CDeviceCatalog> all = CCatalogTable::ReadDeviceCatalogs();
    ASSERT_EQ(all.size(), 2u);
    ExpectSameCatalog(all[0], MakeDeviceCatalog(1, L"002", L"广播", L"GB", 4));
    ExpectSameCatalog(all[1], MakeDeviceCatalog(2, L"003", L"门禁", L"MJ", 9));

    EXPECT_FALSE(CCatalogTable::UpdateDeviceCatalog(MakeDeviceCatalog(5, L"004", L"x", L"x", 1)));
    // A failed read must leave the caller's object alone; clearing it would lose these values.
    CDeviceCatalog untouched = MakeDeviceCatalog(8, L"k", L"k", L"k", 8);
    EXPECT_FALSE(CCatalogTable::ReadDeviceCatalog(5, untouched));
    ExpectSameCatalog(untouched, MakeDeviceCatalog(8, L"k", L"k", L"k", 8));
}

// A rename writes the name alone; an update also moves the category to the
// number it is given. Neither touches a device category's other columns.
TEST_F(CCatalogTableTest, ARenameKeepsTheNumberAndAnUpdateMovesIt)
{
    UseSchemaDatabase("INSERT INTO DeviceCatalog (Number, Name, LayerName, SubSystemID) VALUES "
                      "('001', 'a', 'L', 3);");
    const CCatalogTable devices(CCatalogTable::device);
    // Number 009 is passed but must not be stored: the row still shows 001 afterwards.
    EXPECT_TRUE(devices.Rename({1, L"009", L"b"}));
    EXPECT_EQ(QueryCurrent("SELECT Number || '|' || Name || '|' || LayerName || '|' || SubSystemID FROM DeviceCatalog"),
              "001|b|L|3");
    EXPECT_TRUE(devices.Update({1, L"002", L"c"}));
    EXPECT_EQ(QueryCurrent("SELECT Number || '|' || Name || '|' || LayerName || '|' || SubSystemID FROM DeviceCatalog"),
              "002|c|L|3");
    EXPECT_FALSE(devices.Rename({2, L"003", L"d"}));
}
