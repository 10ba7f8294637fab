#include "main/topology/bim/CBIMInfoExportCmd.h"

#include "main/topology/bim/CBimConnection.h"
#include "main/topology/bim/CBimExport.h"
#include "main/topology/CStationModel.h"

#include "appcommon/projectdb/CDeviceLink.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "entities/device/CRoomJiGui.h"

#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

CBIMInfoExportCmd::CBIMInfoExportCmd() = default;

CBIMInfoExportCmd::~CBIMInfoExportCmd() = default;

void CBIMInfoExportCmd::Execute()
{
    // One attempt before anything else: an unreachable server is reported
    // once instead of by every statement.
    CBimConnection connection;
    if (!connection.IsOpen())
        return;
    CBimExport::Notes notes;
    notes.cabinetListed = [](const CRoomJiGui& cabinet) {
        cad::printToCommandLine(cad::format(L"\n机柜名称%s, 机柜id %d", cabinet.name.c_str(), cabinet.sequence));
    };
    notes.unreachable = [](const CDeviceLink& link) {
        cad::printToCommandLine(cad::format(L"\n从设备编号%s设备编号%s的连接没有有效路径可达.",
                                            link.parentDeviceIdentity.GetDevice().GetNumber().c_str(),
                                            link.childDeviceIdentity.GetDevice().GetNumber().c_str()));
    };
    CBimExport bimExport(connection, std::move(notes));
    bimExport.WritePlaceholders();
    cad::ObjectIdArray ids;
    if (!AskScope(ids))
        return;
    const CBimExportSummary summary = bimExport.WriteEntities(ids, CStationModel::ReadEntities(ids));
    if (summary.topologyMissing)
        cad::printToCommandLine(L"\n加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.");
    if (summary.failedStatements > 0)
        cad::printToCommandLine(cad::format(L"\nBIM信息导出未完成, %d条语句执行失败.", summary.failedStatements));
    else
        cad::printToCommandLine(L"\n完成BIM信息导出.");
}

bool CBIMInfoExportCmd::AskScope(cad::ObjectIdArray& ids) const
{
    int nScope = 0;
    if (!CGetInputUtil::GetKeyword(L"\n选择范围进行BIM导出[全图(A)/选择范围内(S)]", L"A S", L"A", 0, nScope))
        return false;
    if (nScope == 0) {
        ids = CDwgDatabaseUtil::GetAllEntityIds(nullptr, nullptr);
        return true;
    }
    return CSelectUtil::PromptSelectEnts(L"\n请选择待导出的范围", ids);
}
