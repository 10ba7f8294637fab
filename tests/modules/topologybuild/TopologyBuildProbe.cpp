// A test module over the main module's topology build, which the system's
// commands reach only through their dialogs: it builds the current
// drawing's topology as the system drawings do, saves it beside the drawing
// and answers route lengths between drawing points. Commands print
// "[topology] ..." lines for the end-to-end tests.

#include "main/topology/CTopologyMapUtil.h"
#include "main/topology/CTopologyMap.h"

#include "CommandModuleEntry.h"

#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"

#include <map>
#include <string>

namespace {

const wchar_t* const kGroup = L"TOPOLOGYBUILDPROBE";

// Builds and saves; the graph's counts per edge kind.
void BuildTopology()
{
    if (!CTopologyMapUtil::CreateTopology()) {
        cad::print(L"\n[topology] not built\n");
        return;
    }
    CTopologyMapUtil::SaveTopology();
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    std::map<int, int> kinds;
    for (const CEdgeData& edge : topology.GetEdges())
        ++kinds[static_cast<int>(edge.m_kind)];
    cad::print(L"\n[topology] nodes %d edges %d entities %d", static_cast<int>(topology.GetNodes().size()),
        static_cast<int>(topology.GetEdges().size()), static_cast<int>(topology.GetEntities().size()));
    for (const auto& [kind, count] : kinds)
        cad::print(L" kind%d %d", kind, count);
    cad::print(L"\n");
}

// Two drawing points; the shortest route between their nodes in metres.
void RouteLength()
{
    cad::Point3d from, to;
    if (cad::getPoint(nullptr, L"\n起点: ", from) != cad::rt::normal || cad::getPoint(nullptr, L"\n终点: ", to) != cad::rt::normal)
        return;
    CTopologyMap& topology = CTopologyMap::GetInstance();
    const int a = topology.FindNode(from, 0), b = topology.FindNode(to, 0);
    std::wstring error;
    double length = 0;
    if (a < 0 || b < 0 || !topology.CalculateNodeRoute(L"probe", a, b, {}, false, error, length)) {
        cad::print(L"\n[topology] no route %d %d %s\n", a, b, error.c_str());
        return;
    }
    topology.ClearLinkRoutes();
    cad::print(L"\n[topology] route %.6f\n", length);
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kGroup,
        {{L"TOPOLOGYBUILD", BuildTopology}, {L"TOPOLOGYROUTE", RouteLength}});
}

CAD_DEFINE_API_VERSION()
