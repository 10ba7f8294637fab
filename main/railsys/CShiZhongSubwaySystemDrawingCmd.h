#pragma once

#include "main/sysdwg/CClockSysDrawingCmd.h"

#include <string>
#include <vector>

class CClockBranch;
class CDevice;
class CTopologyMap;
namespace cad {
class Extents3d;
}

// DiTieShiZhongSystemDrawing: the clock drawing of a metro station. The
// master clock interface box and the power module carry the same loops with
// the same slave clocks; each loop becomes a row, fed by a signal bus and a
// power bus from the clock cabinet.
class CShiZhongSubwaySystemDrawingCmd : public CClockSysDrawingCmd {
public:
    CShiZhongSubwaySystemDrawingCmd();
    ~CShiZhongSubwaySystemDrawingCmd() override;

    void Execute() override;

    // The branches of the master clock interface box (A) and of the power
    // module (B), after checking that they match; false stops the command.
    bool CheckAndGetBranches(std::vector<CClockBranch>& masterBranches, std::vector<CClockBranch>& powerBranches);
    // One branch per loop; a later link whose cables differ from the loop's
    // first link adds a line to the mismatch lines.
    void GetDeviceBranches(const CDevice& device, std::vector<CClockBranch>& branches,
                           const std::vector<CDevice>& devices, const CTopologyMap& topology,
                           std::vector<std::wstring>& mismatchLines) const;
    void DrawSystem(const cad::Point3d& ptInsert, const cad::ObjectId& cabinetBlockId,
                    const std::vector<CClockBranch>& masterBranches, const std::vector<CClockBranch>& powerBranches);
    void DrawBranchHead(double dTopY, double dRowOffset, double dStartX, double d, const CClockBranch& branch,
                        double& dRowY, double& dHeadEndX) const;
    // The cabinet drawing's entities copied in at 1 / the drawing scale; the
    // extents of the cabinet block definition, unscaled.
    void InsertCabinet(const cad::ObjectId& cabinetBlockId, const cad::Point3d& ptInsert, cad::Extents3d& extents) const;
    // False, with its message box, when the two branch lists do not match;
    // a different order of the same devices is only said.
    static bool CompareBranches(const std::vector<CClockBranch>& masterBranches,
                                const std::vector<CClockBranch>& powerBranches);

private:
    // The row's slave clocks from the head end on; the row's power point out
    // (the origin when the row has none).
    void DrawRowDevices(const CClockBranch& masterBranch, const CClockBranch& powerBranch, double dStartX,
                        double dRowY, double dHeadEndX, double d, cad::Point3d& ptPower) const;
};
