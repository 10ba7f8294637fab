#pragma once

#include "main/topology/CStationModel.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class CClockBranch;
class CClockDrawingStyle;
class CDrawingPen;
class CTopologyMap;

// The clock drawing of a metro station, laid out from the station's devices
// into a pen. The master clock interface box and the power module carry the
// same loops with the same slave clocks; each loop becomes a row right of
// the clock cabinet, fed by a signal bus and a power bus from the cabinet.
class CShiZhongSubwayLayout {
public:
    // What stops the drawing before the branches are read.
    enum class Refusal { none, notOneMasterClockBox, notOnePowerModule, loopCountsDiffer };

    // How the two branch lists compare: the first difference that stops
    // the drawing (with its branch, from 1) and the branches before it
    // whose clocks stand in another order.
    struct BranchCheck {
        enum class Kind { none, branchCounts, noBranch, clockCounts, clocks };
        Kind kind = Kind::none;
        int nBranch = 0;
        std::vector<int> reorderedBranches;

        // The message that stops the drawing; empty when it goes on.
        std::wstring StopMessage() const;
        // The command line's notice of each reordered branch, in order.
        std::vector<std::wstring> ReorderNotices() const;
    };

    // What the drawing is made with besides the devices.
    struct Setting {
        cad::Point3d ptInsert;
        cad::ObjectId textStyleId;
        std::wstring strLayer;
        // The cabinet's block definition, unscaled; the drawing divides it by
        // the drawing scale.
        cad::Extents3d cabinetExtents;
        int nDrawingScale = 1;
    };

    explicit CShiZhongSubwayLayout(CStationModel model);

    // The message of a refusal; empty for none.
    static std::wstring RefusalMessage(Refusal refusal);

    // The one master clock interface box and the one power module, with
    // as many loops each.
    Refusal FindDevices(CDevice& masterClockBox, CDevice& powerModule) const;
    // One branch per loop of the device, with the route lengths of its
    // links summed; a later link whose cables differ from its loop's first
    // link adds a line to the mismatch lines.
    std::vector<CClockBranch> ReadBranches(const CDevice& device, const CTopologyMap& topology,
                                           std::vector<std::wstring>& mismatchLines) const;
    // Whether every loop of the two devices holds the same clocks (handles
    // compared exactly).
    static BranchCheck CompareBranches(const std::vector<CClockBranch>& masterBranches,
                                       const std::vector<CClockBranch>& powerBranches);
    // A row per branch (its head, its clocks, their links and power feed),
    // then the power bus and the signal bus from the cabinet.
    void DrawSystem(const std::vector<CClockBranch>& masterBranches, const std::vector<CClockBranch>& powerBranches,
                    const Setting& setting, CDrawingPen& pen) const;
    // The head of a branch's row, the row offset below the top: the line of
    // 3 units from the start and the branch's cable label above it; the
    // row's y and the line's end x out.
    static void DrawBranchHead(const CClockDrawingStyle& style, double dTopY, double dRowOffset, double dStartX,
                               double d, const CClockBranch& branch, double& dRowY, double& dHeadEndX,
                               CDrawingPen& pen);

private:
    // The loops of the device as the model holds it; none for a device not
    // in it.
    const std::vector<CDeviceLoop>& LoopsOf(const CDevice& device) const;
    // The row's slave clocks from the head end on; the row's power point
    // (the origin when the row has none).
    cad::Point3d DrawRowDevices(const CClockDrawingStyle& style, const CClockBranch& masterBranch,
                                const CClockBranch& powerBranch, double dStartX, double dRowY, double dHeadEndX,
                                double d, CDrawingPen& pen) const;

    CStationModel m_model;
};
