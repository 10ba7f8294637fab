/*
 * Checks that a conduit type is stored with all its fields and with its norm and material
 * relations, which are filed under kind 4 and the type's id. Each test makes a database current,
 * works through CPipeDbUtil, then reads back either through the same functions or with plain SQL
 * where the stored form matters. Writes with relations must succeed or fail as a whole. Listing
 * depends on the enabled flag, and an id without a row is treated differently by update and by
 * delete.
 */
#include "appcommon/projectdb/CPipeDbUtil.h"

#include "RelationVectors.h"
#include "SchemaDatabaseTest.h"

#include <filesystem>

namespace {

// Type 2 is disabled and type 4 has an empty name. The relations of kind 4 for id 9 belong to no
// row in Pipe, and the kind 3 relation shares id 1 with a type.
const char* const kPipeRows =
    "INSERT INTO Pipe(PipeID, Name, Spec, Enabled) VALUES (1, '焊接钢管', 'SC20', 'Y'), (2, '镀锌钢管', 'RC50', 'N'), "
    "(3, '焊接钢管', 'SC25', 'Y'), (4, '', 'none', 'Y');"
    "INSERT INTO RDItemDingERelation(RDItemType, RDItemID, DingEID, Formula) VALUES (4, 1, 1, 'f'), (4, 9, 2, 'f'), "
    "(3, 1, 3, 'f');"
    "INSERT INTO RDItemSBCLRelation(RDItemType, RDItemID, SBCLID, Formula) VALUES (4, 1, 1, 'f'), (4, 9, 2, 'f');";

class CPipeDbUtilTest : public SchemaDatabaseTest {
protected:
    // Enabled is false because a new CPipe starts as true: a writer or reader that skips the flag
    // would otherwise go unnoticed.
    static CPipe Conduit(const std::wstring& name, const std::wstring& spec)
    {
        CPipe pipe;
        pipe.Name = name;
        pipe.MaterialName = L"新设" + name;
        pipe.Spec = spec;
        pipe.Unit = L"m";
        pipe.Formula = L"[数量]*1.05";
        pipe.Remark = L"吊顶内'明敷";
        pipe.ColorIndex = 140;
        pipe.LineWidth = 0.35;
        pipe.LineType = L"DASHED";
        pipe.Elevation = -0.1;
        pipe.Enabled = false;
        return pipe;
    }

    static std::vector<int> Ids(const std::vector<CPipe>& pipes)
    {
        std::vector<int> ids;
        for (const CPipe& pipe : pipes)
            ids.push_back(pipe.PipeID);
        return ids;
    }
};

} // namespace

TEST_F(CPipeDbUtilTest, AConduitTypeRoundTripsAllItsFields)
{
    UseSchemaDatabase();
    const CPipe written = Conduit(L"O'Hara 管 𝄞", L"SC20");
    const int id = CPipeDbUtil::InsertPipe(written);
    ASSERT_GT(id, 0);
    CPipe read;
    ASSERT_TRUE(CPipeDbUtil::GetPipeById(id, read));
    EXPECT_EQ(read.PipeID, id);
    EXPECT_EQ(read.Name, written.Name);
    EXPECT_EQ(read.MaterialName, written.MaterialName);
    EXPECT_EQ(read.Spec, L"SC20");
    EXPECT_EQ(read.Unit, L"m");
    EXPECT_EQ(read.Formula, L"[数量]*1.05");
    EXPECT_EQ(read.Remark, L"吊顶内'明敷");
    EXPECT_EQ(read.ColorIndex, 140);
    // The comparison is exact, so a number written with too few digits would fail here.
    EXPECT_EQ(read.LineWidth, 0.35);
    EXPECT_EQ(read.LineType, L"DASHED");
    EXPECT_EQ(read.Elevation, -0.1);
    EXPECT_FALSE(read.Enabled);
    // In the table the flag is a letter, not a number.
    EXPECT_EQ(QueryCurrent("SELECT Enabled FROM Pipe"), "N");

    read.Name = L"改名'";
    // Only the name is written; the spec read back below is still the one from the insert.
    EXPECT_TRUE(CPipeDbUtil::UpdatePipeName(read));
    CPipe renamed;
    ASSERT_TRUE(CPipeDbUtil::GetPipeById(id, renamed));
    EXPECT_EQ(renamed.Name, L"改名'");
    EXPECT_EQ(renamed.Spec, L"SC20");
    // The next id has no row, so both rename and read fail, and the record passed to the read
    // keeps its values.
    read.PipeID = id + 1;
    EXPECT_FALSE(CPipeDbUtil::UpdatePipeName(read));
    EXPECT_FALSE(CPipeDbUtil::GetPipeById(id + 1, renamed));
    EXPECT_EQ(renamed.Name, L"改名'");
}

