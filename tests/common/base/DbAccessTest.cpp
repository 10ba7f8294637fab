/*
 * Exercises the connection, command and reader classes against one central rule: the CDbConnection
 * objects share a single underlying connection. Opening with a different text switches it for
 * existing commands too, and releasing it leaves the remaining objects without one. The database
 * fixture opens a new file with a three-row Device table, and its tests go through commands that
 * use the current shared connection. Failures surface in two ways that the tests keep apart: some
 * appear as a message box with a neutral result, others leave the call as a COM error that
 * ComErrorCodeOf catches.
 */
#include "BaseTestSupport.h"
#include "ModuleTestSupport.h"

#include "common/base/CDbCommand.h"
#include "common/base/CDbConnection.h"
#include "common/base/CDbDataReader.h"
#include "common/base/CDbObject.h"
#include "host/data/OdbcRecordset.h"
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cwctype>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Two databases differ here by their Data Source alone, and that difference in the text is what
// makes Open switch files.
std::wstring JetText(const fs::path& file)
{
    return L"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + cad::fromFsPath(file) + L";Persist Security Info=False";
}

} // namespace

// Every test works on real SQLite files through the ODBC driver, reached
// with the Access connection texts the modules use.
class DbAccessTest : public BaseFileTest {
protected:
    // The shared connection outlives the objects that use it, so one left by an earlier test is
    // released before opening. Remark and Photo are not filled, so they are null in the three
    // rows; the binary field test depends on that for row 1.
    void SetUp() override
    {
        BaseFileTest::SetUp();
        CDbConnection::Release();
        main_ = NewDatabase(L"工程.mdb");
        connection_ = std::make_unique<CDbConnection>(JetText(main_));
        ASSERT_TRUE(connection_->Open());
        Run(L"CREATE TABLE Device(Id INTEGER PRIMARY KEY, Name TEXT, Remark TEXT, Price REAL, Count INTEGER, "
            L"Photo BLOB)");
        Run(L"INSERT INTO Device(Id, Name, Price, Count) VALUES(1, '探测器', 12.5, 3), (2, '模块', 40, 1), "
            L"(3, '摄像机', 800, 2)");
    }
    // The connection object goes first, then the shared connection, and the base fixture last, so
    // the database is no longer held open when the base cleans up.
    void TearDown() override
    {
        connection_.reset();
        CDbConnection::Release();
        BaseFileTest::TearDown();
    }

    fs::path NewDatabase(const std::wstring& name)
    {
        WriteBytes(name, ""); // an empty file is an empty SQLite database
        return FsPath(name);
    }
    // Returns the number of affected rows. A failing statement also returns 0 and does not throw;
    // its message box is then the sign of the mistake.
    std::int32_t Run(const std::wstring& sql)
    {
        CDbCommand command(sql, connection_.get());
        return command.ExecuteNonQuery();
    }
    // A query without rows yields a null object, which converts to 0, so 0 from here does not
    // prove that a row was found.
    std::int32_t Scalar(const std::wstring& sql)
    {
        CDbCommand command(sql, connection_.get());
        return command.ExecuteScalar().ToInteger();
    }
    // Reads from the current position to the end, so rows already read are not in the result and
    // the reader is used up afterwards.
    std::vector<std::wstring> Names(CDbDataReader& reader)
    {
        std::vector<std::wstring> names;
        while (reader.Read())
            names.push_back(reader[L"Name"].ToString());
        return names;
    }

    fs::path main_;
    std::unique_ptr<CDbConnection> connection_;
};

