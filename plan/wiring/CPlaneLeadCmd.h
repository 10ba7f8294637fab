#pragma once

#include "appcommon/CCommand.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <memory>

class CEntitySpatialIndex;
class CSelectPipeDlg;
class OstrelCablePath;

// Draws one pipe point by point (PlanePipe, FreePipe) with the type,
// elevation and mode the pipe toolbar shows when the first segment is
// picked. In plane mode both ends move onto the outline of the device they
// were picked on.
class CPlaneLeadCmd : public CCommand {
public:
    CPlaneLeadCmd();
    ~CPlaneLeadCmd() override;

    // Plane mode: the ends snap onto devices; free mode: they stay where
    // they are picked.
    enum class PlaneMode : int { free = 0, plane = 1 };

    void SetPlaneMode(PlaneMode mode) { m_planeMode = mode; }
    void Execute() override;

    // Every device entity of the working drawing's model space.
    static cad::ObjectIdArray GetDeviceIds();
    // Moves the end onto the device (of those whose extents hold the end)
    // whose extents' middle lies nearest it in plan; no device, no move.
    static void MoveEndToDevice(const CEntitySpatialIndex& index, OstrelCablePath* pPipe, bool bAtStart);

private:
    void DrawPipe(CSelectPipeDlg& toolbar, const cad::Point3d& ptStart);
    cad::ObjectId PostFirstSegment(CSelectPipeDlg& toolbar, const cad::Point3d& ptStart, const cad::Point3d& ptEnd);
    // Built on the first plane-mode segment, when the drawing has devices.
    const CEntitySpatialIndex* DeviceIndex();

    PlaneMode m_planeMode = PlaneMode::free;
    double m_dSurplus = 0.0;
    bool m_bIndexTried = false;
    std::unique_ptr<CEntitySpatialIndex> m_pIndex;
};
