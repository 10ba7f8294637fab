/*
 * Stores a legend row's name, block definition id and remark just as given, without checks.
 */
#include "main/tables/CDeviceLegendItem.h"

CDeviceLegendItem::CDeviceLegendItem(const std::wstring& strName, const cad::ObjectId& blkDefId,
                                     const std::wstring& strRemark)
    : m_strName(strName), m_blkDefId(blkDefId), m_strRemark(strRemark)
{
}

CDeviceLegendItem::~CDeviceLegendItem() = default;
