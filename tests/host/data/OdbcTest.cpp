/*
 * Runs the ODBC layer end to end: connection texts are translated for a given pair of drivers,
 * then commands, recordsets, transactions and schema listings run against a real SQLite file. The
 * fixture gives each test its own connection and a fresh database holding one empty Device table.
 * Most statements go through a helper that builds a command, binds its parameters and returns a
 * recordset, while failures are compared by the code of the ComError they throw. SQLite must be
 * reachable through an installed ODBC driver, or the fixture cannot open its file.
 */
#include "host/data/OdbcCommand.h"
#include "host/data/OdbcConnection.h"
#include "host/data/OdbcConnectionText.h"
#include "host/data/OdbcRecordset.h"
#include "host/data/OdbcStatement.h"
#include "host/data/OleDate.h"
#include "host/platform/Path.h"

#include "ComErrorCode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

namespace {

// The text names a Jet provider although the file is SQLite: the connection text translation turns
// that provider into the SQLite driver, so every open through this helper exercises the
// translation too.
std::wstring jetText(const fs::path& file)
{
    return L"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + fromFsPath(file) + L";Persist Security Info=False";
}

} // namespace

TEST(OdbcConnectionText, TranslatesTheOriginalProviders)
{
    // Fixed driver names keep the expected texts independent of what is installed on the machine.
    const OdbcDrivers drivers{L"SQLite3", L"FreeTDS"};
    // The rows cover the rules one by one: a port after a comma moves into PORT, a quoted password
    // keeps its semicolon and comes out in braces, "(local)" becomes localhost, integrated
    // security becomes Trusted_Connection, backslashes in a file path turn into slashes, and a
    // bare path is taken as an SQLite file. A text with neither a provider nor a path, such as the
    // DSN one, passes through unchanged.
    const struct {
        std::wstring ado;
        std::wstring odbc;
    } cases[] = {
        {L"Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Password=\"p;w\";Initial Catalog=BIM;"
         L"Data Source=10.0.0.5,1433",
         L"DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1433;DATABASE=BIM;UID=sa;PWD={p;w};ClientCharset=UTF-8;"},
        {L"provider=SQLNCLI11; data source = (local) ;Integrated Security=SSPI;Initial Catalog='弱电'",
         L"DRIVER={FreeTDS};SERVER=localhost;DATABASE=弱电;Trusted_Connection=Yes;ClientCharset=UTF-8;"},
        {L"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db\\CableInfo.mdb;Jet OLEDB:Database Password=",
         L"DRIVER={SQLite3};Database=db/CableInfo.mdb;"},
        {L"Provider=MSDASQL;Driver={SQLite3};Database=/x.db", L"Driver=SQLite3;Database=/x.db;"},
        {L"/data/project.db", L"DRIVER={SQLite3};Database=/data/project.db;"},
        {L"DSN=proj;UID=a", L"DSN=proj;UID=a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(odbcConnectionTarget(c.ado, drivers).odbcText, c.odbc) << c.ado;
    // These two checks pick rows by index, so a row added to the table before the third one shifts
    // them. The database file is filled in for a file database and stays empty for a server.
    EXPECT_EQ(odbcConnectionTarget(cases[2].ado, drivers).databaseFile, L"db/CableInfo.mdb");
    EXPECT_TRUE(odbcConnectionTarget(cases[0].ado, drivers).databaseFile.empty());
    // A provider with no known driver is refused with an error instead of being passed on to ODBC.
    EXPECT_EQ(comErrorCode([&] { odbcConnectionTarget(L"Provider=OraOLEDB;Data Source=x", drivers); }),
              comcode::providerNotFound);
}

TEST(OdbcConnectionText, FindsTheSqliteDriver)
{
    // Unlike the test above, this asks the machine itself, so it fails where either the SQLite or
    // the SQL Server driver is not installed.
    const OdbcDrivers drivers = OdbcDrivers::detect();
    EXPECT_FALSE(drivers.sqlite.empty());
    EXPECT_FALSE(drivers.sqlServer.empty());
}

class OdbcSqlite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder;
        // removing it first clears what an aborted run with the same id left behind.
        folder_ = fs::temp_directory_path() / ("cad-odbc-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "工程.db";
        std::ofstream(file_).flush(); // an empty file is an empty SQLite database
        // The file has to exist by now, because opening a missing one fails and does not create
        // it.
        connection_->open(jetText(file_));
        // The declared types matter as much as the names: tests read them back as field types, and
        // the schema test expects these columns in exactly this order.
        run(L"CREATE TABLE Device(Id INTEGER PRIMARY KEY, Name TEXT, Price REAL, Count INTEGER, Photo BLOB, "
            L"Added DATETIME, Code VARCHAR(50), Amount NUMERIC(10,2))");
    }
    void TearDown() override
    {
        // Closing comes first so that the driver no longer holds the file when its folder is
        // deleted.
        connection_->close();
        fs::remove_all(folder_);
    }

    // Each call makes a new command, so nothing but the connection carries over between calls. The
    // parameters bind in the order of the list, and affected may be left null when the row count
    // is of no interest.
    std::shared_ptr<OdbcRecordset> run(const std::wstring& sql, std::vector<OdbcParameter> parameters = {},
                                       int64_t* affected = nullptr)
    {
        OdbcCommand command(connection_, sql);
        for (auto& p : parameters)
            command.appendParameter(std::move(p));
        return command.execute(affected);
    }

    // COUNT yields one row even for an empty table, so reading field 0 needs no check for the end
    // of the rows.
    int32_t count() { return run(L"SELECT COUNT(1) FROM Device")->field(0).value().toInt32(); }

    fs::path folder_;
    fs::path file_;
    std::shared_ptr<OdbcConnection> connection_ = std::make_shared<OdbcConnection>();
};

TEST_F(OdbcSqlite, ParametersRoundTripTypedValuesAndNulls)
{
    std::vector<uint8_t> photo(200000);
    // The constant seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (auto& b : photo)
        b = static_cast<uint8_t>(random());
    // Quotes, a semicolon and a comment mark would break the statement if the value were pasted
    // into the SQL; they come back intact only when it is bound as a parameter.
    const std::wstring name = L"O'Brien \"设备\" 摄像机; --";
    const double added = oleDateFromParts({2021, 3, 4, 5, 6, 7});

    int64_t affected = 0;
    const auto none = run(L"INSERT INTO Device(Name, Price, Count, Photo, Added, Code) VALUES(?, ?, ?, ?, ?, ?)",
                          {{L"@Name", DataType::varWChar, 50, name},
                           {L"@Price", DataType::doubleFloat, 8, 12.5},
                           {L"@Count", DataType::integer, 4, Variant::null()},
                           {L"@Photo", DataType::varBinary, -1, photo},
                           {L"@Added", DataType::dbTimeStamp, 8, Variant::fromDate(added)},
                           {L"@Code", DataType::varChar, 50, L"编号A1"}},
                          &affected);
    EXPECT_EQ(affected, 1);
    // A statement that returns no rows still gives a recordset, but a closed one.
    EXPECT_FALSE(none->isOpen());

    const auto rows = run(L"SELECT * FROM Device WHERE Name = ?", {{L"n", DataType::varWChar, 50, name}});
    ASSERT_EQ(rows->recordCount(), 1u);
    // The column is declared as Id and is found here as ID: field names are looked up without
    // regard to case.
    EXPECT_EQ(rows->collect(L"ID").type(), VarType::int32);
    EXPECT_EQ(rows->collect(L"name").text(), name);
    EXPECT_EQ(rows->collect(L"Price").type(), VarType::float64);
    EXPECT_EQ(rows->collect(L"Price").real(), 12.5);
    // Two ways to a null: Count was bound as null, while Amount was not named in the INSERT at
    // all.
    EXPECT_TRUE(rows->collect(L"Count").isNull());
    EXPECT_TRUE(rows->collect(L"Amount").isNull());
    EXPECT_EQ(rows->collect(L"Added").type(), VarType::date);
    EXPECT_DOUBLE_EQ(rows->collect(L"Added").real(), added);

    OdbcField code = rows->field(L"Code");
    EXPECT_EQ(code.type(), DataType::varChar);
    // Two Chinese characters of two bytes each plus "A1" make 6; counting characters would give 4
    // and UTF-8 would give 8.
    EXPECT_EQ(code.actualSize(), 6); // the code-page bytes of a narrow text

    OdbcField blob = rows->field(L"Photo");
    EXPECT_EQ(blob.actualSize(), 200000);
    // The field object remembers how far it has been read, so all chunks must come from the same
    // one. Of 200000 bytes the first call takes 150000, the second the remaining 50000, and a
    // third finds nothing left and returns null.
    const Variant first = blob.getChunk(150000);
    const Variant rest = blob.getChunk(150000);
    EXPECT_EQ(first.bytes().size(), 150000u);
    EXPECT_EQ(rest.bytes().size(), 50000u);
    EXPECT_TRUE(blob.getChunk(10).isNull());
    std::vector<uint8_t> joined = first.bytes();
    joined.insert(joined.end(), rest.bytes().begin(), rest.bytes().end());
    EXPECT_EQ(joined, photo);

    OdbcField text = rows->field(L"Name");
    EXPECT_EQ(text.type(), DataType::longVarChar);
    // Text is read in chunks the same way: asking for the actual size takes it whole, and the next
    // call returns null.
    EXPECT_EQ(text.getChunk(text.actualSize()).text(), name);
    EXPECT_EQ(text.getChunk(1).isNull(), true);
}

TEST_F(OdbcSqlite, StatementsCountChangedRowsAndReportDriverErrors)
{
    run(L"INSERT INTO Device(Name, Count) VALUES('a', 1), ('b', 2)");
    // The starting value is one no statement reports, so a count that was never written cannot
    // pass for a result.
    int64_t affected = -5;
    run(L"UPDATE Device SET Count = Count + 1 WHERE Count > ?", {{L"c", DataType::integer, 4, int32_t{0}}},
        &affected);
    EXPECT_EQ(affected, 2);
    // No row matches, and the 2 from the previous statement must be overwritten with 0.
    run(L"UPDATE Device SET Count = 0 WHERE Name = 'none'", {}, &affected);
    EXPECT_EQ(affected, 0);
    // "@name" marks bind by position, as the original's file databases took them.
    run(L"INSERT INTO Device(Name, Code) VALUES(@Number, @Name) -- @x",
        {{L"@Number", DataType::fixedChar, 50, L"n1"}, {L"@Name", DataType::fixedChar, 50, L"c1"}});
    EXPECT_EQ(run(L"SELECT Code FROM Device WHERE Name = 'n1'")->collect(L"Code").text(), L"c1");
    // An @ inside a quoted literal, or inside a bracketed name as in the query below, is plain
    // text and takes no parameter.
    run(L"INSERT INTO Device(Name, Code) VALUES('a@b', @v)", {{L"v", DataType::varChar, 50, L"c2"}});
    EXPECT_EQ(run(L"SELECT Name AS [@c] FROM Device WHERE Code = 'c2'")->collect(L"@c").text(), L"a@b");

    try {
        run(L"SELEC * FROM Device");
        // FAIL leaves the test at once, so a statement that wrongly succeeds also skips the checks
        // below.
        FAIL() << "no error";
    } catch (const ComError& e) {
        EXPECT_EQ(e.code(), comcode::errorsInCommand);
        EXPECT_NE(e.description().find(L"syntax error"), std::wstring::npos) << e.description();
        EXPECT_EQ(e.errorMessage(), L"IDispatch error #3092");
    }
    EXPECT_EQ(comErrorCode([&] { run(L"SELECT * FROM 不存在"); }), comcode::errorsInCommand);
    EXPECT_EQ(comErrorCode([&] { run(L"SELECT 1")->collect(L"missing"); }), comcode::itemNotFound);
    EXPECT_EQ(comErrorCode([] { OdbcCommand(nullptr, L"SELECT 1").execute(); }), comcode::invalidConnection);
    // The fixture has already opened this connection, and a second open is refused instead of
    // replacing the first.
    EXPECT_EQ(comErrorCode([&] { connection_->open(jetText(file_)); }), comcode::objectOpen);
}

TEST_F(OdbcSqlite, RecordsetWalksAndClones)
{
    // With no rows the recordset is at its beginning and its end at once, and both moving and
    // reading report that there is no current record.
    const auto empty = run(L"SELECT * FROM Device");
    EXPECT_TRUE(empty->eof());
    EXPECT_TRUE(empty->bof());
    EXPECT_EQ(comErrorCode([&] { empty->moveNext(); }), comcode::noCurrentRecord);
    EXPECT_EQ(comErrorCode([&] { empty->collect(L"Name"); }), comcode::noCurrentRecord);

    run(L"INSERT INTO Device(Name) VALUES('a'), ('b'), ('c')");
    const auto rows = run(L"SELECT Name FROM Device ORDER BY Name");
    std::wstring seen;
    for (; !rows->eof(); rows->moveNext())
        seen += rows->collect(L"Name").text();
    EXPECT_EQ(seen, L"abc");
    // The loop has left rows past its end, yet the clone stands on the first row: it has a
    // position of its own.
    const auto copy = rows->clone();
    EXPECT_EQ(copy->collect(L"Name").text(), L"a");
    rows->moveLast();
    EXPECT_EQ(rows->collect(L"Name").text(), L"c");
    rows->close();
    EXPECT_EQ(comErrorCode([&] { rows->eof(); }), comcode::objectClosed);
    EXPECT_EQ(copy->recordCount(), 3u); // the clone keeps the rows
}

TEST_F(OdbcSqlite, TransactionsCommitAndRollBack)
{
    connection_->beginTrans();
    run(L"INSERT INTO Device(Name) VALUES('kept?')");
    // The connection sees its own insert before it is committed, which shows that the rollback
    // below really removes something.
    EXPECT_EQ(count(), 1);
    connection_->rollbackTrans();
    EXPECT_EQ(count(), 0);

    // The result is the nesting level. Transactions do not nest here, so a second begin throws
    // instead of returning 2.
    EXPECT_EQ(connection_->beginTrans(), 1);
    EXPECT_EQ(comErrorCode([&] { connection_->beginTrans(); }), comcode::transactionExists);
    run(L"INSERT INTO Device(Name) VALUES('kept')");
    connection_->commitTrans();
    EXPECT_EQ(comErrorCode([&] { connection_->commitTrans(); }), comcode::noTransaction);

    // Reading the row through a reopened connection shows that the commit reached the file.
    connection_->close();
    EXPECT_EQ(comErrorCode([&] { connection_->beginTrans(); }), comcode::objectClosed);
    connection_->open(jetText(file_));
    EXPECT_EQ(count(), 1);
}

TEST_F(OdbcSqlite, SchemaListsTablesAndColumns)
{
    run(L"CREATE VIEW Cheap AS SELECT Name FROM Device WHERE Price < 10");
    const auto tables = connection_->openSchema(SchemaKind::tables);
    std::map<std::wstring, std::wstring> types;
    for (; !tables->eof(); tables->moveNext())
        types[tables->collect(L"TABLE_NAME").text()] = tables->collect(L"TABLE_TYPE").toText();
    // A table absent from the listing would give an empty text here, so the comparison fails
    // cleanly.
    EXPECT_EQ(types[L"Device"], L"TABLE");
    EXPECT_EQ(types[L"Cheap"], L"VIEW");

    const auto columns = connection_->openSchema(SchemaKind::columns);
    std::vector<std::wstring> names;
    for (; !columns->eof(); columns->moveNext()) {
        if (columns->collect(L"TABLE_NAME").toText() != L"Device")
            continue;
        // The name is added before the position is compared, so the size of the list is the
        // expected 1-based ordinal: Id gives 1, Name gives 2.
        names.push_back(columns->collect(L"COLUMN_NAME").text());
        EXPECT_EQ(columns->collect(L"ORDINAL_POSITION").toInt32(), static_cast<int32_t>(names.size()));
        if (names.back() == L"Code") {
            EXPECT_EQ(columns->collect(L"DATA_TYPE").toInt32(), static_cast<int32_t>(DataType::varChar));
            EXPECT_EQ(columns->collect(L"CHARACTER_MAXIMUM_LENGTH").toInt32(), 50);
        }
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Id", L"Name", L"Price", L"Count", L"Photo", L"Added", L"Code",
                                                 L"Amount"}));
}

