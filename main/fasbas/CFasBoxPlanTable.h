#pragma once

#include "appcommon/CMk.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceLink.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class CDrawingPen;
class CTopologyMap;

// The wiring plan table of one FAS module box with its title, drawn into a
// pen on layer "FAS模块箱配线计划表": a row per device linked below the box
// with the protection pipes and cables of its link and their lengths from
// the topology, the devices' DI and DO (once per run of devices on one
// loop), and a total row stating how the box is equipped.
class CFasBoxPlanTable {
public:
    static constexpr const wchar_t* kLayer = L"FAS模块箱配线计划表";

    // What drawing a box gave: the height its table takes, or why nothing
    // was drawn (a message for the command line).
    struct Result {
        double dHeight = 0.0;
        std::wstring strRefusal;
    };

    // The drawing's devices and the topology of their routes, both kept by
    // reference.
    CFasBoxPlanTable(const std::vector<CDevice>& devices, const CTopologyMap& topology);

    // The box's table with its title at the point, text height h; nothing
    // when the box has no modules or no links.
    Result Draw(CDrawingPen& pen, const cad::ObjectId& boxId, const cad::Point3d& point, double h) const;

    // Per link, the length of the run it starts: links on one loop other
    // than "MK" that follow each other form a run; its first link counts
    // the run, the others what is left of it; an "MK" link counts 1.
    static std::vector<int> RunCounts(const std::vector<CDeviceLink>& links);
    // "模块箱配" and the box's modules: a named one by name, an address
    // module by its points (2入1出模块), each with its quantity and "个".
    static std::wstring EquipmentText(const std::vector<CMk>& modules);

private:
    const std::vector<CDevice>& m_devices;
    const CTopologyMap& m_topology;
};
