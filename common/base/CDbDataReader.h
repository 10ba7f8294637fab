#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/base/CDbObject.h"

#include <memory>
#include <string>

namespace cad {
class OdbcRecordset;
}

// Walks the rows of a query forward and hands out field values by name.
// Every CDbCommand owns one reader; copies share the rows.
class VRELCOMMONLIB_API CDbDataReader {
public:
    CDbDataReader();
    // Reads a clone of the rows (its own position, on the first row).
    explicit CDbDataReader(const std::shared_ptr<cad::OdbcRecordset>& pRecordset);
    CDbDataReader(const CDbDataReader& other);
    CDbDataReader& operator=(const CDbDataReader& other);
    virtual ~CDbDataReader();

    // Moves to the next row (the first one at the start of a pass); false at
    // the end, which readies the reader for a new pass. A failure is shown in
    // a message box and gives false.
    bool Read();
    // The field's value in the current row; a failure (a field the row does
    // not have) is shown in a message box and gives null.
    CDbObject operator[](const std::wstring& strFieldName);
    // The whole text of a long text field of the current row; false when the
    // field holds no text. cad::ComError on a failure.
    bool GetClobField(const std::wstring& strFieldName, std::wstring& strValue);
    void Close();

private:
    friend class CDbCommand;

    std::shared_ptr<cad::OdbcRecordset>& GetRecordsetPtr();
    void SetRecordsetPtr(std::shared_ptr<cad::OdbcRecordset> pRecordset);
    void SetFirstLine(bool bFirstLine);
    cad::OdbcRecordset& Recordset() const;

    std::shared_ptr<cad::OdbcRecordset> m_pRecordset;
    bool m_bFirstLine;
};
