#pragma once

#include <map>
#include <string>

class CBimConnection;

// What every piece of equipment brings along, whichever table holds it:
// one component and one terminal of the equipment's id, and the lookup of
// the equipment ids that have their terminal in the database.
class CBimEquipmentParts {
public:
    CBimEquipmentParts() = default;
    virtual ~CBimEquipmentParts();

    // The component "<code>-部件" and its terminal "<name>-部件-端子", each
    // inserted when absent, on the caller's connection.
    static void Insert(const std::wstring& strEqId, const std::wstring& strEqClsCode, const std::wstring& strEqName,
                       CBimConnection& connection);
    // map[EqId] = EqId for every row of the equipment table (a name of the
    // access classes' fixed list) that has a terminal of the same id.
    static bool LoadTerminalEqIds(const wchar_t* szEquipmentTable, std::map<std::wstring, std::wstring>& eqIds,
                                  CBimConnection& connection);
};
