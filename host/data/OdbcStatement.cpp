/*
 * Runs SQL through one ODBC statement handle and turns the outcome into an in-memory recordset. A
 * statement is prepared, then run with parameters, each converted into a buffer that the driver
 * reads during execution; the result is collected afterwards. Collecting describes the columns
 * first, because each column's type decides how its values are read. The table and column listings
 * also leave their rows to be collected in this way. A prepared statement can be run again with
 * new values.
 */
#include "host/data/OdbcStatement.h"

#include "host/data/OleDate.h"
#include "host/platform/CodePage.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <iterator>
#include <optional>
#include <limits>

namespace cad {

namespace {

// ---- parameters -----------------------------------------------------------

struct Binding {
    // One parameter in the form the driver reads. The C type describes the layout of buffer, the
    // SQL type what the data source is told to expect.
    SQLSMALLINT cType = SQL_C_CHAR;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    SQLULEN columnSize = 0;
    // The driver is given the addresses of these bytes and of indicator and reads them at
    // execution, so both must stay alive and in place until then.
    std::vector<char> buffer;
    // Length of the value in bytes, or SQL_NULL_DATA, in which case the buffer's content does not
    // count.
    SQLLEN indicator = 0;
};

// Copies the raw bytes of a fixed-size value; T must match the C type set in the binding, since
// the driver reads the buffer by that type.
template <typename T>
void store(Binding& b, const T& value)
{
    b.buffer.resize(sizeof(T));
    std::memcpy(b.buffer.data(), &value, sizeof(T));
    b.indicator = sizeof(T);
}

// Checks the range before the cast, so 300 for a uint8_t throws an overflow instead of turning
// into 44.
template <typename Int>
Int narrowed(const Variant& value)
{
    const int64_t n = value.toInt64();
    if (n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max())
        throw ComError(comcode::overflow);
    return static_cast<Int>(n);
}

SQLSMALLINT textSqlType(DataType type)
{
    switch (type) {
    case DataType::fixedChar:
        return SQL_CHAR;
    case DataType::varChar:
        return SQL_VARCHAR;
    case DataType::longVarChar:
        return SQL_LONGVARCHAR;
    case DataType::fixedWChar:
        return SQL_WCHAR;
    case DataType::longVarWChar:
        return SQL_WLONGVARCHAR;
    // Takes varWChar along with bstr and guid, which are sent as wide text too.
    default:
        return SQL_WVARCHAR;
    }
}

// The type a parameter binds as when it names none: the value's own.
DataType typeOfValue(const Variant& value)
{
    // Each integer goes to a signed type wide enough for its range where there is one: a uint8 up
    // to 255 fits smallInt, but a uint16 up to 65535 needs integer. Null and empty values fall to
    // the default and bind as text.
    switch (value.type()) {
    case VarType::int8:
    case VarType::uint8:
    case VarType::int16:
        return DataType::smallInt;
    case VarType::int32:
    case VarType::uint16:
        return DataType::integer;
    case VarType::int64:
    case VarType::uint32:
    case VarType::uint64:
        return DataType::bigInt;
    case VarType::float32:
        return DataType::singleFloat;
    case VarType::float64:
    case VarType::decimal:
        return DataType::doubleFloat;
    case VarType::boolean:
        return DataType::boolean;
    case VarType::date:
        return DataType::dbTimeStamp;
    case VarType::bytes:
        return DataType::varBinary;
    default:
        return DataType::varWChar;
    }
}

// Narrow types are sent as UTF-16 as well; the SQL type tells the driver what to convert to.
void bindText(Binding& b, DataType type, int64_t size, const Variant& value)
{
    b.cType = SQL_C_WCHAR;
    b.sqlType = textSqlType(type);
    std::u16string units = value.isNull() ? std::u16string() : toUtf16(value.toText());
    // The largest of declared size, actual length and 1: a text of 14 units in a parameter of size
    // 10 is announced as 14, and an empty one is never announced as 0.
    b.columnSize = static_cast<SQLULEN>(std::max<int64_t>({size, static_cast<int64_t>(units.size()), 1}));
    b.buffer.assign(reinterpret_cast<const char*>(units.data()),
                    reinterpret_cast<const char*>(units.data() + units.size()));
    // Adds a terminator that the indicator leaves out: "ab" makes a buffer of 6 bytes and an
    // indicator of 4.
    b.buffer.resize(b.buffer.size() + sizeof(char16_t), '\0');
    b.indicator = static_cast<SQLLEN>(units.size() * sizeof(char16_t));
}

void bindBinary(Binding& b, DataType type, int64_t size, const Variant& value)
{
    // Only bytes, null and empty are accepted; a text is refused rather than reinterpreted as
    // bytes.
    if (!value.isNull() && !value.isEmpty() && value.type() != VarType::bytes)
        throw ComError(comcode::typeMismatch);
    b.cType = SQL_C_BINARY;
    b.sqlType = type == DataType::binary ? SQL_BINARY : type == DataType::longVarBinary ? SQL_LONGVARBINARY
                                                                                           : SQL_VARBINARY;
    const auto& bytes = value.bytes();
    b.columnSize = static_cast<SQLULEN>(std::max<int64_t>({size, static_cast<int64_t>(bytes.size()), 1}));
    b.buffer.assign(bytes.begin(), bytes.end());
    // Keeps at least one byte, because data() of an empty vector may be a null pointer. The
    // indicator still says 0.
    b.buffer.resize(std::max<size_t>(b.buffer.size(), 1));
    b.indicator = static_cast<SQLLEN>(bytes.size());
}

// Pure dates and pure times come here too and are sent as full timestamps.
void bindDate(Binding& b, const Variant& value)
{
    b.cType = SQL_C_TYPE_TIMESTAMP;
    b.sqlType = SQL_TYPE_TIMESTAMP;
    // The length of "yyyy-mm-dd hh:mm:ss", a timestamp without a fraction; ts.fraction stays zero
    // to match.
    b.columnSize = 19;
    // Zero is only filler for a null, which bindingFor marks afterwards.
    const DateTimeParts p = oleDateToParts(value.isNull() ? 0.0 : value.toDate());
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = static_cast<SQLSMALLINT>(p.year);
    ts.month = static_cast<SQLUSMALLINT>(p.month);
    ts.day = static_cast<SQLUSMALLINT>(p.day);
    ts.hour = static_cast<SQLUSMALLINT>(p.hour);
    ts.minute = static_cast<SQLUSMALLINT>(p.minute);
    ts.second = static_cast<SQLUSMALLINT>(p.second);
    store(b, ts);
}

// A value of a fixed-size C type, converted as the original converts it.
void bindScalar(Binding& b, DataType type, const Variant& v)
{
    // A null skips the conversion and stores a zero of the right size, so the buffer still fits
    // the C type.
    const bool null = v.isNull();
    switch (type) {
    case DataType::tinyInt:
        b.cType = SQL_C_STINYINT, b.sqlType = SQL_TINYINT;
        return store(b, null ? int8_t{0} : narrowed<int8_t>(v));
    case DataType::unsignedTinyInt:
        // Both tiny types share SQL_TINYINT; the C type alone carries the sign.
        b.cType = SQL_C_UTINYINT, b.sqlType = SQL_TINYINT;
        return store(b, null ? uint8_t{0} : narrowed<uint8_t>(v));
    case DataType::smallInt:
        b.cType = SQL_C_SSHORT, b.sqlType = SQL_SMALLINT;
        return store(b, null ? int16_t{0} : narrowed<int16_t>(v));
    case DataType::integer:
        b.cType = SQL_C_SLONG, b.sqlType = SQL_INTEGER;
        return store(b, null ? int32_t{0} : v.toInt32());
    case DataType::bigInt:
        b.cType = SQL_C_SBIGINT, b.sqlType = SQL_BIGINT;
        return store(b, null ? int64_t{0} : v.toInt64());
    case DataType::boolean:
        b.cType = SQL_C_BIT, b.sqlType = SQL_BIT;
        return store(b, static_cast<unsigned char>(!null && v.toBool()));
    case DataType::singleFloat:
        b.cType = SQL_C_FLOAT, b.sqlType = SQL_REAL;
        return store(b, null ? 0.0f : static_cast<float>(v.toDouble()));
    // Double also serves numeric and any type without a case of its own.
    default:
        b.cType = SQL_C_DOUBLE, b.sqlType = SQL_DOUBLE;
        return store(b, null ? 0.0 : v.toDouble());
    }
}

Binding bindingFor(const OdbcParameter& parameter)
{
    const Variant& value = parameter.value();
    // An explicit type wins over the value's own, so an int32 in a varWChar parameter is sent as
    // text.
    const DataType type = parameter.type() == DataType::empty ? typeOfValue(value) : parameter.type();
    Binding b;
    switch (type) {
    case DataType::bstr:
    case DataType::guid:
    case DataType::fixedChar:
    case DataType::varChar:
    case DataType::longVarChar:
    case DataType::fixedWChar:
    case DataType::varWChar:
    case DataType::longVarWChar:
        bindText(b, type, parameter.size(), value);
        break;
    case DataType::binary:
    case DataType::varBinary:
    case DataType::longVarBinary:
        bindBinary(b, type, parameter.size(), value);
        break;
    case DataType::date:
    case DataType::dbDate:
    case DataType::dbTime:
    case DataType::dbTimeStamp:
        bindDate(b, value);
        break;
    default:
        bindScalar(b, type, value);
        break;
    }
    // Must come after the helpers, since each of them writes an indicator for its filler value.
    if (value.isNull())
        b.indicator = SQL_NULL_DATA;
    return b;
}

// ---- results --------------------------------------------------------------

} // namespace

// The result decides both the type a field reports and the way RowReader fetches it. Types without
// a case, SQL_WVARCHAR among them, become varWChar and are read as text.
DataType OdbcStatement::dataTypeOf(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_CHAR:
        return DataType::fixedChar;
    case SQL_VARCHAR:
        return DataType::varChar;
    case SQL_LONGVARCHAR:
        return DataType::longVarChar;
    case SQL_WCHAR:
        return DataType::fixedWChar;
    case SQL_WLONGVARCHAR:
        return DataType::longVarWChar;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return DataType::numeric;
    case SQL_SMALLINT:
        return DataType::smallInt;
    case SQL_INTEGER:
        return DataType::integer;
    case SQL_REAL:
        return DataType::singleFloat;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return DataType::doubleFloat;
    case SQL_BIT:
        return DataType::boolean;
    case SQL_TINYINT:
        return DataType::unsignedTinyInt;
    case SQL_BIGINT:
        return DataType::bigInt;
    case SQL_BINARY:
        return DataType::binary;
    case SQL_VARBINARY:
        return DataType::varBinary;
    case SQL_LONGVARBINARY:
        return DataType::longVarBinary;
    case SQL_TYPE_DATE:
        return DataType::dbDate;
    case SQL_TYPE_TIME:
        return DataType::dbTime;
    case SQL_TYPE_TIMESTAMP:
        return DataType::dbTimeStamp;
    case SQL_GUID:
        return DataType::guid;
    default:
        return DataType::varWChar;
    }
}

