#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <string>

class OstrelCablePath;
class CWiringSpatialIndex;

// The quantity of a conduit run as its label and the quantity lists state
// it: its plan length in metres plus the rise or fall at each end that
// meets a tray end, another conduit's end or a device at another height,
// put through the conduit's own formula. Elevations come back in metres.
// Each lookup takes a wiring index; without one it indexes the working
// drawing for that call alone (a command asking about many points builds
// one index and passes it).
class CLabelCableInfoUtil {
public:
    CLabelCableInfoUtil() = default;
    virtual ~CLabelCableInfoUtil();

    static double GetPipeQuantity(const OstrelCablePath* pPipe, int nInfoScale, bool bApplyFormula, bool bRoundUp,
                                  const CWiringSpatialIndex* pIndex = nullptr);
    // The elevation of the wiring nearest the point in plan within 10
    // drawing units, the conduit excludeId left out.
    static bool GetElevationNearPoint(const cad::Point3d& pt, const cad::ObjectId& excludeId, int nInfoScale,
                                      double& dElevation, const CWiringSpatialIndex* pIndex = nullptr);
    // The same over the given candidates: trays, then conduits, then device
    // holders, each in the order given; the first of equal distances wins.
    static bool GetElevationAtPoint(const cad::ObjectIdArray& candidates, const cad::Point2d& pt, int nInfoScale,
                                    const cad::ObjectId& excludeId, double& dElevation);
    // The formula with "[数量]" as the quantity (two decimals) and "[根数]"
    // as the count, evaluated; 0 for an empty or invalid formula.
    static double EvaluateFormula(const std::wstring& strFormula, double dQuantity, int nCount);
};
