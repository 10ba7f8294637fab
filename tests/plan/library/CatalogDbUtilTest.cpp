// The category tables' own forms: the pricing-norm and equipment-material
// categories read and written through their records, and the device
// categories' lookups by name, level and number.
#include "plan/library/CDeviceCatalogUtil.h"
#include "plan/library/CDingECatalogDbUtil.h"
#include "plan/library/CSBCLCatalogDbUtil.h"

#include "appcommon/projectdb/SchemaDatabaseTest.h"

#include <gtest/gtest.h>

namespace {

class CatalogDbUtilTest : public SchemaDatabaseTest {
protected:
    void SetUp() override
    {
        SchemaDatabaseTest::SetUp();
        UseSchemaDatabase();
    }
};

// One category table's whole round: insert, read by id and by number, the
// next child number, names shared under a parent, update and delete.
template <class Util, class Record, int Record::*id>
void RoundTrip()
{
    // The member pointer id names the key field, which is called differently in each record type;
    // the other fields share their names.
    Record top;
    top.Number = L"009";
    top.Name = L"电缆";
    const int nTop = Util::InsertCatalog(top);
    ASSERT_GT(nTop, 0);
    // The gap between 001 and 004 is deliberate: it separates the highest child number from the
    // count of children.
    for (const auto& [number, name] : {std::pair{L"009001", L"铜芯"}, std::pair{L"009004", L"铝芯"}}) {
        Record child;
        child.Number = number;
        child.Name = name;
        ASSERT_GT(Util::InsertCatalog(child), nTop);
    }
    Record read;
    ASSERT_TRUE(Util::GetCatalogById(nTop, read));
    EXPECT_EQ(read.*id, nTop);
    EXPECT_EQ(read.Number, L"009");
    EXPECT_EQ(read.Name, L"电缆");
    // From here read holds the 铝芯 row, which the update further down changes and writes back.
    ASSERT_TRUE(Util::GetCatalogByNumber(L"009004", read));
    EXPECT_EQ(read.Name, L"铝芯");
    // A lookup that finds nothing must leave the caller's record as it was.
    Record untouched;
    untouched.Name = L"原样";
    EXPECT_FALSE(Util::GetCatalogByNumber(L"777", untouched));
    EXPECT_EQ(untouched.Name, L"原样");

    // The last three digits of the highest child, 009004, give 4, so the next child can be 009005.
    // Counting the two children would lead to 003 and later collide with 004. A category without
    // children gives 0.
    EXPECT_EQ(Util::GetMaxChildNumber(L"009"), 4);
    EXPECT_EQ(Util::GetMaxChildNumber(L"009001"), 0);
    // The number asked about need not exist yet: it only tells the level and parent whose names
    // are compared.
    EXPECT_EQ(Util::GetSameNameCount(L"009005", L"铜芯"), 1) << "a new sibling of that name";
    EXPECT_EQ(Util::GetSameNameCount(L"010", L"铜芯"), 0) << "another level";

    read.Name = L"铝合金芯";
    EXPECT_TRUE(Util::UpdateCatalog(read));
    std::vector<Record> all;
    Util::GetAllCatalogs(all);
    std::vector<std::wstring> names;
    for (const Record& catalog : all)
        names.push_back(catalog.Name);
    // The exact list holds only because the schema database starts without categories.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"电缆", L"铜芯", L"铝合金芯"}));

    EXPECT_TRUE(Util::DeleteCatalog(nTop));
    EXPECT_FALSE(Util::GetCatalogById(nTop, read));
    EXPECT_FALSE(Util::DeleteCatalog(nTop));
    // The vector still holds three records from the earlier call, so a size of 2 also shows that
    // the call replaces its contents.
    Util::GetAllCatalogs(all);
    EXPECT_EQ(all.size(), 2u) << "the children stay";
}

TEST_F(CatalogDbUtilTest, PricingNormCategoriesRoundTripThroughTheirRecords)
{
    RoundTrip<CDingECatalogDbUtil, CDingECatalog, &CDingECatalog::DingECatalogID>();
    // 009001 is still there after the round, which deleted only its parent. No norm was ever
    // inserted, so it has no items.
    CDingECatalog norms;
    ASSERT_TRUE(CDingECatalogDbUtil::GetCatalogByNumber(L"009001", norms));
    EXPECT_FALSE(CDingECatalogDbUtil::HasItems(norms.DingECatalogID));
}

TEST_F(CatalogDbUtilTest, EquipmentMaterialCategoriesRoundTripThroughTheirRecords)
{
    RoundTrip<CSBCLCatalogDbUtil, CSbclCatalog, &CSbclCatalog::SbclCatalogID>();
}

TEST_F(CatalogDbUtilTest, DeviceCategoriesAreFoundByNameLevelAndNumber)
{
    // Keeps the generated ids in insertion order: ids[0] is 001, ids[1] is 001001, ids[2] is 002
    // and ids[3] is 002001. The 0 passed as id is not used afterwards.
    std::vector<int> ids;
    for (const auto& [number, name] :
         {std::pair{L"001", L"探测器"}, std::pair{L"001001", L"烟感"}, std::pair{L"002", L"模块"},
          std::pair{L"002001", L"探测器"}}) {
        ids.push_back(CDeviceCatalogUtil::InsertCatalog(CDeviceCatalog(0, number, name, 1)));
        ASSERT_GT(ids.back(), 0);
    }
    std::vector<CDeviceCatalog> top;
    CDeviceCatalogUtil::GetTopLevelCatalogs(top);
    std::vector<std::wstring> numbers;
    for (const CDeviceCatalog& catalog : top)
        numbers.push_back(catalog.Number);
    EXPECT_EQ(numbers, (std::vector<std::wstring>{L"001", L"002"}));

    // 探测器 exists as 001 and as 002001, and 001 sorts first.
    EXPECT_EQ(CDeviceCatalogUtil::GetCatalogIdByName(L"探测器"), ids[0]) << "the first in Number order";
    EXPECT_EQ(CDeviceCatalogUtil::GetCatalogIdByName(L"无此分类"), 0);
    EXPECT_EQ(CDeviceCatalogUtil::GetCatalogNumber(ids[1]), L"001001");
    EXPECT_EQ(CDeviceCatalogUtil::GetCatalogNumber(9999), L"");
    EXPECT_EQ(CDeviceCatalogUtil::GetMaxChildNumber(L"002"), 1);
    // Of the two categories with this name only 002001 counts, since 001 is on another level.
    EXPECT_EQ(CDeviceCatalogUtil::GetSameNameCount(L"002002", L"探测器"), 1);
    EXPECT_TRUE(CDeviceCatalogUtil::DeleteCatalog(ids[3]));
    EXPECT_EQ(CDeviceCatalogUtil::GetCatalogNumber(ids[3]), L"");
    // With its only child deleted, 002 falls back from 1 to 0.
    EXPECT_EQ(CDeviceCatalogUtil::GetMaxChildNumber(L"002"), 0);
}

} // namespace
