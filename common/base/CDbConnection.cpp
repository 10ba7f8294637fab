/*
 * Keeps one ODBC connection for the process in static members, next to the text it was opened on.
 * Open creates, keeps or reopens it by comparing that text with the object's own. Commands then
 * fetch the pointer when they are constructed, while transactions and schema queries use an
 * accessor that throws when there is no connection, so Open has to come first.
 */
#include "common/base/CDbConnection.h"

#include "common/base/CDbObject.h"
#include "common/base/CRefusalUtil.h"
#include "host/data/OdbcConnection.h"
#include "host/data/OdbcRecordset.h"
#include "host/platform/ComError.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

std::shared_ptr<cad::OdbcConnection> CDbConnection::m_pStConnection;
std::wstring CDbConnection::m_strStConString;

namespace {

// Walks a schema rowset; true at the first row the predicate accepts.
template <class Match>
bool AnySchemaRow(cad::OdbcConnection& connection, cad::SchemaKind kind, Match match)
{
    const std::shared_ptr<cad::OdbcRecordset> rows = connection.openSchema(kind);
    bool found = false;
    rows->moveFirst();
    while (!found && !rows->eof()) {
        found = match(*rows);
        rows->moveNext();
    }
    rows->close();
    return found;
}

std::wstring TextOf(cad::OdbcRecordset& rows, const wchar_t* column)
{
    return CDbObject(rows.collect(column)).ToString();
}

} // namespace

// Objects start out as Access connections, so closing or destroying one leaves the shared
// connection open until SetIsAccessConnection(false) is called.
CDbConnection::CDbConnection() : m_bIsAccessConnection(true) {}

CDbConnection::CDbConnection(const std::wstring& strConnection)
    : m_bIsAccessConnection(true), m_strConnection(strConnection)
{
}

CDbConnection::CDbConnection(const CDbConnection& other) = default;

CDbConnection& CDbConnection::operator=(const CDbConnection& other) = default;

CDbConnection::~CDbConnection()
{
    Close();
}

void CDbConnection::SetIsAccessConnection(bool bIsAccessConnection)
{
    m_bIsAccessConnection = bIsAccessConnection;
}

bool CDbConnection::Open()
{
    try {
        if (!m_pStConnection) {
            m_strStConString = m_strConnection;
            m_pStConnection = std::make_shared<cad::OdbcConnection>();
            m_pStConnection->open(m_strConnection);
        } else if (!cad::equalsNoCase(m_strConnection, m_strStConString)) {
            // The existing object is reopened and not replaced, so whoever already holds the
            // pointer follows to the new database.
            if (m_pStConnection->isOpen())
                m_pStConnection->close();
            m_strStConString = m_strConnection;
            m_pStConnection->open(m_strConnection);
        }
        return true;
    } catch (const cad::ComError& e) {
        // Whatever the command was to read or write there is not done.
        CRefusalUtil::ShowBox(cad::format(L"打开数据库连接失败!详细信息: %s。", e.errorMessage().c_str()),
                              L"the database could not be opened: " + e.errorMessage());
        // Dropped so that the next Open creates a new connection. The new text is already recorded
        // by now, so a kept object would match it and pass for an open connection.
        m_pStConnection.reset();
        return false;
    }
}

void CDbConnection::Close()
{
    // The destructor comes through here too: an object marked as not Access ends the connection
    // for the whole process when it goes out of scope.
    if (!m_bIsAccessConnection)
        Release();
}

void CDbConnection::Release()
{
    if (m_pStConnection && m_pStConnection->isOpen()) {
        m_pStConnection->close();
        // Gives up only this class's reference; the closed object lives on while another shared
        // pointer holds it.
        m_pStConnection.reset();
    }
}

std::shared_ptr<cad::OdbcConnection> CDbConnection::GetConnectionPtr()
{
    return m_pStConnection;
}

cad::OdbcConnection& CDbConnection::SharedConnection()
{
    // Reports a missing connection with the same exception type as a failed database call, so
    // callers need one handler for both.
    if (!m_pStConnection)
        throw cad::ComError(cad::comcode::pointer);
    return *m_pStConnection;
}

void CDbConnection::BeginTrans()
{
    SharedConnection().beginTrans();
}

void CDbConnection::CommitTrans()
{
    SharedConnection().commitTrans();
}

void CDbConnection::RollbackTrans()
{
    SharedConnection().rollbackTrans();
}

bool CDbConnection::TableExist(const std::wstring& strTable)
{
    return AnySchemaRow(SharedConnection(), cad::SchemaKind::tables, [&](cad::OdbcRecordset& row) {
        // The type is tested as well, so a view of the same name does not count as a table.
        return cad::equalsNoCase(TextOf(row, L"TABLE_TYPE"), L"TABLE") &&
               cad::equalsNoCase(TextOf(row, L"TABLE_NAME"), strTable);
    });
}

bool CDbConnection::FieldExist(const std::wstring& strTable, const std::wstring& strField)
{
    return AnySchemaRow(SharedConnection(), cad::SchemaKind::columns, [&](cad::OdbcRecordset& row) {
        // The rowset is not narrowed to one table, so both names must match; the same field in
        // another table does not count.
        return cad::equalsNoCase(TextOf(row, L"TABLE_NAME"), strTable) &&
               cad::equalsNoCase(TextOf(row, L"COLUMN_NAME"), strField);
    });
}
