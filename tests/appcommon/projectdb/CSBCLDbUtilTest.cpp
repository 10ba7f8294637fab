/*
 * Stores materials through the static CSBCLDbUtil calls and checks what comes back. The insert,
 * update and look-up calls are given no database, so each test calls UseSchemaDatabase first, and
 * rows written by one call are seen by the next. ReadSBCLs differs: it works on a database object
 * that the caller has opened. The texts carry quotes, Chinese characters and a character outside
 * GBK, so a loss in quoting or conversion shows up as a failed comparison.
 */
#include "appcommon/projectdb/CSBCLDbUtil.h"

#include "SchemaDatabaseTest.h"

#include "appcommon/projectdb/CSqliteDatabase.h"

#include "host/platform/CodePage.h"

namespace {

class CSBCLDbUtilTest : public SchemaDatabaseTest {
protected:
    // SBCLID is left as the struct has it, because the id is known only from the result of
    // InsertSBCL. The quote in Remark and the brackets in Formula are there to be stored
    // unchanged.
    static CSBCL Material(const std::wstring& name, const std::wstring& spec, int catalogId)
    {
        CSBCL sbcl;
        sbcl.Name = name;
        sbcl.Spec = spec;
        sbcl.Unit = L"m";
        sbcl.Formula = L"[数量]*1.05";
        sbcl.Remark = L"it's";
        sbcl.SbclCatalogID = catalogId;
        return sbcl;
    }
};

} // namespace

TEST_F(CSBCLDbUtilTest, AMaterialRoundTripsAndAnUpdateMovesItToAnotherCatalog)
{
    UseSchemaDatabase();
    CSBCL material = Material(L"镀锌钢管'", L"SC20 𝄞", 1);
    material.SBCLID = CSBCLDbUtil::InsertSBCL(material);
    ASSERT_GT(material.SBCLID, 0);
    CSBCL read;
    ASSERT_TRUE(CSBCLDbUtil::GetSBCLById(material.SBCLID, read));
    EXPECT_EQ(read.SBCLID, material.SBCLID);
    EXPECT_EQ(read.Name, L"镀锌钢管'");
    EXPECT_EQ(read.Spec, L"SC20 𝄞");
    EXPECT_EQ(read.Unit, L"m");
    EXPECT_EQ(read.Formula, L"[数量]*1.05");
    EXPECT_EQ(read.Remark, L"it's");
    EXPECT_EQ(read.SbclCatalogID, 1);
    EXPECT_TRUE(CSBCLDbUtil::HasSBCLsInCatalog(1));
    EXPECT_FALSE(CSBCLDbUtil::HasSBCLsInCatalog(2));

    // Catalog 1 held only this material, so the move must empty it and fill catalog 2.
    material.SbclCatalogID = 2;
    EXPECT_TRUE(CSBCLDbUtil::UpdateSBCL(material));
    EXPECT_FALSE(CSBCLDbUtil::HasSBCLsInCatalog(1));
    EXPECT_TRUE(CSBCLDbUtil::HasSBCLsInCatalog(2));

    // No row has id 99. The update reports false, and the failed read leaves the struct with the
    // values of the earlier read.
    material.SBCLID = 99;
    EXPECT_FALSE(CSBCLDbUtil::UpdateSBCL(material));
    EXPECT_FALSE(CSBCLDbUtil::GetSBCLById(99, read));
    EXPECT_EQ(read.Name, L"镀锌钢管'");
}