namespace {

// The preferred type for a column's values; readInteger widens it when a value does not fit.
VarType integerVarType(DataType type)
{
    switch (type) {
    case DataType::smallInt:
        return VarType::int16;
    case DataType::integer:
        return VarType::int32;
    case DataType::unsignedTinyInt:
        return VarType::uint8;
    default:
        return VarType::int64;
    }
}

bool fitsIn(VarType type, int64_t value)
{
    switch (type) {
    case VarType::int16:
        return value >= INT16_MIN && value <= INT16_MAX;
    case VarType::int32:
        return value >= INT32_MIN && value <= INT32_MAX;
    case VarType::uint8:
        return value >= 0 && value <= UINT8_MAX;
    default:
        return true;
    }
}

// Reads values of the row fetched last, so a successful SQLFetch must come first. It borrows the
// statement handle and does not free it. Columns are best read in ascending order, as result()
// does, because ODBC drivers need not support any other order for SQLGetData.
class RowReader {
public:
    explicit RowReader(SQLHSTMT statement) : statement_(statement) {}

    Variant read(SQLUSMALLINT index, const OdbcColumn& column)
    {
        switch (column.type) {
        case DataType::smallInt:
        case DataType::integer:
        case DataType::unsignedTinyInt:
        case DataType::bigInt:
            return readInteger(index, integerVarType(column.type));
        case DataType::singleFloat:
        case DataType::doubleFloat: {
            double value = 0;
            // Both float types are fetched as double; a single is narrowed afterwards.
            if (!fixed(index, SQL_C_DOUBLE, &value, sizeof value))
                return Variant::null();
            return column.type == DataType::singleFloat ? Variant(static_cast<float>(value)) : Variant(value);
        }
        case DataType::boolean: {
            unsigned char value = 0;
            return fixed(index, SQL_C_BIT, &value, sizeof value) ? Variant(value != 0) : Variant::null();
        }
        case DataType::binary:
        case DataType::varBinary:
        case DataType::longVarBinary: {
            // Binary pieces carry no terminator, hence the 0.
            auto bytes = variable(index, SQL_C_BINARY, 0);
            return bytes ? Variant(std::vector<uint8_t>(bytes->begin(), bytes->end())) : Variant::null();
        }
        case DataType::numeric:
            return readDecimal(index);
        case DataType::dbDate:
        case DataType::dbTime:
        case DataType::dbTimeStamp:
            return readDate(index);
        default:
            return readText(index);
        }
    }

private:
    // Answers false for a null, in which case the target must not be used.
    bool fixed(SQLUSMALLINT index, SQLSMALLINT cType, void* target, SQLLEN size)
    {
        SQLLEN indicator = 0;
        odbc::check(SQLGetData(statement_, index, cType, target, size, &indicator), SQL_HANDLE_STMT, statement_,
                    comcode::fail);
        return indicator != SQL_NULL_DATA;
    }