TEST_F(DbAccessTest, ObjectsShareOneConnectionAndSwitchItsDatabase)
{
    // Made before the switch below, so its two results show which database the shared connection
    // points to at each moment.
    CDbCommand countDevices(L"SELECT COUNT(1) FROM Device", connection_.get());
    connection_->BeginTrans();
    Run(L"DELETE FROM Device WHERE Id = 3");

    // The same text in other letter case keeps the connection: the open
    // transaction survives and commits.
    std::wstring upper = JetText(main_);
    for (auto& c : upper)
        c = static_cast<wchar_t>(std::towupper(c));
    // The file name in the text is upper case as well, which may name no existing file. That does
    // no harm because the open connection is kept and the text is not used to open anything. A
    // reopening would lose the uncommitted delete, and the count would not be 3 - 1 = 2.
    CDbConnection sameText(upper);
    EXPECT_TRUE(sameText.Open());
    connection_->CommitTrans();
    EXPECT_EQ(countDevices.ExecuteScalar().ToInteger(), 2);

    // Another text reopens the one connection, and commands made before
    // follow it to the other database.
    const fs::path other = NewDatabase(L"other.mdb");
    CDbConnection otherText(JetText(other));
    ASSERT_TRUE(otherText.Open());
    // The second database gets an empty table of the same name, so the old command still runs
    // there and its count changes from 2 to 0.
    CDbCommand(L"CREATE TABLE Device(Id INTEGER)", &otherText).ExecuteNonQuery();
    EXPECT_EQ(countDevices.ExecuteScalar().ToInteger(), 0);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(DbAccessTest, OnlyObjectsThatAreNotAccessCloseTheSharedConnection)
{
    {
        // Close on an object still marked as Access leaves the shared connection alone, so
        // connection_ keeps working after this block.
        CDbConnection access(JetText(main_));
        ASSERT_TRUE(access.Open());
        access.Close();
    }
    EXPECT_TRUE(connection_->TableExist(L"Device")); // still open

    CDbConnection server(JetText(main_));
    // With the mark removed, Close really ends the shared connection, also for connection_. A
    // second Close and a Release with nothing left open must both be accepted.
    server.SetIsAccessConnection(false);
    ASSERT_TRUE(server.Open());
    server.Close();
    server.Close();
    CDbConnection::Release();
    EXPECT_EQ(ComErrorCodeOf([&] { connection_->BeginTrans(); }), cad::comcode::pointer);
    EXPECT_EQ(ComErrorCodeOf([&] { connection_->TableExist(L"Device"); }), cad::comcode::pointer);

    // A command made without a shared connection fails when it runs.
    CDbCommand orphan(L"SELECT 1", connection_.get());
    EXPECT_EQ(orphan.ExecuteNonQuery(), 0);
    // One box in total: BeginTrans and TableExist report the lost connection as a COM error, while
    // the command turns it into a message and the result 0.
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].rfind(L"执行查询失败!详细信息: ", 0), 0u);
}

TEST_F(DbAccessTest, AFailedOpenShowsOneMessageAndDropsTheConnection)
{
    // Opening a file that does not exist must fail rather than create an empty database. The
    // connection that was open before is gone afterwards, as the pointer error from BeginTrans
    // shows.
    CDbConnection missing(JetText(FsPath(L"missing.mdb")));
    EXPECT_FALSE(missing.Open());
    EXPECT_EQ(MessageBoxes(), std::vector<std::wstring>{L"打开数据库连接失败!详细信息: Unspecified error。"});
    EXPECT_EQ(ComErrorCodeOf([&] { connection_->BeginTrans(); }), cad::comcode::pointer);

    CDbConnection provider(L"Provider=OraOLEDB;Data Source=x");
    EXPECT_FALSE(provider.Open());
    EXPECT_EQ(MessageBoxes().back(), L"打开数据库连接失败!详细信息: Unknown error 0x800A0E7A。");

    // The object still has its own connection text, so opening it again reaches the first database
    // with its three rows.
    EXPECT_TRUE(connection_->Open()); // a new shared connection
    EXPECT_EQ(Scalar(L"SELECT COUNT(1) FROM Device"), 3);
}