TEST_F(OdbcSqlite, ReopeningSwitchesTheCommandsDatabase)
{
    const fs::path other = folder_ / "other.db";
    std::ofstream(other).flush();
    // The command holds the connection, not the database behind it, so the same object finds
    // Device in the first file and, after the reopening, none in the empty second one.
    OdbcCommand command(connection_, L"SELECT COUNT(1) FROM sqlite_master WHERE name = 'Device'");
    EXPECT_EQ(command.execute()->field(0).value().toInt32(), 1);
    connection_->close();
    connection_->open(L"DRIVER={" + OdbcDrivers::detect().sqlite + L"};Database=" + fromFsPath(other));
    EXPECT_EQ(command.execute()->field(0).value().toInt32(), 0);

    connection_->close();
    // SQLite by default creates a file it is asked to open; here the open must fail, leave the
    // connection closed and put no file on the disk.
    EXPECT_EQ(comErrorCode([&] { connection_->open(jetText(folder_ / "missing.mdb")); }), comcode::fail);
    EXPECT_FALSE(connection_->isOpen());
    EXPECT_FALSE(fs::exists(folder_ / "missing.mdb"));
}

TEST_F(OdbcSqlite, ParametersByNameAndPosition)
{
    OdbcCommand command(connection_, L"INSERT INTO Device(Name, Count) VALUES(?, ?)");
    command.appendParameter({L"@Name", DataType::varWChar, 50, L"x"});
    command.appendParameter({L"@Count", DataType::integer, 4, int32_t{3}});
    // Parameter names ignore case too, so this changes @Name, while indexes count from 0 and make
    // @Count number 1.
    command.parameter(L"@name").setValue(L"y");
    EXPECT_EQ(command.parameter(1).value().toInt32(), 3);
    command.execute();
    EXPECT_EQ(run(L"SELECT Name FROM Device")->collect(L"Name").text(), L"y");
    command.deleteParameter(L"@Count");
    EXPECT_EQ(command.parameterCount(), 1u);
    EXPECT_EQ(comErrorCode([&] { command.deleteParameter(L"@Count"); }), comcode::itemNotFound);
    EXPECT_EQ(comErrorCode([&] { command.parameter(5); }), comcode::itemNotFound);
}