    Variant readInteger(SQLUSMALLINT index, VarType type)
    {
        SQLBIGINT value = 0;
        if (!fixed(index, SQL_C_SBIGINT, &value, sizeof value))
            return Variant::null();
        // The value is fetched in 64 bits and given the column's type only if it fits: 3000000000
        // in an integer column comes back as int64 instead of being cut. This matters for sources
        // such as SQLite, whose columns may hold more than their declared type suggests.
        return Variant::fromInteger(fitsIn(type, value) ? type : VarType::int64, value);
    }

    // A value of any length, read piece by piece; nothing for a null.
    std::optional<std::vector<char>> variable(SQLUSMALLINT index, SQLSMALLINT cType, size_t terminator)
    {
        std::vector<char> out;
        char piece[8192];
        // When a text is cut, the driver ends each piece with a terminator, which must not land in
        // the middle of the result. With a two-byte SQLWCHAR, 8190 of the 8192 bytes carry text.
        const size_t room = sizeof piece - terminator;
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN rc = SQLGetData(statement_, index, cType, piece, sizeof piece, &indicator);
            // The previous call already delivered the rest, so what was gathered is complete.
            if (rc == SQL_NO_DATA)
                break;
            odbc::check(rc, SQL_HANDLE_STMT, statement_, comcode::fail);
            if (indicator == SQL_NULL_DATA)
                return std::nullopt;
            // The indicator tells what was left before this call, not what was copied. A text of
            // 20000 bytes reports 20000, 11810 and 3620: the first two pieces give 8190 bytes
            // each, the third is whole.
            const bool whole = indicator != SQL_NO_TOTAL && static_cast<size_t>(indicator) <= room;
            out.insert(out.end(), piece, piece + (whole ? static_cast<size_t>(indicator) : room));
            if (rc == SQL_SUCCESS || whole)
                break;
        }
        return out;
    }

