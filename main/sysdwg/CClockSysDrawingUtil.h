#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class CClockBranch;
class CDevice;
class CDrawingPen;
class CTemplateDrawing;

// What the metro and the railway clock drawings share: the preparation of
// the drawing (point, text style, layer, cabinet block), the device types
// and the cable caption of a branch.
class CClockSysDrawingUtil {
public:
    static constexpr int kMasterClockBoxType = 4001;
    static constexpr int kPowerModuleType = 4002;
    static constexpr int kSlaveClockType = 4003;

    CClockSysDrawingUtil() = default;
    virtual ~CClockSysDrawingUtil();

    // Asks for the point, then sets the text style "弱电文字", the layer
    // "广播系统图" (colour 7) and reads the variant's cabinet drawing into its
    // block (every time, so an edited cabinet file is taken). False when the
    // point is cancelled (outputs untouched) or no cabinet block exists.
    static bool PrepareDrawing(bool bRailway, cad::Point3d& ptInsert, cad::ObjectId& cabinetBlockId,
                               cad::ObjectId& textStyleId, std::wstring& strLayer);
    static std::wstring GetCabinetFile(bool bRailway);
    // The metro cabinet drawing, read into the cabinet at 1 / the drawing
    // scale, copied with the pen at the point; the extents of the cabinet
    // block definition, unscaled. The cabinet outlives the pen's posting.
    static cad::Extents3d InsertCabinet(const cad::ObjectId& cabinetBlockId, const cad::Point3d& ptInsert,
                                      int nDrawingScale, CTemplateDrawing& cabinet, CDrawingPen& pen);

    // The devices of the type, in list order.
    static std::vector<CDevice> GetMasterClockBoxes(const std::vector<CDevice>& devices);
    static std::vector<CDevice> GetPowerModules(const std::vector<CDevice>& devices);
    static std::vector<CDevice> GetSlaveClocks(const std::vector<CDevice>& devices);

    // One "count*model-lengthm" paragraph per model, in ascending order.
    static std::wstring GetBranchCableText(const CClockBranch& branch);
};