TEST_F(DbAccessTest, TransactionsCommitAndRollBack)
{
    connection_->BeginTrans();
    Run(L"INSERT INTO Device(Id, Name) VALUES(10, 'A')");
    connection_->RollbackTrans();
    connection_->BeginTrans();
    Run(L"INSERT INTO Device(Id, Name) VALUES(11, 'B')");
    connection_->CommitTrans();
    // Id 10 was rolled back and Id 11 committed, so one row from 10 upwards remains.
    EXPECT_EQ(Scalar(L"SELECT COUNT(1) FROM Device WHERE Id >= 10"), 1);
    EXPECT_EQ(Scalar(L"SELECT Id FROM Device WHERE Name = 'B'"), 11);
    // The commit above ended the transaction; another one without BeginTrans is an error, not a
    // silent success.
    EXPECT_EQ(ComErrorCodeOf([&] { connection_->CommitTrans(); }), cad::comcode::noTransaction);
}

TEST_F(DbAccessTest, SchemaQueriesFindTablesAndFieldsIgnoringCase)
{
    Run(L"CREATE VIEW DeviceView AS SELECT Name FROM Device");
    EXPECT_TRUE(connection_->TableExist(L"device"));
    // A view and SQLite's own catalogue table are not reported as tables, although both can be
    // queried.
    EXPECT_FALSE(connection_->TableExist(L"DeviceView"));
    EXPECT_FALSE(connection_->TableExist(L"sqlite_master"));
    EXPECT_FALSE(connection_->TableExist(L"DingECatalog"));
    EXPECT_TRUE(connection_->FieldExist(L"DEVICE", L"photo"));
    EXPECT_TRUE(connection_->FieldExist(L"DeviceView", L"Name")); // no table-type test for fields
    EXPECT_FALSE(connection_->FieldExist(L"Device", L"Vendor"));
}

TEST_F(DbAccessTest, ParametersBindQuotesChineseTextAndNulls)
{
    const std::wstring name = L"O'Brien \"设备\"; DROP TABLE Device; --";
    // The placeholders are bare question marks, so values go by the order in which the parameters
    // were first added. The names serve to find a parameter again.
    CDbCommand insert(L"INSERT INTO Device(Id, Name, Remark, Price, Count) VALUES(?, ?, ?, ?, ?)", connection_.get());
    insert.AddIntParameter(L"@Id", 20, false);
    insert.AddVarcharParameter(L"@Name", name.c_str(), 50);
    insert.AddCharParameter(L"@Remark", nullptr, 50);
    insert.AddDoubleParameter(L"@Price", 0.1);
    insert.AddLongParameter(L"@Count", 0);
    EXPECT_EQ(insert.ExecuteNonQuery(), 1);

    // Binding a name again changes its value; the statement still sees five.
    insert.AddIntParameter(L"@Id", 21, false);
    insert.AddLongParameter(L"@Count", 1);
    // Rebinding happens in another order, Count before Name, yet row 21 ends with Count 1: a
    // parameter keeps its first position. Remark and Price are not bound again and keep their
    // earlier values.
    insert.AddVarcharParameter(L"@Name", L"第二", 50);
    EXPECT_EQ(insert.ExecuteNonQuery(), 1);

    CDbCommand query(L"SELECT * FROM Device WHERE Id = @Id", connection_.get());
    query.AddIntParameter(L"@Id", 20, true);
    CDbDataReader* reader = query.ExecuteReader();
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ((*reader)[L"Name"].ToString(), name);
    EXPECT_EQ((*reader)[L"Remark"].ToString(), L""); // an absent text binds the empty text
    EXPECT_FALSE((*reader)[L"Remark"].IsNull());
    // AddLongParameter was given 0 and stored null; the last loop of this test shows where that
    // limit lies.
    EXPECT_TRUE((*reader)[L"Count"].IsNull());
    EXPECT_DOUBLE_EQ((*reader)[L"Price"].ToDouble(), 0.1);
    EXPECT_EQ(Scalar(L"SELECT Count FROM Device WHERE Id = 21"), 1);
    // Three rows from SetUp plus two inserts. The DROP TABLE inside the name was stored as plain
    // text.
    EXPECT_EQ(Scalar(L"SELECT COUNT(1) FROM Device"), 5);

    struct Case {
        std::int32_t value;
        bool zeroIsNull;
        bool isNull;
    };
    // The third argument of AddIntParameter decides whether 0 is bound as null. With it set, 5
    // still goes through as 5; without it, 0 stays a real 0.
    for (const Case c : {Case{0, true, true}, Case{5, true, false}, Case{0, false, false}}) {
        CDbCommand probe(L"SELECT ? IS NULL", connection_.get());
        probe.AddIntParameter(L"@v", c.value, c.zeroIsNull);
        EXPECT_EQ(probe.ExecuteScalar().ToInteger(), c.isNull ? 1 : 0) << c.value << c.zeroIsNull;
    }
    // AddLongParameter has no such switch: -3 and 0 become null, and 1 is the smallest value that
    // is bound.
    for (const std::int32_t value : {-3, 0, 1}) {
        CDbCommand probe(L"SELECT ?", connection_.get());
        probe.AddLongParameter(L"@v", value);
        EXPECT_EQ(probe.ExecuteScalar().IsNull(), value < 1) << value;
    }
}

