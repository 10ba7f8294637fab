#pragma once

#include "main/railsys/CShiZhongSubwayLayout.h"
#include "main/sysdwg/CClockSysDrawingCmd.h"

#include <string>
#include <vector>

class CClockBranch;

// DiTieShiZhongSystemDrawing: asks for what the clock drawing of a metro
// station needs (the drawing scale, the topology, the insertion point and
// the cabinet), refuses a drawing whose master clock interface box and
// power module do not feed the same clocks on every loop, reports loops
// whose links change cables, copies the cabinet in and has
// CShiZhongSubwayLayout draw the rest.
class CShiZhongSubwaySystemDrawingCmd : public CClockSysDrawingCmd {
public:
    CShiZhongSubwaySystemDrawingCmd();
    ~CShiZhongSubwaySystemDrawingCmd() override;

    void Execute() override;

    // Reads the drawing's devices and the topology; the branches of the
    // master clock interface box and of the power module out. False, after
    // its message, when they cannot be drawn; a loop whose links change
    // cables is reported in "广播回路连接线规格不一致.txt" first.
    bool CheckAndGetBranches(std::vector<CClockBranch>& masterBranches, std::vector<CClockBranch>& powerBranches);
    // One branch per loop of the device (of the devices the check read),
    // with a notice for a device without loops.
    void GetDeviceBranches(const CDevice& device, std::vector<CClockBranch>& branches, const CTopologyMap& topology,
                           std::vector<std::wstring>& mismatchLines) const;
    // The cabinet drawing copied to the point (InsertCabinet), then the rows
    // (CShiZhongSubwayLayout).
    void DrawSystem(const cad::Point3d& ptInsert, const cad::ObjectId& cabinetBlockId,
                    const std::vector<CClockBranch>& masterBranches,
                    const std::vector<CClockBranch>& powerBranches) const;
    // A row's head line and label (CShiZhongSubwayLayout::DrawBranchHead).
    void DrawBranchHead(double dTopY, double dRowOffset, double dStartX, double d, const CClockBranch& branch,
                        double& dRowY, double& dHeadEndX) const;
    // The metro cabinet drawing copied to the point, posted
    // (CClockSysDrawingUtil::InsertCabinet); the extents of the cabinet
    // block definition, unscaled, out.
    void InsertCabinet(const cad::ObjectId& cabinetBlockId, const cad::Point3d& ptInsert,
                       cad::Extents3d& extents) const;

private:
    // Over the drawing's devices once the check has read them.
    CShiZhongSubwayLayout m_layout{CStationModel(std::vector<CDevice>())};
};
