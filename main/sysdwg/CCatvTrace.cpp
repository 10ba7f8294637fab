/*
 * Walks a CATV network depth first and writes each feeder, with the element at its end, into the
 * node map under a code. FromBlock finds the feeders at a block's ports, TakeFeeder numbers one
 * and stores its node, and FollowFeeder moves along the curves until FindContinuation reports an
 * outlet, or a splitter or tap from which FromBlock starts again. Both sides share the remaining
 * set; taking an entity out of it before going on keeps the walk from turning back and makes it
 * end. A false result passes up unchanged through every level.
 */
#include "main/sysdwg/CCatvTrace.h"

#include "main/sysdwg/CCatvRemainingSet.h"
#include "main/sysdwg/CSystemDiagramXDataUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CSelectionSetUtil.h"
#include "common/geometry/CCurveUtil.h"

#include "host/database/Curve.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/Format.h"

#include <vector>

namespace {

// The looser tolerance joins feeder ends to the ports they leave from and widens the box searches;
// the tighter one joins a curve's end to port 0 of a splitter or tap. The search is the wider of
// the two, so it loses no such joint.
constexpr double kCatvPortTol = 1e-4;
constexpr double kCatvJointTol = 1e-7;

// The distance is taken in 3D, so points that coincide in plan but differ in height do not meet,
// although the box search is flat.
bool CatvPointsMeet(const cad::Point3d& a, const cad::Point3d& b, double tol)
{
    return a.distanceTo(b) <= tol;
}

// The first port from the first usable one on that meets an end of the
// feeder; -1 when none does.
int CatvPortOfFeeder(const cad::Point3dArray& ports, std::size_t firstUsable, const cad::Point3d& start,
                     const cad::Point3d& end)
{
    for (std::size_t i = firstUsable; i < ports.size(); ++i)
        if (CatvPointsMeet(ports[i], start, kCatvPortTol) || CatvPointsMeet(ports[i], end, kCatvPortTol))
            return static_cast<int>(i);
    return -1;
}

bool CatvEntitiesMeet(const cad::Entity* a, const cad::Entity* b)
{
    cad::Point3dArray points;
    return a->intersectWith(b, cad::Intersect::onBothOperands, points) == cad::Status::ok && !points.empty();
}

bool CatvNameHas(const std::wstring& name, const wchar_t* part)
{
    return name.find(part) != std::wstring::npos;
}

} // namespace

CCatvTrace::CCatvTrace(CCatvRemainingSet& remaining, std::map<std::wstring, CCatvNode>& nodes,
                       bool usePlanBlockNames)
    : m_remaining(remaining), m_nodes(nodes), m_bPlanBlockNames(usePlanBlockNames)
{
}

bool CCatvTrace::FromBlock(const std::wstring& code, const cad::ObjectId& blockId, int kind)
{
    cad::Point3dArray ports = CBlockUtil::GetBlockRefAttributePoints(blockId);
    std::vector<cad::Extents3d> portBoxes;
    for (const cad::Point3d& port : ports)
        portBoxes.emplace_back(port, port);
    cad::ObjectIdArray working = m_remaining.Near(portBoxes, kCatvPortTol);
    // A splitter's port 0 is its input: no feeder leaves there.
    const std::size_t firstUsable = kind == CCatvNode::kSplitter ? 1 : 0;
    // Feeders put back by a tap are appended behind this count. With feeder A on port 2 and B on
    // port 1, A moves to index 2, B becomes child 1, and A is then taken as child 2. Without a
    // feeder on port 1 the loop stops at this count instead of putting feeders back for ever.
    const std::size_t scanned = working.size();
    int childNumber = 1;
    for (std::size_t i = 0; i < working.size(); ++i) {
        // Only feeders put back by a tap lie beyond the first pass.
        if (childNumber == 1 && i >= scanned)
            break;
        const cad::ObjectId feederId = working[i];
        // The list was made before any feeder was followed, and following an earlier one may have
        // taken this curve since.
        if (!m_remaining.Contains(feederId))
            continue;
        int port = -1;
        {
            cad::ObjectGuard<cad::Curve> curve(feederId, cad::OpenMode::forRead);
            if (!curve || !CSystemDiagramXDataUtil::IsFeeder(curve.object()))
                continue;
            cad::Point3d start, end;
            curve->getStartPoint(start);
            curve->getEndPoint(end);
            port = CatvPortOfFeeder(ports, firstUsable, start, end);
        }
        if (port < 0)
            continue;
        // A tap is left through its port 1 first; the others wait their turn.
        if (kind == CCatvNode::kTap && childNumber == 1 && port != 1) {
            // No port has been erased while childNumber is 1, so port 1 still has its original
            // index here.
            working.push_back(feederId);
            continue;
        }
        // Each port serves one feeder. Erasing shifts only the later ports, so a splitter's input
        // stays at index 0 and remains excluded.
        ports.erase(ports.begin() + port);
        if (!TakeFeeder(code, childNumber++, feederId))
            return false;
    }
    // One feeder is enough for success; ports without one are not reported.
    return childNumber > 1 || Fail(blockId);
}

