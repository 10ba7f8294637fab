/*
 * Runs SQL statements through one ODBC command object created on the process-wide connection.
 * Callers set a text, add parameters and then execute for a row count, a single value or a reader;
 * a single function attaches the parameters and tracks their names. Errors arrive as
 * cad::ComError: the ordinary executions show them, TryExecuteScalar turns them into false, and
 * the table deletion and the binary read pass them on. The binary field functions build their own
 * statement and so replace the caller's text and parameters.
 */
#include "common/base/CDbCommand.h"

#include "common/base/CDbConnection.h"
#include "common/base/CRefusalUtil.h"
#include "host/platform/AtomicFile.h"
#include "host/data/OdbcCommand.h"
#include "host/data/OdbcRecordset.h"
#include "host/platform/ComError.h"
#include "host/platform/Format.h"
#include "host/platform/InputFile.h"
#include "host/platform/InputLimit.h"
#include "host/platform/Path.h"

#include <vector>

namespace {

void ShowExecuteFailure(const cad::ComError& e)
{
    // The description is preferred as the more specific text; the general message fills in when it
    // is empty, so that the box still names a cause.
    const std::wstring detail = e.description().empty() ? e.errorMessage() : e.description();
    CRefusalUtil::ShowBox(cad::format(L"执行查询失败!详细信息: %s", detail.c_str()),
                          L"a statement to the database failed: " + detail);
}

cad::Variant TextValue(const wchar_t* szValue)
{
    // A null pointer must not reach the wstring constructor, where it is undefined behaviour.
    return cad::Variant(std::wstring(szValue ? szValue : L""));
}

bool ReadWholeFile(const std::wstring& strFile, std::vector<std::uint8_t>& bytes)
{
    // Read into a local first, so a failed read leaves the caller's bytes as they were.
    std::string read;
    if (!cad::readInputFile(cad::fsPath(strFile), read, cad::inputLimit::storedFile))
        return false;
    bytes.assign(read.begin(), read.end());
    return true;
}

bool WriteWholeFile(const std::wstring& strFile, const std::vector<std::uint8_t>& bytes)
{
    return cad::writeFileAtomically(strFile,
                                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

CDbCommand::CDbCommand(const std::wstring& strCommandText, CDbConnection* pConnection)
    : m_strCommandText(strCommandText), m_pConnection(pConnection)
{
    Init();
}

CDbCommand::CDbCommand(CDbConnection* pConnection) : m_pConnection(pConnection)
{
    Init();
}

CDbCommand::CDbCommand() : m_pConnection(nullptr)
{
    Init();
}

CDbCommand::CDbCommand(const CDbCommand& other) = default;

CDbCommand& CDbCommand::operator=(const CDbCommand& other) = default;

CDbCommand::~CDbCommand() = default;

// Takes the shared connection as it stands at construction. A command built before
// CDbConnection::Open is handed a null pointer, and SetCommandText does not fetch a new one, so
// open first.
void CDbCommand::Init()
{
    m_pCommand = std::make_shared<cad::OdbcCommand>(CDbConnection::GetConnectionPtr(), m_strCommandText);
}

void CDbCommand::SetCommandText(const std::wstring& strCommandText)
{
    m_strCommandText = strCommandText;
    m_pCommand->setCommandText(strCommandText);
    m_reader.SetFirstLine(true);
}

void CDbCommand::BindParameter(const std::wstring& strName, cad::DataType type, std::int64_t nSize,
                               const cad::Variant& value)
{
    // A known name keeps its place. With @a and @b bound, setting @a again still fills the first
    // placeholder, whereas appending would add a third parameter.
    if (m_setParameterNames.count(strName)) {
        m_pCommand->parameter(strName).setValue(value);
        return;
    }
    m_pCommand->appendParameter(cad::OdbcParameter(strName, type, nSize, value));
    // Recorded after the append, so that a throw does not leave a name in the set that the command
    // never took.
    m_setParameterNames.insert(strName);
}

std::int32_t CDbCommand::IntegerSize(std::int32_t nAccessSize, std::int32_t nOtherSize) const
{
    // Without a connection object the sizes of the default (Access) kind.
    return !m_pConnection || m_pConnection->m_bIsAccessConnection ? nAccessSize : nOtherSize;
}

void CDbCommand::AddCharParameter(const std::wstring& strName, const wchar_t* szValue, std::int32_t nSize)
{
    BindParameter(strName, cad::DataType::fixedChar, nSize, TextValue(szValue));
}

void CDbCommand::AddVarcharParameter(const std::wstring& strName, const wchar_t* szValue, std::int32_t nSize)
{
    BindParameter(strName, cad::DataType::varChar, nSize, TextValue(szValue));
}

void CDbCommand::AddByteParameter(const std::wstring& strName, std::uint8_t value)
{
    BindParameter(strName, cad::DataType::tinyInt, 1, cad::Variant::fromInteger(cad::VarType::uint8, value));
}

void CDbCommand::AddIntParameter(const std::wstring& strName, std::int32_t nValue, bool bZeroIsNull)
{
    const cad::Variant value = bZeroIsNull && nValue == 0 ? cad::Variant::null() : cad::Variant(nValue);
    BindParameter(strName, cad::DataType::integer, IntegerSize(2, 4), value);
}

void CDbCommand::AddLongParameter(const std::wstring& strName, std::int32_t nValue)
{
    const cad::Variant value = nValue < 1 ? cad::Variant::null() : cad::Variant(nValue);
    BindParameter(strName, cad::DataType::bigInt, IntegerSize(4, 8), value);
}

void CDbCommand::AddDoubleParameter(const std::wstring& strName, double dValue)
{
    BindParameter(strName, cad::DataType::doubleFloat, 8, cad::Variant(dValue));
}

void CDbCommand::AddBoolParameter(const std::wstring& strName, bool bValue)
{
    BindParameter(strName, cad::DataType::boolean, 1, cad::Variant(bValue));
}

void CDbCommand::DeleteParameter(const std::wstring& strName)
{
    try {
        m_pCommand->deleteParameter(strName);
        m_setParameterNames.erase(strName);
    } catch (const cad::ComError&) {
        // A name the command does not hold is no failure for the caller.
    }
}

void CDbCommand::ClearParameters()
{
    while (!m_setParameterNames.empty())
        DeleteParameter(*m_setParameterNames.begin());
}

// The 0 returned after a failure looks the same as a statement that touched no row;
// UpdateBinaryField treats both as not stored.
std::int32_t CDbCommand::ExecuteNonQuery()
{
    try {
        std::int64_t nAffected = 0;
        m_pCommand->execute(&nAffected);
        return static_cast<std::int32_t>(nAffected);
    } catch (const cad::ComError& e) {
        ShowExecuteFailure(e);
        return 0;
    }
}

void CDbCommand::KeepPrepared()
{
    m_pCommand->setKeepPrepared(true);
}

CDbObject CDbCommand::ExecuteScalar()
{
    CDbObject result;
    try {
        result = FirstValue();
    } catch (const cad::ComError& e) {
        ShowExecuteFailure(e);
    }
    return result;
}

bool CDbCommand::TryExecuteScalar(CDbObject& value)
{
    try {
        // The assignment happens only once FirstValue has returned, which is what keeps the
        // caller's value unchanged when it throws.
        value = FirstValue();
        return true;
    } catch (const cad::ComError&) {
        return false;
    }
}

CDbObject CDbCommand::FirstValue()
{
    CDbObject result;
    const std::shared_ptr<cad::OdbcRecordset> rows = m_pCommand->execute();
    // Without rows there is no field to read, so the result keeps its initial state.
    if (!rows->eof()) {
        rows->moveFirst();
        result.Set(rows->field(0).value());
    }
    rows->close();
    return result;
}

CDbDataReader* CDbCommand::ExecuteReader()
{
    // Ends the previous result before the statement runs, so that a failure leaves a closed reader
    // and not the old rows.
    m_reader.Close();
    try {
        m_reader.SetRecordsetPtr(m_pCommand->execute());
        // A pass that stopped early must not make the new result skip its
        // first row.
        m_reader.SetFirstLine(true);
    } catch (const cad::ComError& e) {
        ShowExecuteFailure(e);
    }
    // The same reader is returned by each call, so running the command again replaces the rows an
    // earlier caller may still be reading.
    return &m_reader;
}

bool CDbCommand::DeleteFromTable(const std::wstring& strTable)
{
    // A table name cannot be bound as a parameter, so it goes into the text as a quoted
    // identifier.
    m_pCommand->setCommandText(L"Delete From " + QuoteIdentifier(strTable));
    m_pCommand->execute();
    return true;
}

bool CDbCommand::GetBinaryField(const std::wstring& strTable, const std::wstring& strKeyField,
                                const std::wstring& strBinaryField, std::int32_t nKeyValue,
                                const std::wstring& strOutputFile)
{
    // Placeholders are filled by position: a parameter left from an earlier statement would take
    // the place of the key.
    ClearParameters();
    SetCommandText(L"Select " + QuoteIdentifier(strBinaryField) + L" From " + QuoteIdentifier(strTable) + L" Where " +
                   QuoteIdentifier(strKeyField) + L" = ?");
    // With false, a key of 0 is bound as the number 0. Bound as null it would match no row, since
    // a comparison with null is never true in SQL.
    AddIntParameter(L"@" + strKeyField, nKeyValue, false);
    // Executed directly and not through ExecuteReader, which would show the error in a box and
    // keep it from the caller.
    m_reader.SetRecordsetPtr(m_pCommand->execute());
    cad::OdbcRecordset& rows = *m_reader.GetRecordsetPtr();
    cad::OdbcField field = rows.field(strBinaryField);
    const std::int64_t nSize = field.actualSize();
    bool bResult = false;
    if (nSize > 0) {
        const cad::Variant chunk = field.getChunk(nSize);
        // The type is tested first, so bytes() is asked only of a chunk that holds bytes and no
        // file is written for any other kind.
        bResult = chunk.type() == cad::VarType::bytes && WriteWholeFile(strOutputFile, chunk.bytes());
    }
    m_reader.Close();
    return bResult;
}

bool CDbCommand::UpdateBinaryField(const std::wstring& strTable, const std::wstring& strKeyField,
                                   const std::wstring& strBinaryField, std::int32_t nKeyValue,
                                   const std::wstring& strInputFile)
{
    std::vector<std::uint8_t> bytes;
    // Done before the command is touched: a missing or unreadable file leaves the row, the
    // statement text and the parameters as they were.
    if (!cad::pathExists(strInputFile) || !ReadWholeFile(strInputFile, bytes))
        return false;
    ClearParameters();
    SetCommandText(L"Update " + QuoteIdentifier(strTable) + L" Set " + QuoteIdentifier(strBinaryField) + L" = ? Where " +
                   QuoteIdentifier(strKeyField) + L" = ?");
    // The order must follow the question marks: the contents first for Set, the key second for
    // Where.
    BindParameter(L"@" + strBinaryField, cad::DataType::varBinary, -1, cad::Variant(std::move(bytes)));
    AddIntParameter(L"@" + strKeyField, nKeyValue, false);
    return ExecuteNonQuery() > 0;
}

std::wstring CDbCommand::QuoteIdentifier(const std::wstring& strName)
{
    std::wstring quoted = L"\"";
    // An inner quote is doubled so that it does not end the identifier: a"b becomes "a""b".
    for (const wchar_t c : strName) {
        quoted += c;
        if (c == L'"')
            quoted += c;
    }
    return quoted + L"\"";
}
