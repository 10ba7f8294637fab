#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/base/CDbDataReader.h"
#include "common/base/CDbObject.h"
#include "host/data/DataType.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace cad {
class OdbcCommand;
class Variant;
}

class CDbConnection;

// One SQL statement on the shared connection: its text, its input
// parameters (bound to the statement's placeholders in the order they were
// first added) and its own reader.
class VRELCOMMONLIB_API CDbCommand {
public:
    CDbCommand(const std::wstring& strCommandText, CDbConnection* pConnection);
    explicit CDbCommand(CDbConnection* pConnection);
    CDbCommand();
    CDbCommand(const CDbCommand& other);
    CDbCommand& operator=(const CDbCommand& other);
    virtual ~CDbCommand();

    // Also readies the reader to start at the first row.
    void SetCommandText(const std::wstring& strCommandText);

    // A name already added gets the new value (its type and size stay);
    // a new name appends a parameter. A null text binds the empty text.
    void AddCharParameter(const std::wstring& strName, const wchar_t* szValue, std::int32_t nSize);
    void AddVarcharParameter(const std::wstring& strName, const wchar_t* szValue, std::int32_t nSize);
    void AddByteParameter(const std::wstring& strName, std::uint8_t value);
    // Binds the database null for 0 when bZeroIsNull is set.
    void AddIntParameter(const std::wstring& strName, std::int32_t nValue, bool bZeroIsNull);
    // Binds the database null for values below 1.
    void AddLongParameter(const std::wstring& strName, std::int32_t nValue);
    void AddDoubleParameter(const std::wstring& strName, double dValue);
    void AddBoolParameter(const std::wstring& strName, bool bValue);
    // Silently does nothing for a name the command does not hold.
    void DeleteParameter(const std::wstring& strName);

    // The statement stays prepared on the shared connection for every
    // command of the same text, until the connection closes: for a
    // statement run once a row.
    void KeepPrepared();

    // Failures of the three executions are shown in a message box: the row
    // count is then 0, the value null and the reader closed.
    std::int32_t ExecuteNonQuery();
    CDbObject ExecuteScalar();
    // The same without showing a failure: false then, the value untouched.
    bool TryExecuteScalar(CDbObject& value);
    // The command's own reader, valid as long as the command; it starts at
    // the first row of the new result.
    CDbDataReader* ExecuteReader();

    // Deletes every row of the table (the command keeps that statement for
    // its next execution). cad::ComError on a failure.
    bool DeleteFromTable(const std::wstring& strTable);

    // The binary field of the row whose key field holds the key, written to
    // a file; false when the field is empty or the file cannot be written.
    // cad::ComError when no row has the key.
    bool GetBinaryField(const std::wstring& strTable, const std::wstring& strKeyField,
                        const std::wstring& strBinaryField, std::int32_t nKeyValue, const std::wstring& strOutputFile);
    // Stores a file's contents in the binary field of the row with the key;
    // false when the file is missing or no row changed.
    bool UpdateBinaryField(const std::wstring& strTable, const std::wstring& strKeyField,
                           const std::wstring& strBinaryField, std::int32_t nKeyValue, const std::wstring& strInputFile);

private:
    void Init();
    // The first field of the first row (null without rows); cad::ComError
    // on a failure.
    CDbObject FirstValue();
    void BindParameter(const std::wstring& strName, cad::DataType type, std::int64_t nSize, const cad::Variant& value);
    std::int32_t IntegerSize(std::int32_t nAccessSize, std::int32_t nOtherSize) const;
    // Binary statements run with their own parameters only.
    void ClearParameters();
    static std::wstring QuoteIdentifier(const std::wstring& strName);

    std::wstring m_strCommandText;
    CDbConnection* m_pConnection;
    CDbDataReader m_reader;
    std::shared_ptr<cad::OdbcCommand> m_pCommand;
    std::set<std::wstring> m_setParameterNames;
};
