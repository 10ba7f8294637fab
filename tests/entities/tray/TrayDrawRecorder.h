/*
 * Extends the shared draw recorder with arcs, pline colours and a selectable regeneration type.
 * The type is fixed at construction, because an entity asks for it while drawing to choose what to
 * draw; the calls it then makes collect in public vectors for the tests to read.
 */
#pragma once

#include "common/drawing/WorldDrawRecorder.h"

#include "host/geometry/Vector3d.h"

#include <vector>

// Records what a tray entity draws for one regeneration type, arcs included.
class TrayDrawRecorder : public WorldDrawRecorder {
public:
    struct Arc {
        cad::Point3d center;
        double radius;
        cad::Vector3d normal;
        cad::Vector3d startVector;
        double sweep;
    };
    std::vector<Arc> arcs;
    // The colour index of each polyline entity drawn (plines).
    std::vector<int> plineColors;

    explicit TrayDrawRecorder(cad::RegenType regenType = cad::RegenType::standardDisplay) : regenType_(regenType) {}

    cad::RegenType regenType() const override { return regenType_; }
    bool circularArc(const cad::Point3d& center, double radius, const cad::Vector3d& normal,
                     const cad::Vector3d& startVector, double sweep, cad::GiArcType) override
    {
        arcs.push_back({center, radius, normal, startVector, sweep});
        return false;
    }
    bool pline(const cad::Polyline& pl, std::uint32_t fromIndex, std::uint32_t numSegs) override
    {
        // Noted here because the base call gets no separate colour; entry i belongs to the i-th
        // pline call.
        plineColors.push_back(pl.colorIndex());
        return WorldDrawRecorder::pline(pl, fromIndex, numSegs);
    }
    // Colours are left out, since their plines are already counted.
    std::size_t primitiveCount() const { return polylines.size() + plines.size() + shells.size() + arcs.size(); }

private:
    cad::RegenType regenType_;
};
