#pragma once

#include "appcommon/CCommand.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"

#include <vector>

namespace cad {
class Curve;
class Entity;
class Polyline;
} // namespace cad

// ExTrim: the model-space curves are trimmed against one lightweight
// polyline. Closed: crossing curves are broken at the crossings and the
// part inside, outside or all is kept; curves lying on the polyline go
// too unless all is kept. Open: crossing curves are only broken. Other
// entities and curves that cannot be opened for write stay as they are.
class CExTrimCmd : public CCommand {
public:
    ~CExTrimCmd() override;
    void Execute() override;

private:
    void SortCurves();
    // Puts a whole curve on the list of its side; false when it crosses the
    // boundary and must be split.
    bool ClassifyWhole(cad::Curve* pCurve, const cad::Point3dArray& crossings);
    void AddToSide(const cad::ObjectId& id, int relation);
    void Split(cad::Curve* pCurve, const cad::Point3dArray& crossings);
    // Drops the pieces on the boundary and on the side not kept; erases
    // the whole curves not kept.
    void KeepSide(bool bInside);
    void Commit();

    cad::Polyline* m_pBoundary = nullptr;
    cad::Extents3d m_boundaryExtents;
    std::vector<cad::Entity*> m_newPieces;
    cad::ObjectIdArray m_splitIds;
    cad::ObjectIdArray m_insideIds;
    cad::ObjectIdArray m_onIds;
    cad::ObjectIdArray m_outsideIds;
};
