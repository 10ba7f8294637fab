#pragma once

#include "host/base/ObjectId.h"

#include <string>

// One row of a device legend table: a kind of device standing in a region,
// shown by its block.
class CDeviceLegendItem {
public:
    CDeviceLegendItem() = default;
    CDeviceLegendItem(const std::wstring& strName, const cad::ObjectId& blkDefId, const std::wstring& strRemark);
    virtual ~CDeviceLegendItem();
    CDeviceLegendItem(const CDeviceLegendItem&) = default;
    CDeviceLegendItem& operator=(const CDeviceLegendItem&) = default;

    std::wstring m_strName;
    cad::ObjectId m_blkDefId;
    std::wstring m_strRemark;
};