TEST_F(DbAccessTest, DeletedParametersLeaveTheRestInOrder)
{
    CDbCommand command(L"SELECT ? || ?", connection_.get());
    command.AddVarcharParameter(L"a", L"x", 10);
    command.AddVarcharParameter(L"b", L"y", 10);
    command.AddVarcharParameter(L"c", L"z", 10);
    // Removing b moves c up to the second placeholder, so the statement joins x and z. Deleting an
    // unknown name is ignored.
    command.DeleteParameter(L"b");
    command.DeleteParameter(L"never added");
    EXPECT_EQ(command.ExecuteScalar().ToString(), L"xz");
}

TEST_F(DbAccessTest, ExecutionResultsAndFailures)
{
    CDbCommand none(L"SELECT Id FROM Device WHERE Id = 99", connection_.get());
    // Finding no row is not a failure: the result is null without a message. An update that
    // matches nothing returns 0 as well, so the message box is what separates it from a broken
    // statement.
    const CDbObject nothing = none.ExecuteScalar();
    EXPECT_TRUE(nothing.IsNull());
    EXPECT_EQ(nothing.ToInteger(), 0);
    EXPECT_EQ(Run(L"UPDATE Device SET Name = 'x' WHERE Id = 99"), 0);
    EXPECT_TRUE(MessageBoxes().empty());

    CDbCommand broken(L"SELEC 1", connection_.get());
    EXPECT_EQ(broken.ExecuteNonQuery(), 0);
    EXPECT_TRUE(broken.ExecuteScalar().IsNull());
    // Even after a failed execution a reader comes back, so callers may call Read without a null
    // check. It is closed, and Read then shows a message of its own: three failed executions and
    // one failed Read make four boxes.
    CDbDataReader* reader = broken.ExecuteReader();
    EXPECT_FALSE(reader->Read());
    const auto boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(boxes[i], L"执行查询失败!详细信息: [SQLite]near \"SELEC\": syntax error (1)");
    EXPECT_EQ(boxes[3], L"读取下一行内容失败!详细信息: Unknown error 0x800A0E78");
}

