#pragma once

#include "host/geometry/Point3d.h"

#include <vector>

class CDrawingCopy;

namespace cad {
class Entity;
}

// One screen module of the integrated display drawing: the copy of its
// template (PIS-1 to PIS-4) a pen holds, and its kind. The templates mark their
// connection points with numbers of their own, so a role (a chain's ports,
// the places of the cable labels) reads a different marker in each kind;
// a role a kind lacks, or a marker missing from the copy, gives the origin.
class CScreenModule {
public:
    // 1 a screen of a row that is not merged; in a merged row 3 the first
    // screen of a merged pair, 2 any other screen but the last, 4 the last.
    static constexpr int kSingle = 1;
    static constexpr int kMergedRowScreen = 2;
    static constexpr int kMergedPair = 3;
    static constexpr int kMergedRowLast = 4;

    enum class Role {
        port1,
        port2In,
        port2Out,
        port3In,
        port3Out,
        cable2Label,
        cable5Label,
        cable6Label,
        secondCable6Label,
    };

    // A null copy is a module without entities.
    CScreenModule(int kind, const CDrawingCopy* pCopy);

    int GetKind() const { return m_kind; }
    const std::vector<cad::Entity*>& GetEntities() const;
    // The marker number of a role in a kind; 0 when the kind has none.
    static int GetRoleMarker(int kind, Role role);
    cad::Point3d GetRolePoint(Role role) const;
    // The width of the copied entities' extents.
    double GetWidth() const;

private:
    int m_kind;
    const CDrawingCopy* m_pCopy;
};
