/*
 * Checks storage of norms in the project database: single inserts, reads and updates, the move
 * between catalogs, and the bulk replacement used by an import. Each test first picks a fresh
 * schema database or a missing one, then calls the static functions, which find the database by
 * its configured path. ReadDingEs differs: it runs the caller's statement on a connection the
 * caller has opened. Several tests look at the tables directly through QueryCurrent, so that a
 * result does not rest on the functions under test alone.
 */
#include "appcommon/projectdb/CDingEDbUtil.h"

#include "SchemaDatabaseTest.h"

#include "appcommon/projectdb/CSqliteDatabase.h"

#include <filesystem>

namespace {

// A quote and characters outside GBK: each must reach the table whole.
const std::wstring kAwkwardName = L"O'Brien's \"norm\" 𝄞 ẞ";

class CDingEDbUtilTest : public SchemaDatabaseTest {
protected:
    // Fills the text fields with quotes and characters that a statement built by joining text, or
    // a conversion through GBK, would damage. DingEID is not set here; the database assigns it on
    // insert.
    static CDingE Norm(const std::wstring& name, const std::wstring& number, double price, int catalogId = 0)
    {
        CDingE dingE;
        dingE.Name = name;
        dingE.Number = number;
        dingE.Price = price;
        dingE.Remark = L"备注'";
        dingE.Spec = L"规格 ✓";
        dingE.Unit = L"个";
        dingE.DingECatalogID = catalogId;
        return dingE;
    }
};

} // namespace

TEST_F(CDingEDbUtilTest, ANormRoundTripsWithQuotesAndCharactersOutsideGbk)
{
    UseSchemaDatabase();
    const int id = CDingEDbUtil::InsertDingE(Norm(kAwkwardName, L"WD-01-'01", 12.5, 3));
    // A failed insert gives 0, and reading by that id would say nothing about the round trip.
    ASSERT_GT(id, 0);
    CDingE read;
    ASSERT_TRUE(CDingEDbUtil::GetDingEById(id, read));
    EXPECT_EQ(read.DingEID, id);
    EXPECT_EQ(read.Name, kAwkwardName);
    EXPECT_EQ(read.Number, L"WD-01-'01");
    EXPECT_EQ(read.Price, 12.5);
    EXPECT_EQ(read.Remark, L"备注'");
    EXPECT_EQ(read.Spec, L"规格 ✓");
    EXPECT_EQ(read.Unit, L"个");
    EXPECT_EQ(read.DingECatalogID, 3);
    // The formula was never set, and it comes back as an empty text.
    EXPECT_TRUE(read.RFormula.empty());

    std::vector<CDingE> all;
    CDingEDbUtil::GetAllDingEs(all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Name, kAwkwardName);
    EXPECT_EQ(all[0].Price, 12.5);
}

// The update keeps the stored catalog; the norm moves only through
// SetDingECatalog, and a catalog lists only its own norms.
TEST_F(CDingEDbUtilTest, UpdateKeepsTheCatalogAndSetDingECatalogMovesTheNorm)
{
    UseSchemaDatabase();
    CDingE norm = Norm(L"安装", L"WD-01-001", 30.0, 1);
    // The id must be stored in the record, because UpdateDingE finds its row by DingEID.
    norm.DingEID = CDingEDbUtil::InsertDingE(norm);
    CDingEDbUtil::InsertDingE(Norm(L"其他", L"WD-01-002", 7.25, 2));
    norm.Name = kAwkwardName;
    // The record now claims catalog 2 while the row is in catalog 1. After the update the norm is
    // still listed under 1 with its new name, so the name was written and the catalog was not.
    norm.DingECatalogID = 2;
    EXPECT_TRUE(CDingEDbUtil::UpdateDingE(norm));

    std::vector<CDingE> ofCatalog;
    EXPECT_TRUE(CDingEDbUtil::GetDingEsOfCatalog(1, ofCatalog));
    ASSERT_EQ(ofCatalog.size(), 1u);
    EXPECT_EQ(ofCatalog[0].Name, kAwkwardName);

    EXPECT_TRUE(CDingEDbUtil::SetDingECatalog(norm.DingEID, 2));
    // False here means that the catalog has no norms left, not that the query failed; the list is
    // emptied as well.
    EXPECT_FALSE(CDingEDbUtil::GetDingEsOfCatalog(1, ofCatalog));
    EXPECT_TRUE(ofCatalog.empty());
    EXPECT_TRUE(CDingEDbUtil::GetDingEsOfCatalog(2, ofCatalog));
    // The moved norm joins the one inserted into catalog 2 at the start.
    EXPECT_EQ(ofCatalog.size(), 2u);
}

TEST_F(CDingEDbUtilTest, AnIdNotInTheTableChangesNothing)
{
    UseSchemaDatabase();
    // A failed read must leave this record alone, so its name is checked afterwards.
    CDingE untouched = Norm(L"原样", L"X", 1.0);
    EXPECT_FALSE(CDingEDbUtil::GetDingEById(99, untouched));
    EXPECT_EQ(untouched.Name, L"原样");
    untouched.DingEID = 99;
    EXPECT_FALSE(CDingEDbUtil::UpdateDingE(untouched));
    EXPECT_FALSE(CDingEDbUtil::SetDingECatalog(99, 1));
    // The update must not turn into an insert when the id is unknown.
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM DingE"), "0");
}