TEST_F(DbAccessTest, DeleteFromTableQuotesTheNameAndKeepsItsStatement)
{
    // Inside a quoted SQL name a quote is written twice. DeleteFromTable takes the plain name,
    // with single quotes marks, and does this doubling itself.
    Run(L"CREATE TABLE \"Odd \"\"Name\"\" Table\"(Id INTEGER)");
    Run(L"INSERT INTO \"Odd \"\"Name\"\" Table\" VALUES(1)");
    CDbCommand command(L"SELECT COUNT(1) FROM Device", connection_.get());
    EXPECT_TRUE(command.DeleteFromTable(L"Odd \"Name\" Table"));
    EXPECT_EQ(Scalar(L"SELECT COUNT(1) FROM \"Odd \"\"Name\"\" Table\""), 0);

    // A name is never read as SQL.
    EXPECT_EQ(ComErrorCodeOf([&] { command.DeleteFromTable(L"Other; DROP TABLE Device"); }),
              cad::comcode::errorsInCommand);
    EXPECT_TRUE(connection_->TableExist(L"Device"));

    // The command runs the delete statement again.
    Run(L"CREATE TABLE Other(Id INTEGER)");
    Run(L"INSERT INTO Other VALUES(1)");
    // From here the command holds the delete statement in place of its SELECT. ExecuteNonQuery
    // below therefore removes the row inserted in between, and Device keeps its three rows.
    command.DeleteFromTable(L"Other");
    Run(L"INSERT INTO Other VALUES(2)");
    command.ExecuteNonQuery();
    EXPECT_EQ(Scalar(L"SELECT COUNT(1) FROM Other"), 0);
    EXPECT_EQ(Scalar(L"SELECT COUNT(1) FROM Device"), 3);
}

