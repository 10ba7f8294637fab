#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

class OstrelLink;

// BatchEditBridgeWidth: gives the selected runs a catalog type and size and
// rebuilds the selected elbows, tees and crosses whose runs were all
// selected, at the new size. The command table calls Execute on the object
// it built: no command base.
class CBatchEditBridgeWidthCmd {
public:
    virtual ~CBatchEditBridgeWidthCmd();
    void Execute();

    // Sorts the selection by kind: runs, elbows, tees, crosses.
    void SortSelection(const cad::ObjectIdArray& ids);
    void RebuildElbows() const;
    void RebuildTees() const;
    void RebuildCrosses() const;
    // The selected runs touching the fitting's ports, at most one per port,
    // in the order met; complete when every one of the ports has its run.
    cad::ObjectIdArray FindElbowTrays(const OstrelLink* pLink) const;
    cad::ObjectIdArray FindTeeTrays(const OstrelLink* pLink) const;
    cad::ObjectIdArray FindCrossTrays(const OstrelLink* pLink) const;
    // An end of the run lies on the point (each coordinate within 1e-7).
    static bool IsTrayEnd(const cad::ObjectId& trayId, const cad::Point3d& pt);

private:
    cad::ObjectIdArray FindTrays(const OstrelLink* pLink, int nPorts) const;
    // Rebuilds each fitting of the list whose runs were all selected; the
    // builder reports whether it built the new fitting, and only then is
    // the old one erased.
    template <class Builder> void Rebuild(const cad::ObjectIdArray& fittings, int nPorts, Builder&& build) const;

    cad::ObjectIdArray m_trays;
    cad::ObjectIdArray m_elbows;
    cad::ObjectIdArray m_tees;
    cad::ObjectIdArray m_crosses;
};
