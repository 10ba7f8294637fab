#pragma once

#include "main/sysdwg/CStandardSystemLayout.h"

#include "appcommon/CCommand.h"

#include <string>
#include <vector>

class CStdSysDwgRoute;

// StandardSystemDrawing: a drawing of one cabinet device and the field
// devices it feeds, for any sub-system (CStandardSystemLayout). Children are
// the window-selected devices that share a library device with one of the
// picked samples and that the topology reaches from the cabinet.
class CStandardSystemDrawingCmd : public CCommand {
public:
    CStandardSystemDrawingCmd() = default;
    ~CStandardSystemDrawingCmd() override = default;

    void Execute() override;

    // The settings of a run: the text style "弱电文字", the layer (colour 7
    // when new).
    void PrepareSettings();
    // The child records of the routes, the insertion point, then the
    // drawing; nothing drawn when the point is cancelled.
    void CollectChildren(const std::wstring& strParentName, const std::vector<CStdSysDwgRoute>& routes) const;
    // The drawing of the children (CStandardSystemLayout) with the run's
    // settings, posted.
    void DrawLayout(const cad::Point3d& ptInsert, const std::wstring& strParentName,
                    const std::vector<CStdSysDwgChild>& children, double dColumnOffset, double dRowPitch) const;

private:
    CStandardSystemLayout::Setting m_setting;
};
