#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

namespace cad {
class Extents3d;
}

namespace mainmodule {

// QonTest (qnt), a developer's aid: draws the outline of a picked cross
// fitting as a closed polyline in the current layout, on the current layer.
//
// The class also keeps its developers' checks, which no command runs.
class CQonTestCmd : public CCommand {
public:
    CQonTestCmd();
    ~CQonTestCmd() override;

    void Execute() override;

    // The model-space extents of the working drawing twice: the sum of its
    // entities' extents, and the host's extents of the whole block.
    static void GetModelSpaceExtents(cad::Extents3d& summed, cad::Extents3d& block);
    // Asks for block references and a start point; draws, on the layer
    // "测试图层", a line 20 long to the right of the point, from its end a
    // vertical trunk over the references' heights, and for each reference a
    // branch from the trunk to its insertion point labelled "aaaaaa" above
    // and "bbbb" below (text height 3.5, width factor 0.7). False when an
    // answer is missing.
    static bool DrawBranchLines();
    // Asks for block references and joins the first two by a line between
    // their insertion points on the layer "aaaa"; the null id with a
    // message for fewer than two.
    static cad::ObjectId DrawConnectionLine();
};

} // namespace mainmodule