    std::optional<std::wstring> wideText(SQLUSMALLINT index)
    {
        const auto bytes = variable(index, SQL_C_WCHAR, sizeof(SQLWCHAR));
        // Null and empty stay apart here: a null has no vector, an empty text has one of length
        // zero.
        if (!bytes)
            return std::nullopt;
        return odbc::fromWide(reinterpret_cast<const SQLWCHAR*>(bytes->data()), bytes->size() / sizeof(SQLWCHAR));
    }

    Variant readText(SQLUSMALLINT index)
    {
        auto text = wideText(index);
        return text ? Variant(std::move(*text)) : Variant::null();
    }

    Variant readDecimal(SQLUSMALLINT index)
    {
        // Goes through text because a double would round long decimals. A text that does not parse
        // as a decimal is returned as it came.
        const auto text = wideText(index);
        if (!text)
            return Variant::null();
        const Variant decimal = Variant::parseDecimal(toUtf8(*text));
        return decimal.isNull() ? Variant(*text) : decimal;
    }

    // Dates are read as text, which every driver gives, and kept as text
    // when they are not dates.
    Variant readDate(SQLUSMALLINT index)
    {
        const auto text = wideText(index);
        if (!text)
            return Variant::null();
        // Only the conversion is covered; an error while fetching the text still reaches the
        // caller.
        try {
            return Variant::fromDate(Variant(*text).toDate());
        } catch (const ComError&) {
            return Variant(*text);
        }
    }

