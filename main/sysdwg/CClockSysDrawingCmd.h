#pragma once

#include "main/sysdwg/CClockDrawingStyle.h"

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class CClockBranch;
class CDimensionItem;

// What the metro and the railway clock commands share: the drawing scale,
// the text style and the layer their preparation sets (CClockSysDrawingUtil::
// PrepareDrawing), and the two steps that turn a branch's cables into its
// cable label.
class CClockSysDrawingCmd : public CCommand {
public:
    CClockSysDrawingCmd();
    ~CClockSysDrawingCmd() override;

    // One "线缆" item per model of the branch's cables (ascending model),
    // each with the branch's length, in place of the items.
    void GetBranchDimensionItems(const CClockBranch& branch, std::vector<CDimensionItem>& items) const;
    // A horizontal label starting at the position, every item in its upper
    // list (also without items), posted on the layer; its id.
    cad::ObjectId AddCableDimension(const cad::Point3d& position, const std::vector<CDimensionItem>& items) const;

protected:
    // The pieces the layouts draw with, in the command's text style and
    // layer.
    CClockDrawingStyle Style() const;

    int m_nDrawingScale = 1;
    cad::ObjectId m_textStyleId;
    std::wstring m_strLayer;
};
