#include "plan/library/CDeviceNameRule.h"

#include "host/base/Status.h"
#include "host/database/SymbolTableRecord.h"

bool CDeviceNameRule::FitsBlockName(const std::wstring& name)
{
    // The symbol's block name adds "_" and the id, up to ten characters.
    constexpr std::size_t kIdSuffixLength = 11;
    return cad::validateSymbolName(name) == cad::Status::ok && name.size() + kIdSuffixLength <= 255;
}