    SQLHSTMT statement_;
};

} // namespace

OdbcStatement::OdbcStatement(SQLHDBC connection)
{
    // There is no statement handle to ask yet, so error details are taken from the connection.
    odbc::check(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_), SQL_HANDLE_DBC, connection, comcode::fail);
}

OdbcStatement::~OdbcStatement()
{
    SQLFreeHandle(SQL_HANDLE_STMT, handle_);
}

// For a single run; to repeat a statement, call prepare once and run as often as needed.
void OdbcStatement::execute(const std::wstring& sql, const std::vector<OdbcParameter>& parameters)
{
    prepare(sql);
    run(parameters);
}

void OdbcStatement::prepare(const std::wstring& sql)
{
    std::u16string text = toUtf16(sql);
    odbc::check(SQLPrepareW(handle_, odbc::wide(text), SQL_NTS), SQL_HANDLE_STMT, handle_, comcode::errorsInCommand);
}

void OdbcStatement::run(const std::vector<OdbcParameter>& parameters)
{
    // The buffers of the last run's parameters are gone by now.
    SQLFreeStmt(handle_, SQL_CLOSE);
    // Neither call discards the prepared statement, so run can follow an earlier run without a new
    // prepare.
    SQLFreeStmt(handle_, SQL_RESET_PARAMS);
    std::vector<Binding> bindings;
    bindings.reserve(parameters.size());
    for (const OdbcParameter& parameter : parameters)
        bindings.push_back(bindingFor(parameter));
    // Binding starts only when the vector is complete, because the driver keeps the address of
    // each indicator and a growing vector would move them. The vector must also outlive SQLExecute
    // below.
    for (size_t i = 0; i < bindings.size(); ++i) {
        Binding& b = bindings[i];
        // ODBC numbers the marks from 1, so the first parameter in the vector fills the first
        // mark.
        odbc::check(SQLBindParameter(handle_, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, b.cType, b.sqlType,
                                     b.columnSize, 0, b.buffer.data(), static_cast<SQLLEN>(b.buffer.size()),
                                     &b.indicator),
                    SQL_HANDLE_STMT, handle_, comcode::errorsInCommand);
    }
    const SQLRETURN rc = SQLExecute(handle_);
    // SQL_NO_DATA is no error here: an update or delete that matched no rows reports it.
    if (rc != SQL_NO_DATA)
        odbc::check(rc, SQL_HANDLE_STMT, handle_, comcode::errorsInCommand);
}

void OdbcStatement::listTables()
{
    // Null patterns set no filter, so the tables of every catalog and schema are listed.
    odbc::check(SQLTablesW(handle_, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), SQL_HANDLE_STMT, handle_,
                comcode::fail);
}