TEST_F(OdbcSqlite, KeptCommandsRunOnOneStatementPreparedOnTheConnection)
{
    const std::wstring insertText = L"INSERT INTO Device(Name, Count) VALUES(?, ?)";
    OdbcCommand insert(connection_, insertText);
    insert.setKeepPrepared(true);
    // Both values are placeholders that fix the order and types; the loop sets the real ones
    // before each run.
    insert.appendParameter({L"@Name", DataType::varWChar, 50, L""});
    insert.appendParameter({L"@Count", DataType::integer, 4, int32_t{0}});
    int64_t affected = 0;
    connection_->beginTrans();
    for (int32_t n = 0; n < 3; ++n) {
        insert.parameter(L"@Name").setValue(L"行" + std::to_wstring(n));
        insert.parameter(L"@Count").setValue(n);
        insert.execute(&affected);
        EXPECT_EQ(affected, 1);
    }
    connection_->commitTrans();
    // The connection keeps statements by their text: asking twice must give the same object, hence
    // the comparison of addresses.
    const OdbcStatement* kept = &connection_->preparedStatement(insertText);
    EXPECT_EQ(&connection_->preparedStatement(insertText), kept);

    // A reading command gives each run's own rows, also after the schema changed.
    OdbcCommand read(connection_, L"SELECT Name FROM Device WHERE Count >= ? ORDER BY Count");
    read.setKeepPrepared(true);
    read.appendParameter({L"@Count", DataType::integer, 4, int32_t{2}});
    // The loop stored counts 0, 1 and 2, so only the last row passes a limit of 2.
    EXPECT_EQ(read.execute()->recordCount(), 1u);
    // A text that cannot be prepared is not kept: once its table exists it runs.
    OdbcCommand later(connection_, L"INSERT INTO Later(Name) VALUES(?)");
    later.setKeepPrepared(true);
    later.appendParameter({L"@Name", DataType::varWChar, 50, L"x"});
    EXPECT_EQ(comErrorCode([&] { later.execute(); }), comcode::errorsInCommand);
    // This changes the schema while the reading command is still kept prepared, which sets up its
    // second run below.
    run(L"CREATE TABLE Later(Name TEXT)");
    later.execute(&affected);
    EXPECT_EQ(affected, 1);
    // With the limit at 0 all three rows must appear, so neither the old parameter value nor the
    // old single row may linger.
    read.parameter(0).setValue(int32_t{0});
    const auto rows = read.execute();
    ASSERT_EQ(rows->recordCount(), 3u);
    EXPECT_EQ(rows->collect(L"Name").text(), L"行0");

    // Closed and opened again, the connection prepares its statements anew.
    connection_->close();
    connection_->open(jetText(file_));
    // The command still carries the values of the last loop pass, so it inserts a second row with
    // count 2; no column it fills is unique, and the total goes from 3 to 4.
    insert.execute(&affected);
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(count(), 4);
}
