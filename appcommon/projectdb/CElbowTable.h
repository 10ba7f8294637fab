#pragma once

// Table Elbow of the project database on the module's path: the length of
// an elbow fitting by elbow kind, tray width and tray thickness (whole
// numbers). The table comes with the database; nothing writes it.
class CElbowTable {
public:
    CElbowTable() = default;
    virtual ~CElbowTable();

    // The Length of the first row of the kind and size; false with -1 when
    // no row matches or the database or table is missing.
    static bool ReadLength(int nElbowTypeId, int nWidth, int nThickness, int& nLength);
};
