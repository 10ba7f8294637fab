/*
 * Collects the open pipe ends and either says on the command line that there are none or lists
 * them in a result window.
 */
#include "main/topology/CCheckIntPointCmd.h"

#include "main/topology/CPipeEndCheck.h"

#include "appcommon/RunCommand.h"
#include "common/drawing/CResultLocateUtil.h"

#include "host/platform/CommandLineOutput.h"

#include <vector>

CCheckIntPointCmd::CCheckIntPointCmd() = default;

CCheckIntPointCmd::~CCheckIntPointCmd() = default;

void CCheckIntPointCmd::Execute()
{
    const std::vector<ResultRow> rows = CPipeEndCheck().CollectOpenEnds();
    // Returning here keeps the result window from opening without rows.
    if (rows.empty()) {
        cad::printToCommandLine(L"\n所有的导线连接均是有效连接!");
        return;
    }
    CResultLocateUtil::ShowResultLocateDlg({L"序号", L"实体句柄"}, rows, {}, 200, 600, false);
}

void RunCheckIntPoint() { RunCommand<CCheckIntPointCmd>(); }
