/*
 * Asks for a node number, then for a point, and inserts the node's block there with the number as
 * its attribute. Block and layer are looked up or created after both prompts, so cancelling either
 * one adds nothing to the drawing.
 */
#include "main/topology/CDefineUserNodeCmd.h"

#include "main/topology/CDefineUserNodeDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CUserNodeUtil.h"
#include "appcommon/RunCommand.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"

#include "host/database/Database.h"
#include "host/ui/ResourceScope.h"

#include <string>

CDefineUserNodeCmd::CDefineUserNodeCmd() = default;

CDefineUserNodeCmd::~CDefineUserNodeCmd() = default;

void CDefineUserNodeCmd::Execute()
{
    std::wstring name;
    {
        // The scope ends with the dialog, so the resource switch does not last into the point
        // pick.
        cad::ResourceScope resources(cad::thisModuleResources());
        CDefineUserNodeDlg dialog;
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
        name = dialog.GetNodeNumberText();
    }
    cad::Point3d point;
    if (!CGetPointUtil::GetPoint(L"\n拾取用户节点的插入点:", point))
        return;
    cad::Database* database = cad::workingDatabase();
    // A definition already in the drawing is used as it is; the block file is read when there is
    // none.
    cad::ObjectId block = CBlockUtil::GetBlkDefId(kBlockName, database);
    if (block.isNull())
        block = CBlockUtil::InsertDwgBlockDef(CAppDirectoryUtility::GetBlockDirectory() + L"Others\\UserNode.dwg", kBlockName,
            false, database);
    if (block.isNull())
        return;
    if (!CLayerUtil::Exist(kLayer, database))
        CLayerUtil::Add(kLayer, 7, database);
    int infoScale = 1, labelScale = 0;
    // A scale that cannot be read or is 0 counts as 1, which keeps the division below defined. A
    // scale of 100 inserts the block at 0.01.
    if (!CDwgScaleUtil::GetScale(infoScale, labelScale, database) || infoScale == 0)
        infoScale = 1;
    const cad::ObjectId node = CBlockUtil::InsertBlockRefWithAttribute(block, point, 1.0 / infoScale, 0.0, kLayer, database);
    CBlockUtil::SetBlockRefAttribute(node, L"NODE_NUMBER", name);
    CUserNodeUtil::SetUserNodeXDataById(node, 1);
}

void RunDefineUserNode() { RunCommand<CDefineUserNodeCmd>(); }