// The catalog reader appends; the reader of all materials starts afresh.
TEST_F(CSBCLDbUtilTest, CatalogReadsAppendAndReadingAllStartsEmpty)
{
    UseSchemaDatabase();
    CSBCLDbUtil::InsertSBCL(Material(L"A", L"1", 1));
    CSBCLDbUtil::InsertSBCL(Material(L"B", L"2", 1));
    CSBCLDbUtil::InsertSBCL(Material(L"C", L"3", 2));
    std::vector<CSBCL> materials;
    // Two reads of catalog 1 give A, B, A, B, so index 2 is A again. GetAllSBCLs then leaves 3
    // entries, not 7.
    EXPECT_TRUE(CSBCLDbUtil::GetSBCLsOfCatalog(1, materials));
    EXPECT_TRUE(CSBCLDbUtil::GetSBCLsOfCatalog(1, materials));
    ASSERT_EQ(materials.size(), 4u);
    EXPECT_EQ(materials[2].Name, L"A");
    EXPECT_TRUE(CSBCLDbUtil::GetAllSBCLs(materials));
    EXPECT_EQ(materials.size(), 3u);
    materials.clear();
    // A catalog without materials gives false.
    EXPECT_FALSE(CSBCLDbUtil::GetSBCLsOfCatalog(3, materials));
}

// The duplicate test leaves out only the material being edited; names and
// specs with quotes or characters outside GBK are compared whole.
TEST_F(CSBCLDbUtilTest, ExistsSBCLLeavesOutOnlyTheMaterialItself)
{
    UseSchemaDatabase();
    const int id = CSBCLDbUtil::InsertSBCL(Material(L"O'Neil 线", L"2×1.5 𝄞", 1));
    const int otherId = CSBCLDbUtil::InsertSBCL(Material(L"其他", L"1", 1));
    // Ids 0 and -1 belong to no row and so exclude nothing. The spec ending in "?" would match if
    // the text were compared after conversion to GBK, and the last name would match if it were
    // pasted into the statement.
    const struct {
        int excludeId;
        const wchar_t* name;
        const wchar_t* spec;
        bool exists;
    } cases[] = {
        {0, L"O'Neil 线", L"2×1.5 𝄞", true},     {-1, L"O'Neil 线", L"2×1.5 𝄞", true},
        {id, L"O'Neil 线", L"2×1.5 𝄞", false},   {otherId, L"O'Neil 线", L"2×1.5 𝄞", true},
        {0, L"O'Neil 线", L"2×1.5 ?", false},    {0, L"O'Neil 线", L"2×1.5", false},
        {0, L"O'Neil 线' Or '1'='1", L"x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSBCLDbUtil::ExistsSBCL(c.excludeId, c.name, c.spec), c.exists)
            << c.excludeId << " " << cad::toUtf8(c.name) << " " << cad::toUtf8(c.spec);
}

// The caller's statement on the caller's open database: its rows appended,
// in its order.
TEST_F(CSBCLDbUtilTest, ReadSBCLsAppendsTheRowsOfTheGivenStatement)
{
    UseSchemaDatabase();
    const int first = CSBCLDbUtil::InsertSBCL(Material(L"镀锌钢管", L"SC20", 1));
    CSBCLDbUtil::InsertSBCL(Material(L"线槽", L"100x50", 2));
    const int third = CSBCLDbUtil::InsertSBCL(Material(L"镀锌钢管", L"SC25 𝄞", 1));
    CSqliteDatabase database(g_strDatabasePath);
    ASSERT_TRUE(database.Open());
    // The entry already in the list must stay in front of the rows read.
    std::vector<CSBCL> out{Material(L"已有", L"", 0)};
    CSBCLDbUtil::ReadSBCLs(L"Select * From SBCL Where SbclCatalogID = 1 Order By SBCLID Desc", &database, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].Name, L"已有");
    EXPECT_EQ(out[1].SBCLID, third);
    EXPECT_EQ(out[1].Spec, L"SC25 𝄞");
    EXPECT_EQ(out[1].Formula, L"[数量]*1.05");
    EXPECT_EQ(out[1].SbclCatalogID, 1);
    EXPECT_TRUE(out[1].RFormula.empty());
    EXPECT_EQ(out[2].SBCLID, first);
    // A null statement or a null database adds nothing, so the size stays 3.
    CSBCLDbUtil::ReadSBCLs(nullptr, &database, out);
    CSBCLDbUtil::ReadSBCLs(L"Select * From SBCL", nullptr, out);
    EXPECT_EQ(out.size(), 3u);
}
