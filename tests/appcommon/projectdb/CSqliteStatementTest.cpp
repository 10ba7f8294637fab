/*
 * Checks how CSqliteStatement binds values, runs writes and returns scalars, with the stored rows
 * mostly read back through the fixture's Query. Each Add call fills the next parameter number, and
 * an Execute call then runs the statement. Results tell the cases apart: a write gives the number
 * of changed rows or -1 on failure, ExecuteInsert gives the new id or 0, and scalars give 0 or
 * empty text when there is no row.
 */
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

#include "ProjectDbTestSupport.h"

namespace {

// The two rows take rowids 1 and 2, so the next insert into a fresh table gets 3.
const char* const kConfigTableSql =
    "CREATE TABLE Config([Key] TEXT, [Value] TEXT);"
    "INSERT INTO Config VALUES('Version', '1.0'), ('Owner', 'Nobody');";

class CSqliteStatementTest : public ProjectDbFileTest {};

} // namespace

// Parameters are bound by position: the order of the Add calls decides which
// placeholder a value fills, whatever name the call gives.
TEST_F(CSqliteStatementTest, AddCallsFillPlaceholdersInOrderOfFirstAppearance)
{
    const std::wstring path = MakeDatabase(kConfigTableSql);
    {
        // The block ends the statement and its connection before Query reads the file.
        CSqliteDatabase db(path);
        ASSERT_TRUE(db.Open());
        CSqliteStatement statement(L"Update Config Set [Value] = @Value Where [Key] = @key", &db);
        statement.AddTextParameter(L"@Value", L"2.0");
        statement.AddTextParameter(L"@key", L"Version");
        EXPECT_EQ(statement.ExecuteNonQuery(), 1);
    }
    EXPECT_EQ(Query(path, "SELECT [Value] FROM Config WHERE [Key] = 'Version'"), "2.0");
    {
        // The other order: the key text goes into Value of the row whose Key
        // is the value text.
        MakeDatabase("INSERT INTO Config VALUES('3.0', 'old');");
        CSqliteDatabase db(path);
        ASSERT_TRUE(db.Open());
        CSqliteStatement statement(L"Update Config Set [Value] = @Value Where [Key] = @key", &db);
        // @Value is number 1 and @key is number 2, so "Owner" becomes the new value and "3.0"
        // selects the row. Binding by name would have changed the Owner row instead.
        statement.AddTextParameter(L"@key", L"Owner");
        statement.AddTextParameter(L"@Value", L"3.0");
        EXPECT_EQ(statement.ExecuteNonQuery(), 1);
    }
    EXPECT_EQ(Query(path, "SELECT [Key] || '=' || [Value] FROM Config ORDER BY rowid"),
              "Version=2.0|Owner=Nobody|3.0=Owner");
}

TEST_F(CSqliteStatementTest, ARepeatedPlaceholderTakesOneNumber)
{
    const std::wstring path = MakeDatabase(kConfigTableSql);
    CSqliteDatabase db(path);
    ASSERT_TRUE(db.Open());
    // @Key is number 1 in both places and @Other is number 2, so a third Add call is out of range.
    // The first row matches by its key and the second by its value "Nobody"; both get "Version!".
    CSqliteStatement statement(L"Update Config Set [Value] = @Key || '!' Where [Key] = @Key Or [Value] = @Other", &db);
    statement.AddTextParameter(L"@Key", L"Version");
    statement.AddTextParameter(L"@Key", L"Nobody");  // fills @Other
    EXPECT_EQ(statement.AddTextParameter(L"@Other", L"unused"), SQLITE_RANGE);
    EXPECT_EQ(statement.ExecuteNonQuery(), 2);
    EXPECT_EQ(Query(path, "SELECT [Value] FROM Config ORDER BY rowid"), "Version!|Version!");
}

TEST_F(CSqliteStatementTest, TheNewRowIdComesFromTheSameStatementObject)
{
    const std::wstring path = MakeDatabase(kConfigTableSql);
    CSqliteDatabase db(path);
    ASSERT_TRUE(db.Open());
    CSqliteStatement statement(L"Insert Into Config([Key], [Value]) Values (@Key, @Value)", &db);
    statement.AddTextParameter(L"@Key", L"Third");
    statement.AddTextParameter(L"@Value", L"3");
    ASSERT_EQ(statement.ExecuteNonQuery(), 1);
    // SetCommandText puts a new command in the same object. last_insert_rowid belongs to the
    // connection, so it must be asked on the one that did the insert.
    statement.SetCommandText(L"Select last_insert_rowid()");
    EXPECT_EQ(statement.ExecuteScalar(), 3);
    // The count of parameters goes on: the next Add call binds number 3.
    statement.SetCommandText(L"Select ifnull(@A, '-') || ifnull(@B, '-') || ifnull(@C, '-')");
    // Two values were added before, so "x" goes to @C. @A and @B stay unbound, which SQLite reads
    // as NULL, and ifnull shows each as "-".
    statement.AddTextParameter(L"@A", L"x");
    EXPECT_EQ(statement.ExecuteScalarString(), L"--x");
}