bool CCatvTrace::TakeFeeder(const std::wstring& code, int childNumber, const cad::ObjectId& feederId)
{
    CCatvNode node;
    node.m_nKind = CCatvNode::kFeeder;
    node.m_curveId = feederId;
    {
        cad::ObjectGuard<cad::Curve> curve(feederId, cad::OpenMode::forRead);
        std::wstring text;
        int value = 0;
        CSystemDiagramXDataUtil::GetFeeder(curve.object(), text, node.m_dFeederReal, value, node.m_dLength);
    }
    // Each level adds two digits, so child 2 of "01" is "0102". In the sorted map a block's node
    // comes before those of its children.
    const std::wstring childCode = code + cad::format(L"%02d", childNumber);
    // The node must be stored before the feeder is followed, because FollowFeeder looks it up by
    // this code and completes it.
    m_nodes[childCode] = node;
    m_remaining.Remove(feederId);
    return FollowFeeder(childCode, feederId);
}

bool CCatvTrace::FollowFeeder(const std::wstring& code, const cad::ObjectId& curveId)
{
    cad::ObjectId current = curveId;
    for (;;) {
        // The same node is updated for every curve of the run; only the current curve changes.
        CCatvNode& node = m_nodes[code];
        Continuation next;
        // The curve where the run breaks off is selected, which may be a later one than the feeder
        // the run began with.
        if (!FindContinuation(current, node, next))
            return Fail(current);
        m_remaining.Remove(next.id);
        if (next.kind == CCatvNode::kFeeder) {
            current = next.id;
            continue;
        }
        // The element keeps the feeder's code, so the feeders leaving it become children of that
        // code.
        return next.kind == CCatvNode::kTvOutlet || FromBlock(code, next.id, next.kind);
    }
}

bool CCatvTrace::FindContinuation(const cad::ObjectId& curveId, CCatvNode& node, Continuation& next) const
{
    cad::ObjectGuard<cad::Curve> curve(curveId, cad::OpenMode::forRead);
    if (!curve)
        return false;
    cad::Point3d start, end;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    cad::Extents3d extents;
    // Without usable extents the search falls back to the box spanned by the two end points.
    if (curve->getGeomExtents(extents) != cad::Status::ok || extents.isEmpty())
    {
        extents.set(start, start);
        extents.addPoint(end);
    }
    for (const cad::ObjectId& id : m_remaining.Near({extents}, kCatvPortTol)) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (!entity)
            continue;
        if (const auto* ref = cad::rxCast<cad::BlockReference>(entity.object())) {
            const std::wstring name = CBlockUtil::GetBlkDefName(ref);
            if (CatvNameHas(name, L"CATV_TV")) {
                // An outlet needs no port: its graphics only have to cross or touch the curve.
                // Other blocks must have port 0 at one of the curve's ends.
                if (!CatvEntitiesMeet(curve.object(), ref))
                    continue;
                next.kind = CCatvNode::kTvOutlet;
            } else {
                const cad::Point3dArray ports = CBlockUtil::GetBlockRefAttributePoints(ref);
                if (ports.empty() ||
                    !(CatvPointsMeet(ports[0], start, kCatvJointTol) || CatvPointsMeet(ports[0], end, kCatvJointTol)))
                    continue;
                // The calls in these conditions also fill the node's values. The name is tested
                // first, so the data is read only from a block whose name fits, and a block whose
                // data cannot be read is passed over.
                if (CatvNameHas(name, L"分配器") &&
                    CSystemDiagramXDataUtil::GetSplitter(ref, node.m_nFirstInt, node.m_nSecondInt, node.m_dSecondReal))
                    next.kind = CCatvNode::kSplitter;
                else if (CatvNameHas(name, L"分支器") &&
                         CSystemDiagramXDataUtil::GetDivBox(ref, node.m_nFirstInt, node.m_nSecondInt,
                                                            node.m_dFirstReal, node.m_dSecondReal))
                    next.kind = CCatvNode::kTap;
                else
                    continue;
            }
            // The feeder's node now takes the element's kind, while its length and feeder real
            // stay as they were.
            node.m_nKind = next.kind;
            node.m_strBlockName = DiagramBlockName(name);
            node.m_entityId = id;
            next.id = id;
            return true;
        }
        const auto* other = cad::rxCast<cad::Curve>(entity.object());
        if (other && CatvEntitiesMeet(curve.object(), other)) {
            // The length grows with each curve: a feeder of 5 continued by curves of 3 and 2 ends
            // at 10.
            node.m_dLength += CCurveUtil::GetLength(other);
            node.m_curveId = id;
            next.id = id;
            next.kind = CCatvNode::kFeeder;
            return true;
        }
    }
    return false;
}

std::wstring CCatvTrace::DiagramBlockName(const std::wstring& planName) const
{
    return m_bPlanBlockNames ? planName : L"SD_" + planName;
}

bool CCatvTrace::Fail(const cad::ObjectId& shown) const
{
    CSelectionSetUtil::SetPickset({shown});
    return false;
}
