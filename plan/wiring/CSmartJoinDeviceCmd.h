#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CPipe.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

class OstrelCablePath;

// Joins two devices by one pipe: straight between facing sides when they
// are level or one above the other, otherwise along one of four right-angled
// routes from the device further left to the other, which each click
// switches to the next.
class CSmartJoinDeviceCmd : public CCommand {
public:
    enum class ExtentPoint { centre, rightMiddle, leftMiddle, topMiddle, bottomMiddle };
    static constexpr int kRouteCount = 4;

    CSmartJoinDeviceCmd();
    ~CSmartJoinDeviceCmd() override;

    void Execute() override;

    // A point of the extents in plan (z 0).
    static cad::Point3d GetExtentPoint(const cad::Extents3d& extents, ExtentPoint which);
    // Route 1 to 4 from the left extents to the right ones, every segment
    // straight.
    static void SetRoute(OstrelCablePath* pPipe, int nRoute, const cad::Extents3d& left, const cad::Extents3d& right);

private:
    // The straight pipe between two aligned devices; false when they are not
    // aligned.
    bool JoinAligned(const cad::Extents3d& first, const cad::Extents3d& second);
    void JoinByRoutes(const cad::Extents3d& left, const cad::Extents3d& right);

    CPipe m_type;
    double m_dSurplus = 0.0;
};
