/*
 * Opens and closes an ODBC connection, runs its transactions, keeps prepared statements and lists
 * the database's schema. A non-null handle_ is what marks the connection as open, and methods that
 * need it begin with checkOpen(). Prepared statements belong to the handle they were made on, so
 * closing discards them before the handle. Schema listings are fetched in the driver's column
 * layout and then rebuilt in the layout callers expect.
 */
#include "host/data/OdbcConnection.h"

#include "host/data/DataErrors.h"
#include "host/data/OdbcApi.h"
#include "host/data/OdbcConnectionText.h"
#include "host/data/OdbcRecordset.h"
#include "host/data/OdbcStatement.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <iterator>
#include <locale.h>

namespace cad {

namespace {

SQLHDBC dbc(void* handle)
{
    return static_cast<SQLHDBC>(handle);
}

// Selects the types whose size columnsRowset() reports as a character length.
bool isTextOrBinary(DataType type)
{
    switch (type) {
    case DataType::fixedChar:
    case DataType::varChar:
    case DataType::longVarChar:
    case DataType::fixedWChar:
    case DataType::varWChar:
    case DataType::longVarWChar:
    case DataType::binary:
    case DataType::varBinary:
    case DataType::longVarBinary:
        return true;
    default:
        return false;
    }
}

// Selects the types whose size is reported as a precision. Types in neither group get null for
// both.
bool isNumeric(DataType type)
{
    switch (type) {
    case DataType::smallInt:
    case DataType::integer:
    case DataType::bigInt:
    case DataType::unsignedTinyInt:
    case DataType::singleFloat:
    case DataType::doubleFloat:
    case DataType::numeric:
        return true;
    default:
        return false;
    }
}

// The driver manager converts texts between wide and narrow calls in the code
// set of the connecting thread's locale, fixed when the connection is made:
// UTF-8, whatever the process's.
class Utf8ConnectLocale {
public:
    Utf8ConnectLocale() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr)))
    {
        // If the locale is not available, the thread keeps its own and the destructor does
        // nothing. Only the calling thread is affected.
        if (utf8_)
            previous_ = uselocale(utf8_);
    }
    ~Utf8ConnectLocale()
    {
        if (utf8_) {
            // The old locale goes back first, because a locale must not be freed while a thread
            // uses it.
            uselocale(previous_);
            freelocale(utf8_);
        }
    }
    Utf8ConnectLocale(const Utf8ConnectLocale&) = delete;
    Utf8ConnectLocale& operator=(const Utf8ConnectLocale&) = delete;

private:
    locale_t utf8_;
    locale_t previous_ = nullptr;
};

OdbcColumn textColumn(const wchar_t* name)
{
    return {name, DataType::varWChar, 128};
}

OdbcColumn integerColumn(const wchar_t* name)
{
    return {name, DataType::integer, 4};
}

// The rows of a catalog call with the driver's column positions.
std::vector<std::vector<Variant>> catalogRows(OdbcRecordset& raw)
{
    std::vector<std::vector<Variant>> rows;
    const size_t count = raw.fieldCount();
    for (raw.moveFirst(); !raw.eof(); raw.moveNext()) {
        std::vector<Variant>& row = rows.emplace_back();
        for (size_t i = 0; i < count; ++i)
            row.push_back(raw.field(i).value());
    }
    return rows;
}

Variant at(const std::vector<Variant>& row, size_t index)
{
    // A driver may return fewer columns than expected; the absent ones read as null.
    return index < row.size() ? row[index] : Variant::null();
}

std::shared_ptr<OdbcRecordset> tablesRowset(OdbcRecordset& raw)
{
    std::vector<std::vector<Variant>> rows;
    // The driver's fifth column holds the remarks, which become DESCRIPTION.
    for (const auto& r : catalogRows(raw))
        rows.push_back({at(r, 0), at(r, 1), at(r, 2), at(r, 3), at(r, 4)});
    return std::make_shared<OdbcRecordset>(
        std::vector<OdbcColumn>{textColumn(L"TABLE_CATALOG"), textColumn(L"TABLE_SCHEMA"), textColumn(L"TABLE_NAME"),
                                textColumn(L"TABLE_TYPE"), textColumn(L"DESCRIPTION")},
        std::move(rows));
}

