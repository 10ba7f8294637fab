#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"

#include "host/base/RxClass.h"
#include "host/database/entities/TwoLineAngularDimension.h"
#include "host/geometry/Point3d.h"

#include <cstdint>

// A base point of a drawing, marked with a circled cross whose size follows
// the drawing's information scale s: radius and arms the whole part of
// 200 / s. Everything else (listing, grips, snaps, extents, transforms,
// explode) is the parent dimension's, on the dimension data it keeps as
// the drawing gave it.
class OSTRELWEAKCURRENTDB_API OstrelBasePoint : public cad::TwoLineAngularDimension {
    CAD_RX_DECLARE_MEMBERS(OstrelBasePoint)
public:
    static constexpr std::uint16_t kCurrentVersion = 1;

    OstrelBasePoint();
    ~OstrelBasePoint() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    void SetInsertPoint(const cad::Point3d& pt);
    cad::Point3d GetInsertPoint() const;

    // Drawing files carry the dimension data in the parent's own groups and
    // these fields after the host entity's; copies carry both.
    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;

private:
    cad::Point3d m_ptInsert;
};
