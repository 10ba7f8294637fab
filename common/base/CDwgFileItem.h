#pragma once

#include "common/VrelCommonLibExport.h"

#include <cstdint>
#include <string>

// One drawing offered by the DWG picker: the caller's id, the file the
// preview loads and the name shown when the entry is selected.
class VRELCOMMONLIB_API CDwgFileItem {
public:
    CDwgFileItem() = default;
    CDwgFileItem(std::int32_t id, std::wstring dwgFile, std::wstring dwgName);

    bool operator==(const CDwgFileItem&) const = default;

    std::int32_t m_nId = 0;
    std::wstring m_strDwgFile;
    std::wstring m_strDwgName;
};
