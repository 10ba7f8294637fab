#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>

namespace cad {
class DwgFiler;
}

// The string-reading step that the entities' binary readers share.
class VRELCOMMONLIB_API CDwgInUtil {
public:
    CDwgInUtil() = default;
    virtual ~CDwgInUtil();

    // Reads one string item: true with its text; false with an empty text
    // when the filer reports an error.
    static bool ReadStringItem(cad::DwgFiler* pFiler, std::wstring& strText);
};
