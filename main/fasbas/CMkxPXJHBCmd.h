#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/CMk.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "appcommon/projectdb/CLinkCable.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class CTopologyMap;

// FasMkxPXJHB: one wiring plan table per selected FAS module box, stacked
// downwards from a picked point on layer "FAS模块箱配线计划表": a row per
// device linked below the box with the protection pipes and cables of its
// link and their lengths from the stored topology, the devices' DI and DO
// (once per run of devices on one loop), and a total row stating how the
// box is equipped.
class CMkxPXJHBCmd : public CCommand {
public:
    CMkxPXJHBCmd();
    ~CMkxPXJHBCmd() override;

    void Execute() override;

    // Per link, the length of the run it starts: links on one loop other
    // than "MK" that follow each other form a run; its first link counts
    // the run, the others what is left of it; an "MK" link counts 1.
    static std::vector<int> RunCounts(const std::vector<CDeviceLink>& links);
    // The length of a cable of the link along a route of length L: its
    // catalogue formula with "[数量]" as L (two decimals) and "[根数]" as the
    // count, or count x L without one; up to the next whole unit.
    static int CableLength(const CLinkCable& cable, double dRouteLength);
    // "模块箱配" and the box's modules: a named one by name, an address
    // module by its points (2入1出模块), each with its quantity and "个".
    static std::wstring EquipmentText(const std::vector<CMk>& modules);
    // The box's table with its title at the point, text height h; the
    // height the table takes, 0 when the box has no modules or no links
    // (told on the command line).
    static double DrawBoxTable(const cad::ObjectId& boxId, const cad::Point3d& point, double h,
                               const std::vector<CDevice>& devices, const CTopologyMap& topology);
};
