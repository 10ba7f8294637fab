#pragma once

// Table Elbow of the project database: the length of an elbow fitting by
// elbow kind, tray width and tray thickness (whole numbers, as the fitting
// builders ask for them). The table comes with the database; nothing here
// writes it.
class CElbowDbUtil {
public:
    CElbowDbUtil() = default;
    virtual ~CElbowDbUtil();

    // The Length of the first matching row; false with -1 when no row
    // matches or the database or table is missing. Callers then use a
    // length of their own.
    static bool GetElbowLength(int nElbowTypeId, int nWidth, int nThickness, int& nLength);
};
