#pragma once

#include <string>

// One cable-tray type of table Bridge.
class CBridge {
public:
    int BridgeID = 0;
    std::wstring Name;
    // Engineering name in quantity and material lists.
    std::wstring MaterialName;
    std::wstring Spec;
    std::wstring Unit;
    std::wstring Formula;
    std::wstring Remark;
    bool Enabled = true;
};