TEST_F(DbAccessTest, BinaryFieldsToAndFromFiles)
{
    // The pattern takes the values 0 to 250 and repeats after 251 bytes; byte 0 is 0 and byte 1 is
    // 7919 % 251 = 138. It contains zero bytes, so handling the data as text would cut it short,
    // and a lost or shifted piece would show in the comparison.
    std::string bytes(70000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7919) % 251);
    WriteBytes(L"照片.bin", bytes);

    CDbCommand command(connection_.get());
    EXPECT_TRUE(command.UpdateBinaryField(L"Device", L"Id", L"Photo", 2, Path(L"照片.bin")));
    EXPECT_TRUE(command.GetBinaryField(L"Device", L"Id", L"Photo", 2, Path(L"输出.bin")));
    EXPECT_TRUE(ReadBytes(L"输出.bin") == bytes);
    // The same command again, the other way round.
    WriteBytes(L"照片.bin", "short");
    // Five bytes replace 70000 in both the field and the existing output file. A leftover tail in
    // either, or parameters piling up in the reused command, would spoil the result.
    EXPECT_TRUE(command.UpdateBinaryField(L"Device", L"Id", L"Photo", 2, Path(L"照片.bin")));
    EXPECT_TRUE(command.GetBinaryField(L"Device", L"Id", L"Photo", 2, Path(L"输出.bin")));
    EXPECT_EQ(ReadBytes(L"输出.bin"), "short");

    // A missing row, a missing source file and a null field are each answered with false. Reading
    // from a missing row is different: it raises a COM error. Callers of GetBinaryField must be
    // ready for both.
    EXPECT_FALSE(command.UpdateBinaryField(L"Device", L"Id", L"Photo", 99, Path(L"照片.bin")));
    EXPECT_FALSE(command.UpdateBinaryField(L"Device", L"Id", L"Photo", 1, Path(L"none.bin")));
    EXPECT_FALSE(command.GetBinaryField(L"Device", L"Id", L"Photo", 1, Path(L"empty.bin")));
    EXPECT_EQ(ComErrorCodeOf([&] { command.GetBinaryField(L"Device", L"Id", L"Photo", 99, Path(L"empty.bin")); }),
              cad::comcode::noCurrentRecord);
    EXPECT_FALSE(command.GetBinaryField(L"Device", L"Id", L"Photo", 2, Path(L"no/such/dir/x")));
    // No empty or temporary files were left.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"工程.mdb", "照片.bin", "输出.bin"}));
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(DbAccessTest, ReadersStartEveryNewResultAtItsFirstRow)
{
    CDbCommand command(L"SELECT Name FROM Device ORDER BY Id", connection_.get());
    CDbDataReader* reader = command.ExecuteReader();
    ASSERT_TRUE(reader->Read()); // stops early, after one row
    // Executing again must begin at the first row, although the earlier result was left after one
    // of its three rows.
    reader = command.ExecuteReader();
    EXPECT_EQ(Names(*reader), (std::vector<std::wstring>{L"探测器", L"模块", L"摄像机"}));
    EXPECT_FALSE(reader->Read()); // the rows stay read until the next execution
    EXPECT_EQ(Names(*command.ExecuteReader()).size(), 3u);

    command.SetCommandText(L"SELECT Name FROM Device WHERE Id > 1 ORDER BY Id");
    EXPECT_EQ(Names(*command.ExecuteReader()), (std::vector<std::wstring>{L"模块", L"摄像机"}));
    command.SetCommandText(L"SELECT Name FROM Device WHERE Id > 5");
    // An empty result is open but has no rows, so Read returns false without a message; on a
    // closed reader the same call shows one.
    reader = command.ExecuteReader();
    EXPECT_FALSE(reader->Read());
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(DbAccessTest, FieldAccessByNameAndLongTexts)
{
    const std::wstring longText(5000, L'电');
    Run(L"UPDATE Device SET Remark = '" + longText + L"' WHERE Id = 1");
    Run(L"UPDATE Device SET Remark = '' WHERE Id = 2");
    CDbCommand command(L"SELECT Id, Name, Remark FROM Device ORDER BY Id", connection_.get());
    CDbDataReader* reader = command.ExecuteReader();
    ASSERT_TRUE(reader->Read());
    // The old content shows that GetClobField replaces the text and does not append to it.
    std::wstring text = L"old";
    EXPECT_TRUE(reader->GetClobField(L"Remark", text));
    EXPECT_TRUE(text == longText) << text.size();
    ASSERT_TRUE(reader->Read());
    EXPECT_TRUE(reader->GetClobField(L"Remark", text));
    // An empty text counts as a success and clears the 5000 characters from the row before.
    EXPECT_EQ(text, L"");
    EXPECT_FALSE(reader->GetClobField(L"Id", text)); // not a text: left alone
    EXPECT_EQ(text, L"");

    // Access by an unknown name shows a message and gives a null object, which reads as an empty
    // text. GetClobField raises a COM error for the same mistake.
    const CDbObject misspelt = (*reader)[L"Nmae"];
    EXPECT_TRUE(misspelt.IsNull());
    EXPECT_EQ(misspelt.ToString(), L"");
    EXPECT_EQ(MessageBoxes(), std::vector<std::wstring>{L"获得字段内容失败!详细信息: Unknown error 0x800A0CC1"});
    EXPECT_EQ(ComErrorCodeOf([&] {
                  std::wstring ignored;
                  reader->GetClobField(L"Nmae", ignored);
              }),
              cad::comcode::itemNotFound);
    reader->Close();
    EXPECT_FALSE(reader->Read());
}

using DbDataReaderTest = BaseFileTest;

TEST_F(DbDataReaderTest, AReaderOnGivenRowsKeepsItsOwnPosition)
{
    auto rows = std::make_shared<cad::OdbcRecordset>(
        std::vector<cad::OdbcColumn>{{L"Name", cad::DataType::varWChar, 50}},
        std::vector<std::vector<cad::Variant>>{{cad::Variant(L"一")}, {cad::Variant(L"二")}});
    // The given recordset already stands on its second row, but the reader still begins with the
    // first.
    rows->moveNext();
    CDbDataReader reader(rows);
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader[L"name"].ToString(), L"一");
    // Reading through the copy also moves the original, which then returns the second name. Code
    // that passes readers by value must expect this.
    CDbDataReader copy = reader; // shares the rows and the position
    ASSERT_TRUE(copy.Read());
    EXPECT_EQ(reader[L"Name"].ToString(), L"二");
    EXPECT_EQ(rows->collect(L"Name").text(), L"二"); // the given recordset did not move

    CDbDataReader empty;
    EXPECT_FALSE(empty.Read()); // closed: the failure is shown
    EXPECT_EQ(MessageBoxes().size(), 1u);
}
