#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

#include <string>

// Plots each selected drawing frame as its own job on one device, on the
// medium that fits its size at the plot scale, with background plotting
// off for the batch.
class CBatchPrintCmd : public CCommand {
public:
    void Execute() override;

    // The selected block references that carry DRAWINGNUM and DRAWINGNAME;
    // false when nothing was selected.
    static bool SelectFrames(cad::ObjectIdArray& ids);
    // False when the frame has no extents, no medium fits or the plot fails.
    static bool PlotFrame(const std::wstring& strDevice, const cad::ObjectId& frameId, double dScale);
};