// Indexes follow the SQLColumns result: 4 is the type, 6 the size, 8 the decimal digits, 10 the
// nullability and 16 the ordinal position. A numeric(10,2) column gives precision 10, scale 2 and
// a null character length; a varchar(50) gives length 50 and null for the other two.
std::shared_ptr<OdbcRecordset> columnsRowset(OdbcRecordset& raw)
{
    std::vector<std::vector<Variant>> rows;
    int32_t ordinal = 0;
    std::wstring table;
    for (const auto& r : catalogRows(raw)) {
        const std::wstring name = at(r, 2).isNull() ? std::wstring() : at(r, 2).toText();
        // Counts columns while the table name stays the same: rows of A, A, B get 1, 2, 1. It is
        // used only where the driver gives no position, and needs a table's rows to be adjacent.
        ordinal = name == table ? ordinal + 1 : 1;
        table = name;
        const DataType type = OdbcStatement::dataTypeOf(static_cast<SQLSMALLINT>(at(r, 4).toInt32()));
        const Variant size = at(r, 6), digits = at(r, 8);
        const Variant position = at(r, 16).isNull() ? Variant(ordinal) : Variant(at(r, 16).toInt32());
        // Unknown nullability counts as nullable, since only SQL_NO_NULLS gives false.
        rows.push_back({at(r, 0), at(r, 1), at(r, 2), at(r, 3), position, Variant(at(r, 10).toInt32() != SQL_NO_NULLS),
                        Variant(static_cast<int32_t>(type)), isTextOrBinary(type) ? size : Variant::null(),
                        isNumeric(type) ? size : Variant::null(),
                        type == DataType::numeric ? digits : Variant::null()});
    }
    return std::make_shared<OdbcRecordset>(
        std::vector<OdbcColumn>{textColumn(L"TABLE_CATALOG"), textColumn(L"TABLE_SCHEMA"), textColumn(L"TABLE_NAME"),
                                textColumn(L"COLUMN_NAME"), integerColumn(L"ORDINAL_POSITION"),
                                {L"IS_NULLABLE", DataType::boolean, 2}, integerColumn(L"DATA_TYPE"),
                                integerColumn(L"CHARACTER_MAXIMUM_LENGTH"), integerColumn(L"NUMERIC_PRECISION"),
                                integerColumn(L"NUMERIC_SCALE")},
        std::move(rows));
}

std::wstring driverName(SQLHDBC connection)
{
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0;
    // The buffer size and the returned length are in bytes, hence the division: 22 bytes are 11
    // characters.
    if (!SQL_SUCCEEDED(SQLGetInfoW(connection, SQL_DRIVER_NAME, name, sizeof name, &length)))
        return {};
    return foldCase(odbc::fromWide(name, std::min<size_t>(static_cast<size_t>(length) / sizeof(SQLWCHAR),
                                                          std::size(name) - 1)));
}

} // namespace

OdbcConnection::OdbcConnection() = default;

OdbcConnection::~OdbcConnection()
{
    close();
}

void OdbcConnection::checkOpen() const
{
    if (!handle_)
        dataerror::objectClosed();
}

void OdbcConnection::open(const std::wstring& connectionText)
{
    if (handle_)
        dataerror::objectOpen();
    // The drivers are detected once per process, so one installed later is not noticed until a
    // restart.
    static const OdbcDrivers drivers = OdbcDrivers::detect();
    const OdbcConnectionTarget target = odbcConnectionTarget(connectionText, drivers);
    // Checked before connecting so that the message can name the missing file.
    if (!target.databaseFile.empty() && !pathExists(target.databaseFile))
        throw ComError(comcode::fail, L"Could not find file '" + target.databaseFile + L"'.");

    const Utf8ConnectLocale utf8;
    SQLHDBC connection = SQL_NULL_HDBC;
    odbc::check(SQLAllocHandle(SQL_HANDLE_DBC, odbc::environment(), &connection), SQL_HANDLE_ENV,
                odbc::environment(), comcode::fail);
    // The driver manager narrows a wide connection text before it knows the
    // code set (non-ASCII paths would lose their high bytes), so the text goes
    // narrow, as UTF-8, and is widened for wide drivers once it does.
    std::string text = toUtf8(target.odbcText);
    const SQLRETURN rc = SQLDriverConnect(connection, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                                          nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        // The diagnostics belong to the handle, so they are read before it is freed.
        const ComError failure = odbc::error(SQL_HANDLE_DBC, connection, comcode::fail);
        SQLFreeHandle(SQL_HANDLE_DBC, connection);
        throw failure;
    }
    // The members are set only once the connection is made; a failed open leaves the object closed
    // with its former text.
    handle_ = connection;
    text_ = connectionText;
    // The name was case-folded, so any capitalization of the SQLite driver's name matches.
    positionalMarks_ = driverName(connection).find(L"sqlite") != std::wstring::npos;
}

