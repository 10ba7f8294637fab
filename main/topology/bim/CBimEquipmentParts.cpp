/*
 * Gives a piece of equipment its component and terminal rows, and finds the equipment that has a
 * terminal.
 */
#include "main/topology/bim/CBimEquipmentParts.h"

#include "main/topology/bim/CMsSqlCommComponentDbUtil.h"
#include "main/topology/bim/CMsSqlCommTerminalDbUtil.h"

CBimEquipmentParts::~CBimEquipmentParts() = default;

void CBimEquipmentParts::Insert(const std::wstring& strEqId, const std::wstring& strEqClsCode,
                                const std::wstring& strEqName, CBimConnection& connection)
{
    CBIMCommComponent component;
    component.CompId = strEqId;
    component.CompClsCode = strEqClsCode + L"-部件";
    component.CompName = strEqName + L"-部件";
    component.EqId = strEqId;
    CMsSqlCommComponentDbUtil::Insert(component, connection);

    CBIMCommTerminal terminal;
    // Equipment, component and terminal share one id, so LoadTerminalEqIds needs no more than
    // equal ids to match them. A name "X" gives the terminal "X-部件-端子".
    terminal.TerId = component.CompId;
    terminal.CompId = component.CompId;
    terminal.FullName = component.CompName + L"-端子";
    terminal.TerName = terminal.FullName;
    CMsSqlCommTerminalDbUtil::Insert(terminal, connection);
}

bool CBimEquipmentParts::LoadTerminalEqIds(const wchar_t* szEquipmentTable, std::map<std::wstring, std::wstring>& eqIds,
                                           CBimConnection& connection)
{
    // The map is added to, not cleared, so calls for several equipment tables gather in one map.
    for (const std::wstring& eqId : CMsSqlCommTerminalDbUtil::EquipmentIdsWithTerminal(szEquipmentTable, connection))
        eqIds[eqId] = eqId;
    return true;
}
