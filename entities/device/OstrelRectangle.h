#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"

#include "host/base/RxClass.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Point2d.h"

#include <cstdint>

// A lightweight polyline that stays an axis-parallel rectangle when its
// corner grips are dragged. Its four vertices run corner 1, (corner 2 X,
// corner 1 Y), corner 2, (corner 1 X, corner 2 Y), closed. The two corners
// it was made with are kept and filed; grip edits move the vertices only.
class OSTRELWEAKCURRENTDB_API OstrelRectangle : public cad::Polyline {
    CAD_RX_DECLARE_MEMBERS(OstrelRectangle)
public:
    static constexpr std::uint16_t kCurrentVersion = 1;

    OstrelRectangle();
    OstrelRectangle(const cad::Point2d& ptCorner1, const cad::Point2d& ptCorner2);
    ~OstrelRectangle() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    // Each corner grip listed takes its neighbours along so the edges stay
    // parallel to X and Y; indices are handled in list order, each with the
    // vertices as the ones before left them. Indices above 3 are ignored.
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;

private:
    cad::Point2d m_ptCorner1;
    cad::Point2d m_ptCorner2;
};
