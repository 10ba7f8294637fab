#pragma once

#include <cstdint>

class CIniKeyTable;

// The tray drawing options of section [BridgeOptionDlg] of the settings
// file. Each reader starts from its own defaults (the members as built, or
// values it sets before Load): a key missing from the file keeps them.
class CBridgeOptions {
public:
    int CornerStyle = 0;
    bool ShowSegLine = false;
    double SegLength = 2000.0;
    bool ShowCenterLine = false;
    double LineWidth = 0.0;
    double CenterLineWidth = 0.5;
    std::int32_t CenterLineColorIndex = 0;
    bool DrawCap = false;

    void Load();
    // Doubles with two decimals, the others as integers.
    void Save() const;

private:
    CIniKeyTable Keys();
};