// Safe to repeat, as a closed connection returns at once. References from preparedStatement() are
// invalid afterwards, while the connection text is kept.
void OdbcConnection::close()
{
    if (!handle_)
        return;
    // ODBC refuses to disconnect while a transaction is open, so the rollback comes first.
    if (inTransaction_)
        SQLEndTran(SQL_HANDLE_DBC, dbc(handle_), SQL_ROLLBACK);
    inTransaction_ = false;
    // Statements go before the connection they were prepared on.
    prepared_.clear();
    SQLDisconnect(dbc(handle_));
    SQLFreeHandle(SQL_HANDLE_DBC, dbc(handle_));
    handle_ = nullptr;
}

int OdbcConnection::beginTrans()
{
    checkOpen();
    if (inTransaction_)
        throw ComError(comcode::transactionExists, L"Only one transaction can be active on this session.");
    // ODBC has no call to begin a transaction; with autocommit off, the next statement starts one.
    odbc::check(SQLSetConnectAttrW(dbc(handle_), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                                   SQL_IS_UINTEGER),
                SQL_HANDLE_DBC, handle_, comcode::fail);
    inTransaction_ = true;
    return 1;
}

void OdbcConnection::endTransaction(bool commit)
{
    checkOpen();
    if (!inTransaction_)
        throw ComError(comcode::noTransaction, L"No transaction is active.");
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc(handle_), commit ? SQL_COMMIT : SQL_ROLLBACK);
    // If ending fails, inTransaction_ stays true, so the caller can still roll back.
    odbc::check(rc, SQL_HANDLE_DBC, handle_, comcode::fail);
    inTransaction_ = false;
    // Comes after SQLEndTran because switching autocommit on commits whatever is still open, which
    // would defeat a rollback.
    odbc::check(SQLSetConnectAttrW(dbc(handle_), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                                   SQL_IS_UINTEGER),
                SQL_HANDLE_DBC, handle_, comcode::fail);
}

void OdbcConnection::commitTrans()
{
    endTransaction(true);
}

void OdbcConnection::rollbackTrans()
{
    endTransaction(false);
}

std::wstring OdbcConnection::driverText(const std::wstring& sql) const
{
    return positionalMarks_ ? OdbcStatement::withPositionalMarks(sql) : sql;
}

OdbcStatement& OdbcConnection::preparedStatement(const std::wstring& sql)
{
    checkOpen();
    // Texts must match exactly; a difference in case or spacing prepares another statement.
    const auto found = prepared_.find(sql);
    if (found != prepared_.end())
        return *found->second;
    auto statement = std::make_unique<OdbcStatement>(dbc(handle_));
    // Prepared before it is stored, so a failure leaves no entry behind. The map holds pointers,
    // so references already handed out survive later insertions.
    statement->prepare(driverText(sql));
    return *prepared_.emplace(sql, std::move(statement)).first->second;
}

std::shared_ptr<OdbcRecordset> OdbcConnection::openSchema(SchemaKind kind)
{
    checkOpen();
    OdbcStatement statement(dbc(handle_));
    if (kind == SchemaKind::tables)
        statement.listTables();
    else
        statement.listColumns();
    // These rows still have the driver's columns; the functions below copy them into a new
    // recordset.
    const std::shared_ptr<OdbcRecordset> raw = statement.result();
    return kind == SchemaKind::tables ? tablesRowset(*raw) : columnsRowset(*raw);
}

} // namespace cad
