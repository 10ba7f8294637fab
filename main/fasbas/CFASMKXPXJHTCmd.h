#pragma once

#include "main/fasbas/CFasWiringBox.h"
#include "main/fasbas/CFasWiringLayout.h"

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

// FASMKXPXJHT: the wiring diagram of every FAS module box of the drawing,
// one below the other from a picked point, and to the right the allocation
// table "监控设备分配表" (CFasWiringLayout). The topology of the drawing is
// built for the routes' lengths, a failure reported in
// "计算连接线缆长度.txt" of the output folder.
class CFASMKXPXJHTCmd : public CCommand {
public:
    CFASMKXPXJHTCmd();
    ~CFASMKXPXJHTCmd() override;

    void Execute() override;

    // The module boxes of the working drawing with their modules and device
    // rows, kept for the drawing steps (CFasWiringLayout::CollectBoxes); a
    // topology that cannot be built gives "0m" routes and the report line.
    void CollectBoxes(std::vector<std::wstring>& report);
    const std::vector<CFasWiringBox>& GetBoxes() const { return m_boxes; }
    // One box's diagram at the point, posted.
    void DrawBox(const cad::Point3d& point, const CFasWiringBox& box) const;
    // The device's rectangle with its texts at the point, posted: the
    // rectangle's id.
    cad::ObjectId DrawDeviceBox(const cad::Point3d& point, const CFasWiringDevice& device, double dPitch) const;
    static int AssignLane(double x1, double x2, CFasWiringLayout::Lanes& lanes)
    {
        return CFasWiringLayout::AssignLane(x1, x2, lanes);
    }
    static int CountMkModules(const CFasWiringBox& box) { return CFasWiringLayout::CountMkModules(box); }
    static int CountOtherModules(const CFasWiringBox& box) { return CFasWiringLayout::CountOtherModules(box); }
    static bool CompareModules(const CFasWiringModule& a, const CFasWiringModule& b)
    {
        return CFasWiringLayout::CompareModules(a, b);
    }
    static int GetTableRowCount(const std::vector<CFasWiringBox>& boxes)
    {
        return CFasWiringLayout::GetTableRowCount(boxes);
    }
    // The FAS block of the name at the point (CFasWiringLayout::
    // InsertFasBlock), posted: the reference's id, null without the block.
    static cad::ObjectId InsertFasBlock(const cad::Point3d& point, const std::wstring& strBlockName,
                                        const std::wstring& strNameValue);
    // The allocation table of the boxes the run collected at the point, and
    // its title above it.
    void DrawAllocationTable(const cad::Point3d& point) const;

private:
    std::vector<CFasWiringBox> m_boxes;
    // "HZ8" of the drawing, null when it has none.
    cad::ObjectId m_textStyleId;
};
