#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CodePageConversion.h"

#include "host/platform/Path.h"

#include "ProjectDbTestSupport.h"

#include <fstream>
#include <memory>

namespace {

class CSqliteDatabaseTest : public ProjectDbFileTest {};

} // namespace

TEST_F(CSqliteDatabaseTest, OpeningAMissingFileFailsAndCreatesNothing)
{
    const std::filesystem::path missing = m_folder / "Database" / "WeakCurrent.db";
    CSqliteDatabase db(missing.wstring());
    EXPECT_FALSE(db.Open());
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.GetHandle(), nullptr);
    db.Close();
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// The path is found as the host finds files: another case of its names and
// backslashes still reach the one file, and no empty database appears.
TEST_F(CSqliteDatabaseTest, OpensTheFileTheHostResolves)
{
    MakeDatabase("CREATE TABLE Pipe(PipeID INTEGER PRIMARY KEY);");
    CSqliteDatabase db(m_folder.wstring() + L"\\weakcurrent.DB");
    ASSERT_TRUE(db.Open());
    EXPECT_TRUE(db.TableExist("Pipe"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), std::filesystem::directory_iterator()), 1);
}

// A path in the ANSI code page cannot name a file whose name it lacks.
TEST_F(CSqliteDatabaseTest, APathOutsideTheAnsiCodePageNamesNoFile)
{
    const std::wstring path = m_folder.wstring() + L"/\U0001F600.db";
    std::ofstream(cad::fsPath(path)).put('x');
    ASSERT_TRUE(std::filesystem::exists(cad::fsPath(path)));
    EXPECT_FALSE(CSqliteDatabase(path).Open());

    const std::wstring chinese = MakeDatabase("CREATE TABLE T(A TEXT);", "弱电.db");
    EXPECT_TRUE(CSqliteDatabase(chinese).Open());
}

// SQLite keeps a connection open while a statement on it exists; the
// database object closes it at the end all the same.
TEST_F(CSqliteDatabaseTest, CloseWaitsForTheStatementsOnTheConnection)
{
    const std::wstring path = MakeDatabase("CREATE TABLE T(A TEXT);");
    CSqliteDatabase db(path);
    ASSERT_TRUE(db.Open());
    auto statement = std::make_unique<CSqliteStatement>(L"Select * From T", &db);
    db.Close();
    EXPECT_TRUE(db.IsOpen());
    statement.reset();
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.GetHandle(), nullptr);
    db.Close();
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(CSqliteDatabaseTest, TransactionsCommitOrRollBackTheirWrites)
{
    const std::wstring path = MakeDatabase("CREATE TABLE T(A TEXT);");
    {
        CSqliteDatabase db(path);
        ASSERT_TRUE(db.Open());
        db.BeginTrans();
        CSqliteStatement(L"Insert Into T Values ('kept')", &db).ExecuteNonQuery();
        EXPECT_EQ(Query(path, "SELECT count(*) FROM T"), "0");  // not yet seen by another connection
        db.CommitTrans();
        db.BeginTrans();
        CSqliteStatement(L"Insert Into T Values ('dropped')", &db).ExecuteNonQuery();
        db.RollbackTrans();
        db.Close();
    }
    EXPECT_EQ(Query(path, "SELECT A FROM T"), "kept");
}

// The table name is a bound value and a quoted identifier: quotes in it
// name a table, never change the statement.
TEST_F(CSqliteDatabaseTest, TableAndFieldLookUpsTakeAnyName)
{
    const std::wstring path = MakeDatabase(
        "CREATE TABLE Config([Key] TEXT, [Value] TEXT);"
        "CREATE TABLE [it's] (Spec TEXT);"
        "CREATE TABLE [say \"hi\"] (Remark TEXT);"
        "CREATE TABLE [设备] (名称 TEXT);");
    CSqliteDatabase db(path);
    ASSERT_TRUE(db.Open());

    struct Case {
        const char* table;
        const char* field;
        bool tableExists;
        bool fieldExists;
    };
    const Case cases[] = {
        {"Config", "Value", true, true},
        {"Config", "value", true, false},  // column names compare with case
        {"Config", "Missing", true, false},
        {"it's", "Spec", true, true},
        {"say \"hi\"", "Remark", true, true},
        {"Config' OR '1'='1", "Key", false, false},
        {"Config\" WHERE 1; --", "Key", false, false},
        {"Missing", "Key", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(db.TableExist(c.table), c.tableExists);
        EXPECT_EQ(db.FieldExist(c.table, c.field), c.fieldExists);
    }
    const std::string table = CStringToAnsi(L"设备");
    EXPECT_TRUE(db.TableExist(table));
    EXPECT_TRUE(db.FieldExist(table, CStringToAnsi(L"名称")));
    EXPECT_EQ(Query(path, "SELECT count(*) FROM sqlite_master WHERE type='table'"), "4");

    CSqliteDatabase closed(path);
    EXPECT_FALSE(closed.TableExist("Config"));
    EXPECT_FALSE(closed.FieldExist("Config", "Key"));
}
