/*
 * Checks that a transaction stands or falls as a whole, using a table whose trigger can make a
 * chosen insert fail. Each case opens a database, starts a transaction on it and sends inserts
 * through the same database object, so the transaction has to learn of their failures from there.
 * The file is then read back through a separate SQLite connection, which sees just what was really
 * committed.
 */
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

#include "ProjectDbTestSupport.h"

namespace {

class CSqliteTransactionTest : public ProjectDbFileTest {
protected:
    // Table T refuses the value 'bad'.
    std::wstring MakeGuardedTable()
    {
        // RAISE(ABORT) undoes only the refused insert and leaves an open transaction running, so
        // later inserts can still succeed.
        return MakeDatabase("CREATE TABLE T(A TEXT);"
                            "CREATE TRIGGER RefuseBad BEFORE INSERT ON T WHEN NEW.A = 'bad' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }

    static int Insert(CSqliteDatabase& db, const wchar_t* value)
    {
        CSqliteStatement statement(L"Insert Into T Values (@A)", &db);
        statement.AddTextParameter(L"@A", value);
        return statement.ExecuteNonQuery();
    }
};

} // namespace

TEST_F(CSqliteTransactionTest, CommitsOnlyWhenEveryStatementSucceeded)
{
    const std::wstring path = MakeGuardedTable();
    {
        // The block closes the database before Query opens the file; the transaction, declared
        // last, is destroyed before its database.
        CSqliteDatabase db(path);
        ASSERT_TRUE(db.Open());
        CSqliteTransaction transaction(db);
        Insert(db, L"kept");
        Insert(db, L"also kept");
        EXPECT_TRUE(transaction.Commit());
    }
    {
        CSqliteDatabase db(path);
        ASSERT_TRUE(db.Open());
        CSqliteTransaction transaction(db);
        Insert(db, L"dropped");
        EXPECT_EQ(Insert(db, L"bad"), -1);
        // This insert is valid in itself, yet must vanish because an earlier one failed.
        Insert(db, L"dropped too");
        EXPECT_FALSE(transaction.Commit());
    }
    EXPECT_EQ(Query(path, "SELECT A FROM T ORDER BY rowid"), "kept|also kept");
}

// A failure before the transaction began is not the transaction's; an
// unended one rolls back with its scope; one on a database that did not
// open never commits.
TEST_F(CSqliteTransactionTest, CountsOnlyItsOwnFailuresAndRollsBackUnended)
{
    const std::wstring path = MakeGuardedTable();
    {
        CSqliteDatabase db(path);
        ASSERT_TRUE(db.Open());
        EXPECT_EQ(Insert(db, L"bad"), -1);
        CSqliteTransaction transaction(db);
        Insert(db, L"kept");
        EXPECT_TRUE(transaction.Commit());
        // The first Commit ended the transaction, so a second has nothing to commit and reports
        // false.
        EXPECT_FALSE(transaction.Commit());
    }
    {
        CSqliteDatabase db(path);
        ASSERT_TRUE(db.Open());
        CSqliteTransaction transaction(db);
        Insert(db, L"never committed");
    }
    EXPECT_EQ(Query(path, "SELECT A FROM T"), "kept");

    CSqliteDatabase missing((m_folder / "missing.db").wstring());
    missing.Open();
    CSqliteTransaction transaction(missing);
    EXPECT_EQ(Insert(missing, L"x"), -1);
    EXPECT_FALSE(transaction.Commit());
}
