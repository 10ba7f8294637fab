#pragma once

#include "main/sysdwg/CClockSysDrawingCmd.h"

#include "appcommon/projectdb/CDevice.h"

#include <string>
#include <vector>

class CClockBranch;

// GuoTieShiZhongSystemDrawing: the clock drawing of a railway station. Every
// slave clock hangs directly on the master clock interface box; the devices
// stand in rows of a chosen length beside the cabinet, each with its power
// supply rectangle (named in the power dialog) and a fan of links per row.
class CShiZhongRailwaySystemDrawingCmd : public CClockSysDrawingCmd {
public:
    // What the power dialog gave for every clock.
    struct PowerSupply {
        std::wstring name;
        std::wstring cableSpec;
        double cableLength = 0.0;
    };

    CShiZhongRailwaySystemDrawingCmd();
    ~CShiZhongRailwaySystemDrawingCmd() override;

    void Execute() override;

    // One branch per direct link of the one master clock interface box;
    // false, with its message, stops the command.
    bool CheckAndGetBranches(const std::vector<CDevice>& devices, std::vector<CClockBranch>& branches);
    void DrawSystem(const cad::Point3d& ptInsert, const cad::ObjectId& cabinetBlockId,
                    const std::vector<CClockBranch>& branches, double a, int nPerRow, const PowerSupply& power);
    cad::ObjectId AddPowerRect(const cad::Point3d& ptBase, const std::wstring& name, double dHeight,
                               double dWidth) const;
    // 1.2 x the widest slave clock block / the drawing scale; 0 without one.
    double GetColumnUnit(const std::vector<CDevice>& devices) const;

private:
    bool AskRowAndPower(int& nPerRow, PowerSupply& power) const;
    cad::ObjectId InsertCabinetReference(const cad::ObjectId& cabinetBlockId, const cad::Point3d& ptInsert,
                                         double& dWidth, double& dHeight) const;
    // The power rectangle under the device at (x, y), its line up to the
    // device and its cable label.
    void DrawPowerSupply(const cad::Point3d& position, double dBlockHeight, double a,
                         const PowerSupply& power) const;

    CDevice m_masterClockBox;
};
