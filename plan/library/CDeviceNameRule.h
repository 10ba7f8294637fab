#pragma once

#include <string>

// A library device's symbol is placed as the block Name_DeviceID, so a
// device whose name no block name can carry could never be placed.
class CDeviceNameRule {
public:
    static constexpr const wchar_t* kInvalidNameMessage = L"名称含有图块名称不允许的字符.";

    // False for an empty name, a leading or trailing blank, a control
    // character or one of <>/\":;?*|,=`.
    static bool FitsBlockName(const std::wstring& name);
};
