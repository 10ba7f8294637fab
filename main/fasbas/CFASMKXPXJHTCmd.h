#pragma once

#include "main/fasbas/CFasWiringBox.h"

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "appcommon/projectdb/CDeviceLoop.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// FASMKXPXJHT: the wiring diagram of every FAS module box of the drawing,
// one below the other from a picked point: the box's modules (one per loop
// of the box or module name its devices are linked under) as blocks of the
// FAS block folder, the devices wired to each module as labelled rectangles
// (DI, DO and grounding from the port file beside the drawing, the length of
// each link's route), the wires between module ports and device ports; and
// to the right the allocation table "监控设备分配表".
class CFASMKXPXJHTCmd : public CCommand {
public:
    // A module's three lanes of wires, each a list of x intervals.
    using Lanes = std::array<std::vector<std::pair<double, double>>, 3>;

    CFASMKXPXJHTCmd();
    ~CFASMKXPXJHTCmd() override;

    void Execute() override;

    // The boxes with their modules and device rows; the topology of the
    // drawing is built for the lengths, a failure reported in
    // "计算连接线缆长度.txt" of the output folder.
    void CollectBoxes();
    // Draws every diagram and the table, from the point.
    void Draw(const cad::Point3d& ptInsert);

    const std::vector<CFasWiringBox>& Boxes() const { return m_boxes; }
    void SetBoxes(std::vector<CFasWiringBox> boxes) { m_boxes = std::move(boxes); }

    // The modules of a box: its own loops in stored order, then each module
    // name (ignoring case) that the links to the box give and no loop has,
    // in the links' order. FASMkDeviceLink links devices to the box under
    // module names ("MK", telephone groups "HK", "HK2" ...) without giving
    // the box loops: a name other than "MK" is a telephone group, kind "HK".
    // Links straight to the box (no module name) make no module.
    static std::vector<CDeviceLoop> ModuleLoops(const std::vector<CDeviceLoop>& loops,
                                                const std::vector<CDeviceLink>& links);
    // The first lane none of whose intervals meets [min, max] of the wire
    // takes it; 0, nothing added, when all three are taken.
    static int AssignLane(double x1, double x2, Lanes& lanes);
    static int CountMkModules(const CFasWiringBox& box);
    static int CountOtherModules(const CFasWiringBox& box);
    // MK modules first, then by kind (ignoring case), then by the number the
    // loop name ends in (0 without one).
    static bool CompareModules(const CFasWiringModule& a, const CFasWiringModule& b);
    // The rows of one box's table: one per device name (ignoring case), its
    // count the rows of that name and its labels joined by blanks.
    static std::vector<CFasWiringDevice> AggregateRows(const CFasWiringBox& box);
    static int GetTableRowCount(const std::vector<CFasWiringBox>& boxes);

    static cad::ObjectId InsertFasBlock(const cad::Point3d& point, const std::wstring& strBlockName,
                                        const std::wstring& strNameValue);
    cad::ObjectId DrawDeviceBox(const cad::Point3d& point, const CFasWiringDevice& device, double dPitch) const;
    void DrawBox(const cad::Point3d& point, const CFasWiringBox& box) const;
    void DrawAllocationTable(const cad::Point3d& point) const;

private:
    void DrawMkModule(const cad::Point3d& at, const cad::Point3d& rail, const CFasWiringModule& module) const;
    void DrawOtherModule(const cad::Point3d& at, double dBusY, const CFasWiringModule& module) const;

    std::vector<CFasWiringBox> m_boxes;
    cad::ObjectId m_textStyleId;
};
