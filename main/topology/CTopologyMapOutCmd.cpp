/*
 * Draws the plan graph at a picked corner through a pen, then saves the topology map to the
 * project's file. The two steps are independent: giving no point skips only the drawing, and a
 * missing project stops only the saving.
 */
#include "main/topology/CTopologyMapOutCmd.h"

#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapUtil.h"

#include "appcommon/RunCommand.h"
#include "common/base/CProject.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"

#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"

CTopologyMapOutCmd::CTopologyMapOutCmd() = default;

CTopologyMapOutCmd::~CTopologyMapOutCmd() = default;

// The path is left untouched when the result is false.
bool CTopologyMapOutCmd::GetProjectTopologyFile(std::wstring& path)
{
    // An empty folder would put the file at the root of the drive.
    if (!CProject::HasLoadProject() || CProject::CurrentProject().m_strDirectory.empty())
        return false;
    path = CProject::CurrentProject().m_strDirectory + kProjectTopologyFile;
    return true;
}

void CTopologyMapOutCmd::Execute()
{
    CTopologyMap& topology = CTopologyMap::GetInstance();
    cad::Point3d corner;
    if (cad::getPoint(nullptr, L"\n拾取拓扑图左下角的插入点:", corner) == cad::rt::normal) {
        CDatabasePen pen;
        // The warning does not end the command: the pen is still posted with whatever the build
        // put into it, and the save follows.
        if (topology.BuildPlanGraph(pen, corner) == CTopologyMap::DrawingBuild::builtInUnusableFrame)
            CTopologyMapUtil::ShowUnusableExtents();
        pen.Post();
    }
    std::wstring path;
    if (!GetProjectTopologyFile(path)) {
        cad::printToCommandLine(L"\n尚未加载任何工程!");
        return;
    }
    if (!topology.SaveToFile(path))
        CRefusalUtil::PrintUnwritten(path, L"the routes were not saved");
}

void Run2dTopologyMap() { RunCommand<CTopologyMapOutCmd>(); }