// The import deletes every norm, then inserts the imported ones without
// their ids or catalogs. Relations that named the deleted norms go with
// them, and ids are never given again, so no relation comes to name an
// imported norm by chance.
TEST_F(CDingEDbUtilTest, BulkReplacementTakesTheRelationsOfTheDeletedNormsAlong)
{
    // The relations have different item types, 1 and 3, and both must go with their norms.
    UseSchemaDatabase("INSERT INTO DingE(DingEID, Name, DingECatalogID) VALUES (1, 'a', 1), (2, 'b', 1);"
                      "INSERT INTO RDItemDingERelation(RDItemType, RDItemID, DingEID, Formula) VALUES "
                      "(1, 10, 1, '[数量]'), (3, 11, 2, '[数量]*2');");
    EXPECT_TRUE(CDingEDbUtil::DeleteAllDingEs());
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM DingE"), "0");
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM RDItemDingERelation"), "0");

    // Catalog 5 is set on purpose: the bulk insert must drop it, since the catalogs of the source
    // need not exist here.
    const std::vector<CDingE> imported = {Norm(L"一", L"1", 1.0, 5), Norm(kAwkwardName, L"2", 2.0, 5),
                                          Norm(L"三", L"3", 3.0, 5)};
    EXPECT_TRUE(CDingEDbUtil::InsertDingEs(imported));
    // The ids go on from 3 although the table was empty, because 1 and 2 are not given out again.
    // QueryCurrent joins the rows with a bar.
    EXPECT_EQ(QueryCurrent("SELECT DingEID || ':' || ifnull(DingECatalogID, 'NULL') FROM DingE ORDER BY DingEID"),
              "3:NULL|4:NULL|5:NULL");
    std::vector<CDingE> ofCatalog;
    EXPECT_FALSE(CDingEDbUtil::GetDingEsOfCatalog(5, ofCatalog));
    std::vector<CDingE> all;
    CDingEDbUtil::GetAllDingEs(all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].Name, kAwkwardName);
}

TEST_F(CDingEDbUtilTest, AFailingStatementLeavesTheNormsAsTheyWere)
{
    // The first trigger refuses a norm named bad, so that a bulk insert can fail after part of it
    // has gone in.
    UseSchemaDatabase("INSERT INTO DingE(DingEID, Name) VALUES (1, 'kept');"
                      "INSERT INTO RDItemDingERelation(RDItemType, RDItemID, DingEID, Formula) VALUES (1, 10, 1, 'f');"
                      "CREATE TRIGGER FailImport BEFORE INSERT ON DingE WHEN NEW.Name = 'bad' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The good norm comes first and is accepted before the bad one is refused. Finding only the
    // kept row afterwards shows that the whole list is one unit: a failure takes back the earlier
    // inserts.
    EXPECT_FALSE(CDingEDbUtil::InsertDingEs({Norm(L"good", L"1", 1.0), Norm(L"bad", L"2", 2.0)}));
    EXPECT_EQ(QueryCurrent("SELECT Name FROM DingE"), "kept");

    // This trigger is added after the insert check and makes deletion of a norm fail. The relation
    // must survive along with the norm, whichever of the two is deleted first.
    Execute("CREATE TRIGGER FailDelete BEFORE DELETE ON DingE BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_FALSE(CDingEDbUtil::DeleteAllDingEs());
    EXPECT_EQ(QueryCurrent("SELECT Name FROM DingE"), "kept");
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM RDItemDingERelation"), "1");
}

TEST_F(CDingEDbUtilTest, AMissingDatabaseGivesEmptyResultsAndStaysMissing)
{
    UseMissingDatabase();
    // Holds one blank norm so that the check for an empty list means something.
    std::vector<CDingE> norms(1);
    CDingEDbUtil::GetAllDingEs(norms);
    EXPECT_TRUE(norms.empty());
    EXPECT_FALSE(CDingEDbUtil::GetDingEsOfCatalog(1, norms));
    EXPECT_EQ(CDingEDbUtil::InsertDingE(Norm(L"a", L"1", 1.0)), 0);
    EXPECT_FALSE(CDingEDbUtil::InsertDingEs({Norm(L"a", L"1", 1.0)}));
    EXPECT_FALSE(CDingEDbUtil::DeleteAllDingEs());
    // SQLite creates a missing file when opened with its default flags; the calls above must not
    // leave an empty database behind.
    EXPECT_FALSE(std::filesystem::exists(cad::fsPath(g_strDatabasePath)));
}

// The caller's statement on the caller's open database: its rows, in its
// order, in place of what the list held.
TEST_F(CDingEDbUtilTest, ReadDingEsReadsTheRowsOfTheGivenStatement)
{
    UseSchemaDatabase();
    const int first = CDingEDbUtil::InsertDingE(Norm(L"安装", L"WD-01", 30.0, 1));
    const int second = CDingEDbUtil::InsertDingE(Norm(kAwkwardName, L"WD-02", 12.5, 2));
    CSqliteDatabase database(g_strDatabasePath);
    ASSERT_TRUE(database.Open());
    std::vector<CDingE> out{Norm(L"旧", L"", 0.0)};
    // The descending order returns the second norm first, which shows that rows come in the order
    // of the statement and not of the table.
    CDingEDbUtil::ReadDingEs(L"Select * From DingE Order By DingEID Desc", &database, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].DingEID, second);
    EXPECT_EQ(out[0].Name, kAwkwardName);
    EXPECT_EQ(out[0].Price, 12.5);
    EXPECT_EQ(out[0].DingECatalogID, 2);
    EXPECT_TRUE(out[0].RFormula.empty());
    EXPECT_EQ(out[1].DingEID, first);
    // A null statement or a null database reads nothing but still empties the list. The old entry
    // is put back in between so that the second case has something to clear.
    CDingEDbUtil::ReadDingEs(nullptr, &database, out);
    EXPECT_TRUE(out.empty());
    out.push_back(Norm(L"旧", L"", 0.0));
    CDingEDbUtil::ReadDingEs(L"Select * From DingE", nullptr, out);
    EXPECT_TRUE(out.empty());
}
