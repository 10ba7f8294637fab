#pragma once

#include "main/railsys/CShiZhongRailwayLayout.h"
#include "main/sysdwg/CClockSysDrawingCmd.h"

#include <string>
#include <vector>

class CClockBranch;

// GuoTieShiZhongSystemDrawing: asks for what the clock drawing of a railway
// station needs (the drawing scale, the clocks per row, the power supply,
// the topology, the insertion point and the cabinet block), refuses a
// drawing without exactly one master clock interface box or with links not
// made, and has CShiZhongRailwayLayout draw it.
class CShiZhongRailwaySystemDrawingCmd : public CClockSysDrawingCmd {
public:
    CShiZhongRailwaySystemDrawingCmd();
    ~CShiZhongRailwaySystemDrawingCmd() override;

    void Execute() override;

    // The one master clock interface box among the devices (kept for the
    // drawing), the topology, then one branch per direct link of the box
    // with its cables and route length. False, after its message, without
    // one such box, without the topology or at a link without cables.
    bool CheckAndGetBranches(const std::vector<CDevice>& devices, std::vector<CClockBranch>& branches);
    // The cabinet at the point and the box's clocks, nPerRow to a row a
    // column unit a apart, each with its power supply (CShiZhongRailwayLayout).
    void DrawSystem(const cad::Point3d& ptInsert, const cad::ObjectId& cabinetBlockId,
                    const std::vector<CClockBranch>& branches, double a, int nPerRow,
                    const std::wstring& strPowerName, const std::wstring& strCableSpec, double dCableLength) const;
    // A power supply's named rectangle centred on the base point, posted;
    // its id.
    cad::ObjectId AddPowerRect(const cad::Point3d& ptBase, const std::wstring& strName, double dHeight,
                               double dWidth) const;

private:
    // Over the devices the check was given.
    CShiZhongRailwayLayout m_layout{CStationModel(std::vector<CDevice>())};
    CDevice m_masterClockBox;
};