void OdbcStatement::listColumns()
{
    odbc::check(SQLColumnsW(handle_, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), SQL_HANDLE_STMT, handle_,
                comcode::fail);
}

// Replaces each "@Name" outside quotes and comments with "?": "a=@Id AND b='@x'" becomes "a=? AND
// b='@x'". The names are lost, so a name used twice makes two marks and needs two parameters, in
// the order of the marks.
std::wstring OdbcStatement::withPositionalMarks(const std::wstring& sql)
{
    auto isNameChar = [](wchar_t c) { return std::iswalnum(c) || c == L'_' || c > 0x7F; };
    std::wstring out;
    out.reserve(sql.size());
    for (size_t i = 0; i < sql.size();) {
        const wchar_t c = sql[i];
        const wchar_t closing = c == L'[' ? L']' : c;
        if (c == L'\'' || c == L'"' || c == L'[' || c == L'`') {
            // A missing closing character makes the quoted part run to the end of the text. A
            // doubled quote, as in 'it''s', is seen as two quoted parts side by side, which copies
            // the same characters.
            const size_t end = std::min(sql.find(closing, i + 1), sql.size() - 1);
            out.append(sql, i, end - i + 1);
            i = end + 1;
        } else if (c == L'-' && i + 1 < sql.size() && sql[i + 1] == L'-') {
            // Stops before the line break, which the last branch then copies, so the comment still
            // ends where it did.
            const size_t end = std::min(sql.find(L'\n', i), sql.size());
            out.append(sql, i, end - i);
            i = end;
        } else if (c == L'@' && i + 1 < sql.size() && isNameChar(sql[i + 1])) {
            out += L'?';
            for (++i; i < sql.size() && isNameChar(sql[i]); ++i) {
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

int64_t OdbcStatement::rowCount() const
{
    // Gives -1 if the call fails; a driver may also report -1 itself when it does not know the
    // count.
    SQLLEN count = -1;
    if (!SQL_SUCCEEDED(SQLRowCount(handle_, &count)))
        return -1;
    return count;
}

std::shared_ptr<OdbcRecordset> OdbcStatement::result()
{
    SQLSMALLINT count = 0;
    odbc::check(SQLNumResultCols(handle_, &count), SQL_HANDLE_STMT, handle_, comcode::fail);
    // A statement without result columns, such as an update, gives a closed recordset, which
    // callers can tell from an open one with no rows.
    if (count <= 0)
        return std::make_shared<OdbcRecordset>();

    std::vector<OdbcColumn> columns(static_cast<size_t>(count));
    for (SQLUSMALLINT i = 1; i <= count; ++i) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        odbc::check(SQLDescribeColW(handle_, i, name, SQLSMALLINT(std::size(name)), &nameLength, &sqlType, &size,
                                    &digits, &nullable),
                    SQL_HANDLE_STMT, handle_, comcode::fail);
        OdbcColumn& c = columns[i - 1];
        // The reported length may exceed the buffer for a long name; it is limited to the 255
        // characters that fit before the terminator.
        c.name = odbc::fromWide(name, std::min<size_t>(static_cast<size_t>(nameLength), std::size(name) - 1));
        c.type = dataTypeOf(sqlType);
        c.definedSize = static_cast<int64_t>(size);
    }

    std::vector<std::vector<Variant>> rows;
    RowReader reader(handle_);
    // Every value of a row is read before the next fetch, as SQLGetData reaches only the current
    // row.
    for (SQLRETURN rc; (rc = SQLFetch(handle_)) != SQL_NO_DATA;) {
        odbc::check(rc, SQL_HANDLE_STMT, handle_, comcode::fail);
        std::vector<Variant>& row = rows.emplace_back();
        row.reserve(columns.size());
        for (SQLUSMALLINT i = 1; i <= count; ++i)
            row.push_back(reader.read(i, columns[i - 1]));
    }
    // All rows are in memory by now, so the recordset does not depend on the cursor or on this
    // statement staying alive.
    SQLCloseCursor(handle_);
    return std::make_shared<OdbcRecordset>(std::move(columns), std::move(rows));
}

} // namespace cad
