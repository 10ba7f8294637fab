#include "main/topology/bim/CBimEquipmentParts.h"

#include "main/topology/bim/CBimConnection.h"
#include "main/topology/bim/CMsSqlCommComponentDbUtil.h"
#include "main/topology/bim/CMsSqlCommTerminalDbUtil.h"

#include "common/base/CDbCommand.h"

CBimEquipmentParts::~CBimEquipmentParts() = default;

void CBimEquipmentParts::Insert(const std::wstring& strEqId, const std::wstring& strEqClsCode,
                                const std::wstring& strEqName, CDbConnection* pConnection)
{
    CBIMCommComponent component;
    component.CompId = strEqId;
    component.CompClsCode = strEqClsCode + L"-部件";
    component.CompName = strEqName + L"-部件";
    component.EqId = strEqId;
    CMsSqlCommComponentDbUtil::Insert(component, pConnection);

    CBIMCommTerminal terminal;
    terminal.TerId = component.CompId;
    terminal.CompId = component.CompId;
    terminal.FullName = component.CompName + L"-端子";
    terminal.TerName = terminal.FullName;
    CMsSqlCommTerminalDbUtil::Insert(terminal, pConnection);
}

bool CBimEquipmentParts::LoadTerminalEqIds(const wchar_t* szEquipmentTable, std::map<std::wstring, std::wstring>& eqIds)
{
    CBimConnection connection;
    CDbCommand command(std::wstring(L"SELECT EQ.EqId, TE.TerId FROM ") + szEquipmentTable +
                           L" AS EQ JOIN Tbl_CommTerminal AS TE ON EQ.EqId = TE.TerID",
                       &connection);
    CDbDataReader* pReader = command.ExecuteReader();
    while (pReader->Read()) {
        const std::wstring eqId = (*pReader)[L"EqId"].ToString();
        eqIds[eqId] = eqId;
    }
    pReader->Close();
    return true;
}
