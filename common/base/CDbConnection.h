#pragma once

#include "common/VrelCommonLibExport.h"

#include <memory>
#include <string>

namespace cad {
class OdbcConnection;
}

// The entry point of the database wrapper. The whole process shares one
// database connection: a connection object only decides which connection
// text the shared connection is opened with, and whether closing the object
// also closes the shared connection.
class VRELCOMMONLIB_API CDbConnection {
public:
    explicit CDbConnection(const std::wstring& strConnection);
    CDbConnection(const CDbConnection& other);
    CDbConnection& operator=(const CDbConnection& other);
    virtual ~CDbConnection();

    // Objects that are not Access connections drop the shared connection
    // when they are closed.
    void SetIsAccessConnection(bool bIsAccessConnection);

    // Opens the shared connection on this object's text; reopens it when its
    // text differs (ignoring case), keeps it otherwise. A failure is shown in
    // a message box and gives false.
    bool Open();
    void Close();
    // Closes and drops an open shared connection.
    static void Release();

    // Transactions and schema queries on the shared connection: a failure,
    // or no shared connection, throws cad::ComError.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool TableExist(const std::wstring& strTable);
    bool FieldExist(const std::wstring& strTable, const std::wstring& strField);

protected:
    CDbConnection();

private:
    friend class CDbCommand;

    static std::shared_ptr<cad::OdbcConnection> GetConnectionPtr();
    static cad::OdbcConnection& SharedConnection();

    bool m_bIsAccessConnection;
    std::wstring m_strConnection;

    static std::shared_ptr<cad::OdbcConnection> m_pStConnection;
    static std::wstring m_strStConString;
};
