/*
 * Traces a plan's CATV wiring from its signal sources into one map keyed by code, and answers
 * questions about block ports and curve ends. TraceNetwork seeds a node per source, lets
 * CCatvTrace fill a map for that source alone and merges it only when the trace succeeds.
 * GetChildCodes reads the tree back from the key prefixes. A module-wide flag is handed to each
 * trace, so it has to be set before tracing starts.
 */
#include "main/sysdwg/CSystemDiagramUtil.h"

#include "main/sysdwg/CCatvRemainingSet.h"
#include "main/sysdwg/CCatvTrace.h"
#include "main/sysdwg/CSystemDiagramXDataUtil.h"

#include "common/base/CStringUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"

#include "host/database/Curve.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/platform/Format.h"

namespace {

bool g_bCatvPlanBlockNames = false;

cad::Point3dArray CatvEnds(const cad::Curve* pCurve)
{
    // The start goes first and the end second; GetNearerEnd relies on these positions.
    cad::Point3d start, end;
    pCurve->getStartPoint(start);
    pCurve->getEndPoint(end);
    return {start, end};
}

} // namespace

CSystemDiagramUtil::~CSystemDiagramUtil() = default;

void CSystemDiagramUtil::SetUsePlanBlockNames(bool bUse)
{
    g_bCatvPlanBlockNames = bUse;
}

bool CSystemDiagramUtil::UsePlanBlockNames()
{
    return g_bCatvPlanBlockNames;
}

bool CSystemDiagramUtil::TraceNetwork(const cad::ObjectIdArray& candidateIds, std::map<std::wstring, CCatvNode>& nodes)
{
    nodes.clear();
    CCatvRemainingSet remaining(CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase()));
    bool traced = true;
    int sourceNumber = 1;
    for (const cad::ObjectId& id : candidateIds) {
        CCatvNode source;
        {
            cad::ObjectGuard<cad::DbObject> block(id, cad::OpenMode::forRead);
            // An id that does not open or carries no source value is skipped: it uses up no number
            // and does not make the result false.
            if (!block || !CSystemDiagramXDataUtil::GetSignalSource(block.object(), source.m_dValue))
                continue;
        }
        source.m_strBlockName = L"SD_CATV_OpticReceiver_1";
        source.m_nSecondInt = 2;
        source.m_entityId = id;
        // The number advances even if the trace then fails, so codes can have gaps: with the
        // second of three sources broken off, the map holds "01..." and "03...". The width of two
        // digits that GetChildCodes counts on holds up to 99 sources.
        const std::wstring code = cad::format(L"%02d", sourceNumber++);
        // A map of its own keeps the nodes of a broken-off trace out of the result.
        std::map<std::wstring, CCatvNode> sourceNodes{{code, source}};
        remaining.Remove(id);
        CCatvTrace trace(remaining, sourceNodes, g_bCatvPlanBlockNames);
        if (trace.FromBlock(code, id, CCatvNode::kSignalSource))
            nodes.merge(sourceNodes);
        else
            traced = false;
    }
    return traced;
}

void CSystemDiagramUtil::GetBlockPorts(const cad::BlockReference* pBlockRef, const std::wstring& strBlockName,
                                       const cad::Point3d& refPoint, cad::Point3d& input,
                                       cad::Point3dArray& firstOutputs, cad::Point3dArray& secondOutputs)
{
    input = cad::Point3d::kOrigin;
    firstOutputs.clear();
    secondOutputs.clear();
    if (CStringUtil::CompareNoCase(strBlockName, L"SD_CATV_TV") == 0) {
        input = refPoint - cad::Vector3d(5.0, 0.0, 0.0);
        return;
    }
    const cad::Point3dArray ports = pBlockRef ? CBlockUtil::GetBlockRefAttributePoints(pBlockRef) : cad::Point3dArray();
    if (CStringUtil::CompareNoCase(strBlockName, L"SD_CATV_OpticReceiver_1") == 0) {
        if (ports.size() > 0)
            firstOutputs.push_back(ports[0]);
        if (ports.size() > 1)
            secondOutputs.push_back(ports[1]);
        return;
    }
    // The code below reads ports[0] and subtracts one from the size, so it needs at least one
    // port.
    if (ports.empty())
        return;
    input = ports[0];
    // The last port goes to the second list, except on a four-way tap.
    const std::size_t firstEnd =
        CStringUtil::CompareNoCase(strBlockName, L"SD_4分支器") == 0 ? ports.size() : ports.size() - 1;
    // With four ports, 1 and 2 go to the first list and 3 to the second; on the four-way tap all
    // three go to the first. With two ports the single output goes to the second list.
    for (std::size_t i = 1; i < ports.size(); ++i)
        (i < firstEnd ? firstOutputs : secondOutputs).push_back(ports[i]);
}

std::vector<std::wstring> CSystemDiagramUtil::GetChildCodes(const std::map<std::wstring, CCatvNode>& nodes,
                                                            const std::wstring& code)
{
    std::vector<std::wstring> children;
    // Map order keeps keys with the same prefix together, so the walk stops at the first other
    // key. For "01" among "01", "0101", "010101", "0102" and "02" it returns "0101" and "0102";
    // the length test drops the code itself and deeper levels.
    for (auto it = nodes.lower_bound(code); it != nodes.end() && it->first.compare(0, code.size(), code) == 0; ++it)
        if (it->first.size() == code.size() + 2)
            children.push_back(it->first);
    return children;
}

cad::Point3d CSystemDiagramUtil::GetNearerEnd(const cad::Curve* pCurve, const cad::Point3d& point)
{
    const cad::Point3dArray ends = CatvEnds(pCurve);
    return point.distanceTo(ends[0]) < point.distanceTo(ends[1]) ? ends[0] : ends[1];
}

bool CSystemDiagramUtil::CurvesShareEnd(const cad::Curve* pFirst, const cad::Curve* pSecond)
{
    constexpr double kSharedEndTol = 1e-7;
    // All four pairs of ends are compared, so the direction the curves were drawn in does not
    // matter. An end touching the middle of the other curve does not count.
    for (const cad::Point3d& a : CatvEnds(pFirst))
        for (const cad::Point3d& b : CatvEnds(pSecond))
            if (a.distanceTo(b) <= kSharedEndTol)
                return true;
    return false;
}
