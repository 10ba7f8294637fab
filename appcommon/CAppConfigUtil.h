#pragma once

// The application-wide switches of "AppConfig.ini" in the application
// folder, section "AppConfig". The file is read anew on every call (and
// created empty when missing); a switch is on only when its value reads as
// the integer 1, and a missing key leaves its default.
class CAppConfigUtil
{
public:
    CAppConfigUtil() = default;
    virtual ~CAppConfigUtil();

    // The docked left side panel of the floor-plan module; on by default.
    static bool GetShowLeftControlBar();
    // Devices held as plain block references; off by default.
    static bool GetUseBlockDevice();
    // The legend column of the engineering quantity table; off by default.
    static bool GetGcslTableLegendColumn();
};
