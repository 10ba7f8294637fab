/*
 * Searches the types that GetBridges returns, in their order, and stops at the first match; the
 * output is written just on a hit, so a caller can preset a default.
 */
#include "plan/tray/CBridgeCatalogSpec.h"

#include "appcommon/projectdb/CBridgeDbUtil.h"

#include "common/base/CStringUtil.h"

#include <vector>

CBridgeCatalogSpec::~CBridgeCatalogSpec() = default;

bool CBridgeCatalogSpec::Find(const std::wstring& strName, std::wstring& strSpec)
{
    std::vector<CBridge> bridges;
    CBridgeDbUtil::GetBridges(false, bridges);
    for (const CBridge& bridge : bridges)
        if (CStringUtil::CompareNoCase(bridge.Name, strName) == 0) {
            strSpec = bridge.Spec;
            return true;
        }
    return false;
}
