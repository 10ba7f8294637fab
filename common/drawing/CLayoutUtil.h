#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"

#include <string>
#include <vector>

namespace cad {
class Database;
}

// The drawing's layouts. A null database finds nothing.
class VRELCOMMONLIB_API CLayoutUtil {
public:
    CLayoutUtil() = default;
    virtual ~CLayoutUtil();

    // The layout object (not its block) whose name equals the name ignoring
    // case, the first in block-table order; the null id when there is none.
    static cad::ObjectId GetLayoutId(const std::wstring& strLayoutName, cad::Database* pDb);
    // The names of the layouts except "Model", in block-table order.
    static std::vector<std::wstring> GetAll(cad::Database* pDb);
};
