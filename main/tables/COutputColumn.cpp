/*
 * Holds the out-of-line constructor and destructor of a plain value record that describes one
 * output column.
 */
#include "main/tables/COutputColumn.h"

COutputColumn::COutputColumn(std::int32_t nKey, const std::wstring& strName, const std::wstring& strPrecision,
                             std::int32_t nAlignment)
    : m_nKey(nKey), m_strName(strName), m_strPrecision(strPrecision), m_nAlignment(nAlignment)
{
}

COutputColumn::~COutputColumn() = default;