// After a failed insert the connection's previous insert id is not the
// answer: a failed insert gives 0.
TEST_F(CSqliteStatementTest, ExecuteInsertGivesTheNewIdOrNothing)
{
    // The unique index is what makes the second insert of the same key fail.
    const std::wstring path = MakeDatabase(std::string(kConfigTableSql) + "CREATE UNIQUE INDEX KeyOnce ON Config([Key]);");
    CSqliteDatabase db(path);
    ASSERT_TRUE(db.Open());
    // A new statement for each call starts the parameter count at 1 again.
    const auto insert = [&db](const wchar_t* key) {
        CSqliteStatement statement(L"Insert Into Config([Key], [Value]) Values (@Key, 'v')", &db);
        statement.AddTextParameter(L"@Key", key);
        return statement.ExecuteInsert();
    };
    EXPECT_EQ(insert(L"Third"), 3);
    EXPECT_EQ(insert(L"Third"), 0);
    EXPECT_EQ(db.GetFailedStatementCount(), 1);
    // A statement that names an unknown table cannot be compiled, and gives 0 just as a failed
    // insert does.
    CSqliteStatement notCompiled(L"Insert Into Missing Values (1)", &db);
    EXPECT_EQ(notCompiled.ExecuteInsert(), 0);
}

TEST_F(CSqliteStatementTest, ResultsOfWritesAndScalars)
{
    const std::wstring path = MakeDatabase(kConfigTableSql);
    CSqliteDatabase db(path);
    ASSERT_TRUE(db.Open());
    // No matching row is a success with 0 changes; only a statement that fails gives -1.
    EXPECT_EQ(CSqliteStatement(L"Update Config Set [Value] = 'x' Where [Key] = 'None'", &db).ExecuteNonQuery(), 0);
    EXPECT_EQ(CSqliteStatement(L"Insert Into Missing Values (1)", &db).ExecuteNonQuery(), -1);
    EXPECT_EQ(CSqliteStatement(L"Select Count(*) From Config", &db).ExecuteScalar(), 2);
    EXPECT_EQ(CSqliteStatement(L"Select [Value] From Config Where [Key] = 'Owner'", &db).ExecuteScalarString(),
              L"Nobody");
    EXPECT_EQ(CSqliteStatement(L"Select [Value] From Config Where [Key] = 'None'", &db).ExecuteScalarString(), L"");
    // A scalar of 0 can therefore mean a missing row as well as a stored 0.
    EXPECT_EQ(CSqliteStatement(L"Select [Value] From Config Where [Key] = 'None'", &db).ExecuteScalar(), 0);
}

// Values of every kind keep what the caller gave; a bound temporary cannot
// dangle, and a text keeps characters that the ANSI code page lacks, while the
// statement text itself loses them.
TEST_F(CSqliteStatementTest, BoundValuesArriveWholeWhileTheStatementTextPassesThroughAnsi)
{
    const std::wstring path = MakeDatabase("CREATE TABLE T(Name TEXT, Code INTEGER, Size REAL, Flag TEXT);");
    CSqliteDatabase db(path);
    ASSERT_TRUE(db.Open());
    CSqliteStatement insert(L"Insert Into T Values (@Name, @Code, @Size, @Flag)", &db);
    // The joined string is destroyed at the end of this line, before the insert runs, so the
    // statement cannot rely on the caller's buffer.
    insert.AddTextParameter(L"@Name", std::wstring(L"配线架") + L"\U0001F600한");
    // The last argument decides: true binds NULL and ignores the number, while false below binds
    // the number, even when it is 0.
    insert.AddNullableIntParameter(L"@Code", 0, true);
    insert.AddDoubleParameter(L"@Size", 2.75);
    insert.AddBoolParameter(L"@Flag", true);
    ASSERT_EQ(insert.ExecuteNonQuery(), 1);
    // Here the name is part of the statement text, so the emoji arrives as "?". Size is not listed
    // and stays NULL.
    CSqliteStatement(L"Insert Into T(Name, Code, Flag) Values ('配线架\U0001F600', 0, 'N')", &db).ExecuteNonQuery();
    CSqliteStatement zero(L"Update T Set Code = @Code Where Flag = 'N'", &db);
    zero.AddNullableIntParameter(L"@Code", 0, false);
    zero.ExecuteNonQuery();

    EXPECT_EQ(Query(path, "SELECT Name || '/' || ifnull(Code, 'NULL') || '/' || ifnull(Size, 'NULL') || '/' || Flag "
                          "FROM T ORDER BY rowid"),
              "配线架\U0001F600한/NULL/2.75/Y|配线架?/0/NULL/N");
}

// A missing file leaves a statement that yields nothing and fails quietly.
TEST_F(CSqliteStatementTest, OnAMissingDatabaseEverythingYieldsNothing)
{
    CSqliteDatabase db((m_folder / "Missing.db").wstring());
    EXPECT_FALSE(db.Open());
    CSqliteStatement statement(L"Select 1", &db);
    // With no compiled statement there is nothing to bind to, so SQLite's misuse code comes back
    // rather than a range error.
    EXPECT_EQ(statement.AddIntParameter(L"@A", 1), SQLITE_MISUSE);
    EXPECT_EQ(statement.ExecuteScalar(), 0);
    EXPECT_EQ(statement.ExecuteScalarString(), L"");
    EXPECT_EQ(statement.ExecuteNonQuery(), -1);
    // A reader is still returned, so callers can go straight to Read, which gives false.
    EXPECT_FALSE(statement.ExecuteReader().Read());
    db.BeginTrans();
    db.CommitTrans();
    EXPECT_FALSE(std::filesystem::exists(m_folder / "Missing.db"));
}
