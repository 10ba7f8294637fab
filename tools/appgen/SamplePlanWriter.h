#pragma once

#include <filesystem>

class GeneratedFiles;
class SeedCatalog;

// The sample project's ground-floor plan Samples/office/1F.dxf, drawn from
// the building description samples/office/building.json: axes with their
// "_AXISO" bubbles at both ends, exterior walls and partitions cut by the
// openings of doors (with their swings) and windows, columns at the axis
// crossings, every room as a closed outline on layer ROOM (drawn after the
// walls) with its name inside, the drawing title and the drawing-scale
// record 1:100; the seed's conduit linetypes loaded. Then plan.json, the
// description scripts use: the handles of every room's outline and name,
// the axes, the corridor and the elevations.
class SamplePlanWriter {
public:
    static void write(const std::filesystem::path& description, const SeedCatalog& seed, GeneratedFiles& files);
};
