/*
 * Creates conduit entities with straight segments and puts them into model space. A join command
 * reads the type and surplus once with ReadCurrent, then passes them to NewPipe or PostNewPipe for
 * each pipe. Ownership of a new pipe goes from NewPipe's caller to Post.
 */
#include "plan/wiring/CWiringPipe.h"

#include "appcommon/COptionUtil.h"
#include "appcommon/CPipeLayer.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelCablePath.h"

#include <vector>

void CWiringPipe::ReadCurrent(CPipe& type, double& dSurplus)
{
    type = COptionUtil::GetCurrentPipe();
    CPipeLayer::CheckBeforeDrawing(type.Name);
    // Zero is the surplus that stands if the option reader leaves the value alone.
    dSurplus = 0.0;
    COptionUtil::GetPipeLengthSurplus(dSurplus);
}

OstrelCablePath* CWiringPipe::NewPipe(const cad::Point2dArray& verts, const CPipe& type, double dSurplus)
{
    auto* pPipe = new OstrelCablePath();
    SetStraightVerts(pPipe, verts);
    pPipe->SetFromPipeData(type, dSurplus);
    return pPipe;
}

cad::ObjectId CWiringPipe::PostNewPipe(const cad::Point2dArray& verts, const CPipe& type, double dSurplus)
{
    return Post(NewPipe(verts, type, dSurplus));
}

cad::ObjectId CWiringPipe::Post(OstrelCablePath* pPipe)
{
    // The list form tells a pipe it deleted (a null id) from one it never
    // took (no id at all).
    const cad::ObjectIdArray ids = CDwgDatabaseUtil::PostToModelSpace(std::vector<cad::Entity*>{pPipe});
    // An empty list means the pipe is still owned here and must be deleted; with a null id it is
    // already gone, and a second delete would corrupt the heap.
    if (ids.empty()) {
        delete pPipe;
        return cad::ObjectId();
    }
    return ids.front();
}

void CWiringPipe::SetStraightVerts(OstrelCablePath* pPipe, const cad::Point2dArray& verts)
{
    pPipe->SetVerts(verts);
    // A bulge of zero is a straight segment. There is one per vertex, so three vertices get three
    // zeros.
    pPipe->SetBulges(cad::DoubleArray(verts.size(), 0.0));
}
