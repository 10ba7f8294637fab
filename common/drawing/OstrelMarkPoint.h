#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/RxClass.h"
#include "host/database/Entity.h"
#include "host/geometry/Point3d.h"

// The transient mark of the snapping jig: never added to a drawing, never
// filed. It draws nothing itself; each viewport draw measures the mark size
// (1/50 of the viewport's smaller side) that the jig's square follows.
class VRELCOMMONLIB_API OstrelMarkPoint : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelMarkPoint)
public:
    OstrelMarkPoint() = default;
    ~OstrelMarkPoint() override;

    // Registered by the shared library's module entry at load.
    static void rxInit();

    const cad::Point3d& GetPosition() const { return m_ptPosition; }
    void SetPosition(const cad::Point3d& pt) { m_ptPosition = pt; }
    int GetDrawFlag() const { return m_nDrawFlag; }
    void SetDrawFlag(int nFlag) { m_nDrawFlag = nFlag; }
    // Drawing units; until the first viewport draw, what the jig set.
    double GetSize() const { return m_dSize; }
    void SetSize(double dSize) { m_dSize = dSize; }

protected:
    bool subWorldDraw(cad::GiWorldDraw* wd) override;
    void subViewportDraw(cad::GiViewportDraw* vd) override;

private:
    cad::Point3d m_ptPosition;
    int m_nDrawFlag = 0;
    double m_dSize = 0.0;
};
