/*
 * Steps through a recordset row by row and hands out field values. A flag tells Read whether to go
 * to the first row or to the one after the current row, and CDbCommand sets it again when it hands
 * out a new result. Row and field reads show their errors in a box, while GetClobField lets
 * cad::ComError through.
 */
#include "common/base/CDbDataReader.h"

#include "common/base/CRefusalUtil.h"
#include "host/data/OdbcRecordset.h"
#include "host/platform/ComError.h"
#include "host/platform/Format.h"

CDbDataReader::CDbDataReader() : m_pRecordset(std::make_shared<cad::OdbcRecordset>()), m_bFirstLine(true) {}

CDbDataReader::CDbDataReader(const std::shared_ptr<cad::OdbcRecordset>& pRecordset)
    : m_pRecordset(pRecordset ? pRecordset->clone() : std::make_shared<cad::OdbcRecordset>()), m_bFirstLine(true)
{
}

CDbDataReader::CDbDataReader(const CDbDataReader& other) = default;

CDbDataReader& CDbDataReader::operator=(const CDbDataReader& other) = default;

CDbDataReader::~CDbDataReader()
{
    Close();
}

cad::OdbcRecordset& CDbDataReader::Recordset() const
{
    // SetRecordsetPtr can install a null pointer; throwing here lets Read and operator[] report it
    // like any other database error.
    if (!m_pRecordset)
        throw cad::ComError(cad::comcode::pointer);
    return *m_pRecordset;
}

bool CDbDataReader::Read()
{
    try {
        cad::OdbcRecordset& rows = Recordset();
        if (!rows.eof()) {
            if (m_bFirstLine)
                rows.moveFirst();
            else
                rows.moveNext();
            m_bFirstLine = false;
            // Tested again because the move may have passed the last row: with two rows, the third
            // Read moves to the end and returns false.
            if (!rows.eof())
                return true;
        }
    } catch (const cad::ComError& e) {
        CRefusalUtil::ShowBox(cad::format(L"读取下一行内容失败!详细信息: %s", e.errorMessage().c_str()),
                              L"a row of the database could not be read: " + e.errorMessage());
    }
    // The end of the rows and an error both arrive here, so a loop on Read stops in either case.
    m_bFirstLine = true;
    return false;
}

CDbObject CDbDataReader::operator[](const std::wstring& strFieldName)
{
    CDbObject value;
    try {
        value.Set(Recordset().collect(strFieldName));
    } catch (const cad::ComError& e) {
        CRefusalUtil::ShowBox(cad::format(L"获得字段内容失败!详细信息: %s", e.errorMessage().c_str()),
                              L"the field " + strFieldName + L" could not be read: " + e.errorMessage());
    }
    return value;
}

bool CDbDataReader::GetClobField(const std::wstring& strFieldName, std::wstring& strValue)
{
    cad::OdbcField field = Recordset().field(strFieldName);
    const std::int64_t size = field.actualSize();
    // A size below 1 is a success with an empty text; false is kept for content that is not text.
    if (size < 1) {
        strValue.clear();
        return true;
    }
    const cad::Variant chunk = field.getChunk(size);
    if (chunk.type() != cad::VarType::text)
        return false;
    strValue = chunk.text();
    return true;
}

void CDbDataReader::Close()
{
    // The test for an open recordset lets the destructor follow an explicit Close without closing
    // twice.
    if (m_pRecordset && m_pRecordset->isOpen())
        m_pRecordset->close();
}

std::shared_ptr<cad::OdbcRecordset>& CDbDataReader::GetRecordsetPtr()
{
    return m_pRecordset;
}

void CDbDataReader::SetRecordsetPtr(std::shared_ptr<cad::OdbcRecordset> pRecordset)
{
    // Neither closes the old recordset nor resets the flag; ExecuteReader does so around this call
    // with Close and SetFirstLine.
    m_pRecordset = std::move(pRecordset);
}

void CDbDataReader::SetFirstLine(bool bFirstLine)
{
    m_bFirstLine = bFirstLine;
}
