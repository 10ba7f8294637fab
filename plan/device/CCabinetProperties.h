#pragma once

#include "plan/device/CNamedText.h"

#include <string>

// The properties of one cabinet: its named text with size, unit, remark
// and rack number.
struct CCabinetProperties {
    CNamedText Label;
    std::wstring Spec;
    std::wstring Unit;
    std::wstring Remark;
    std::wstring RackNumber;
};