TEST_F(CPipeDbUtilTest, ListsByEnabledFlagAndByName)
{
    UseSchemaDatabase(kPipeRows);
    std::vector<CPipe> pipes;
    // With true the disabled types are listed too; with false type 2 drops out. The list is
    // replaced by each call: the second gives three ids, not seven.
    CPipeDbUtil::GetPipes(true, pipes);
    EXPECT_EQ(Ids(pipes), (std::vector<int>{1, 2, 3, 4}));
    CPipeDbUtil::GetPipes(false, pipes);
    EXPECT_EQ(Ids(pipes), (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(CPipeDbUtil::GetPipesByName(L"焊接钢管", pipes));
    EXPECT_EQ(Ids(pipes), (std::vector<int>{1, 3}));
    // The only type of this name is disabled, so the search by name finds nothing and also empties
    // the list.
    EXPECT_FALSE(CPipeDbUtil::GetPipesByName(L"镀锌钢管", pipes));
    EXPECT_TRUE(pipes.empty());
    // An empty name is compared like any other and does not stand for every type.
    EXPECT_TRUE(CPipeDbUtil::GetPipesByName(L"", pipes));
    EXPECT_EQ(Ids(pipes), (std::vector<int>{4}));
    // The quote must stay part of the name; unescaped in a statement it would make the condition
    // true for every row.
    EXPECT_FALSE(CPipeDbUtil::GetPipesByName(L"焊接钢管' Or '1'='1", pipes));
}

TEST_F(CPipeDbUtilTest, ATypeIsWrittenWithItsRelations)
{
    UseSchemaDatabase();
    auto norms = NormRelations(4, {1, 2});
    auto materials = MaterialRelations(4, {3});
    const int id = CPipeDbUtil::InsertPipe(Conduit(L"管", L"1"), norms, materials);
    ASSERT_GT(id, 0);
    // The insert puts the new id into the caller's relation records, as it is known only after the
    // row is written.
    EXPECT_EQ(norms[0].RDItemID, id);
    EXPECT_EQ(norms[1].RDItemID, id);
    EXPECT_EQ(materials[0].RDItemID, id);
    const std::string item = std::to_string(id);
    EXPECT_EQ(QueryCurrent(kRelationRowsQuery), "D4:" + item + ":1 D4:" + item + ":2 S4:" + item + ":3");
}

// A relation that cannot be written takes the row with it.
TEST_F(CPipeDbUtilTest, AFailingRelationInsertLeavesNothing)
{
    UseSchemaDatabase(kPipeRows);
    // Material 5 is accepted and 7 is refused, so the undo has to cover the type's row, its norm
    // relation and a material relation.
    Execute("CREATE TRIGGER FailMaterial BEFORE INSERT ON RDItemSBCLRelation WHEN NEW.SBCLID = 7 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const std::string before = QueryCurrent(kRelationRowsQuery);
    auto norms = NormRelations(4, {1});
    auto materials = MaterialRelations(4, {5, 7});
    EXPECT_EQ(CPipeDbUtil::InsertPipe(Conduit(L"新管", L"1"), norms, materials), 0);
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM Pipe"), "4");
    EXPECT_EQ(QueryCurrent(kRelationRowsQuery), before);

    // The same lists on an existing type: its old name and old relations must both be back after
    // the failure.
    CPipe pipe = Conduit(L"改", L"SC20");
    pipe.PipeID = 1;
    EXPECT_FALSE(CPipeDbUtil::UpdatePipe(pipe, norms, materials));
    EXPECT_EQ(QueryCurrent("SELECT Name FROM Pipe WHERE PipeID = 1"), "焊接钢管");
    EXPECT_EQ(QueryCurrent(kRelationRowsQuery), before);
}

TEST_F(CPipeDbUtilTest, AnUpdateReplacesTheRelationsOfExistingTypesOnly)
{
    UseSchemaDatabase(kPipeRows);
    CPipe pipe = Conduit(L"焊接钢管", L"SC20");
    pipe.PipeID = 1;
    // The empty list removes D4:1:1, and S4:1:1 is replaced by S4:1:8. The rows of id 9 and of
    // kind 3 are not touched.
    std::vector<CRDItemDingERelation> noNorms;
    auto materials = MaterialRelations(4, {8});
    EXPECT_TRUE(CPipeDbUtil::UpdatePipe(pipe, noNorms, materials));
    EXPECT_EQ(QueryCurrent(kRelationRowsQuery), "D4:9:2 D3:1:3 S4:9:2 S4:1:8");
    EXPECT_EQ(QueryCurrent("SELECT Elevation || ',' || Enabled FROM Pipe WHERE PipeID = 1"), "-0.1,N");

    // Id 9 has relations but no row in Pipe. The update is refused and neither removes those
    // relations nor adds new ones.
    pipe.PipeID = 9;
    auto norms = NormRelations(4, {1});
    EXPECT_FALSE(CPipeDbUtil::UpdatePipe(pipe, norms, materials));
    EXPECT_EQ(QueryCurrent(kRelationRowsQuery), "D4:9:2 D3:1:3 S4:9:2 S4:1:8");
}

// Relations filed under an id whose row is gone go too; relations of
// other kinds with the same id stay.
TEST_F(CPipeDbUtilTest, DeletingATypeRemovesItsRelations)
{
    UseSchemaDatabase(kPipeRows);
    // The result tells whether a type was deleted, not whether anything was: it is false here
    // although D4:9:2 and S4:9:2 disappear.
    EXPECT_FALSE(CPipeDbUtil::DeletePipe(9));
    EXPECT_EQ(QueryCurrent(kRelationRowsQuery), "D4:1:1 D3:1:3 S4:1:1");
    EXPECT_TRUE(CPipeDbUtil::DeletePipe(1));
    EXPECT_EQ(QueryCurrent(kRelationRowsQuery), "D3:1:3");
    EXPECT_EQ(QueryCurrent("SELECT PipeID FROM Pipe ORDER BY 1"), "2|3|4");
}

TEST_F(CPipeDbUtilTest, AMissingDatabaseGivesEmptyResults)
{
    UseMissingDatabase();
    // The list starts with one element to show that it is emptied even when nothing can be read.
    std::vector<CPipe> pipes(1);
    CPipeDbUtil::GetPipes(true, pipes);
    EXPECT_TRUE(pipes.empty());
    auto norms = NormRelations(4, {1});
    auto materials = MaterialRelations(4, {1});
    EXPECT_EQ(CPipeDbUtil::InsertPipe(Conduit(L"管", L"1"), norms, materials), 0);
    EXPECT_FALSE(CPipeDbUtil::DeletePipe(1));
    // SQLite can create a file when it opens a path that does not exist; neither reading nor
    // writing may leave one behind.
    EXPECT_FALSE(std::filesystem::exists(cad::fsPath(g_strDatabasePath)));
}
