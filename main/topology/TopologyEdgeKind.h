#pragma once

#include <cstdint>

// What a topology edge was built from; the values are those of the topology
// file. 3 and 5 are never used.
enum class TopologyEdgeKind : std::int32_t {
    tray = 0,         // tray segment between two split points; every plan-graph edge
    channel = 1,      // channel (trench) segment
    cablePath = 2,    // protection pipe segment, measured along the pipe's own vertices
    leadSymbol = 4,   // lead-symbol shaft between two existing nodes
    link = 6,         // device to tray, stacked nodes, channel to crossing pipe, numbered copy
    fitting = 7,      // inside a fitting, along a riser, through a reducer
};
