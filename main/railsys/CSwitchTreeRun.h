#pragma once

#include "main/railsys/CRailwaySwitchColumnLayout.h"
#include "main/railsys/CSwitchTreeLayout.h"

#include <functional>
#include <vector>

// What the commands of the switch-tree drawings ask and check before their
// layout draws, and the run the railway enquiry, help-point and
// integrated-display commands share: devices of a type range, their top
// devices of the root type (none stops the run before the topology is
// loaded), then the layout's trees into the drawing.
class CSwitchTreeRun {
public:
    struct Railway {
        const wchar_t* title;
        int nSubSystemCode;
        // Device types t with nLowestType < t <= nHighestType.
        int nLowestType;
        int nHighestType;
        int nRootType;
        const wchar_t* noRootMessage;
        const wchar_t* noScaleMessage;
        CSwitchTreeLayout::LabelForm labelForm;
        // The devices of the run among which children are looked for; all
        // of them when empty.
        std::function<std::vector<CDevice>(const std::vector<CDevice>&)> childCandidates;
    };
    // Draws the trees of the top devices through the frame.
    using DrawTrees = std::function<void(CSwitchTreeLayout& frame, const std::vector<CDevice>& roots)>;

    // The railway run: no source identities, these drawings do not lead
    // back to the plan.
    static void RunRailway(const Railway& run, const DrawTrees& drawTrees);
    // The devices of the drawing whose type lies in the run's range.
    static std::vector<CDevice> CollectDevices(const Railway& run);

    // Loads the module's topology and refreshes the cable catalogue's cache
    // for the cable labels; false, with the message, when it cannot be
    // loaded.
    static bool LoadTopology();
    // Asks for the insertion point; then the text style, the drawing's layer
    // (colour 7 when new) and the sub-system's name. False when cancelled.
    static bool PrepareDrawing(const wchar_t* szTitle, int nSubSystemCode, CSwitchTreeLayout::Setting& setting);
    // Names each link left out for closing a cycle on the command line.
    static void ReportCycles(const std::vector<CRailwaySwitchColumnLayout::Cycle>& cycles);
};
