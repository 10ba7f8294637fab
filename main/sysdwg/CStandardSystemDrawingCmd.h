#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <set>
#include <string>
#include <vector>

class CDevice;
class CStdSysDwgChild;
class CStdSysDwgRoute;

// StandardSystemDrawing: a drawing of one cabinet device and the field
// devices it feeds, for any sub-system. The parent's name stands in a
// rectangle; one line per child runs to the right, carrying the route
// length, and ends in the child's symbol followed by its device names.
// Children are the window-selected devices that share a library device with
// one of the picked samples and that the topology reaches from the cabinet.
class CStandardSystemDrawingCmd : public CCommand {
public:
    CStandardSystemDrawingCmd();
    ~CStandardSystemDrawingCmd() override;

    void Execute() override;

    // The child records of the routes, the row sizes from the largest child
    // entity, the insertion point, then the drawing.
    void CollectChildren(const std::wstring& strParentName, const std::vector<CStdSysDwgRoute>& routes);
    void DrawLayout(const cad::Point3d& ptInsert, const std::wstring& strParentName,
                    const std::vector<CStdSysDwgChild>& children, double dColumnOffset, double dRowPitch);
    // The settings of a run: the text style "弱电文字", the layer (colour 7
    // when new).
    void PrepareSettings();
    // "12.5m", "12m", "3.46m": two decimals at most.
    static std::wstring FormatLength(double dLength);

private:
    bool PickParent(CDevice& parent, std::vector<CDevice>& cabinetDevices) const;
    // The routes from the parent's entity to each child entity holding a
    // device of a sampled library device.
    std::vector<CStdSysDwgRoute> FindRoutes(const CDevice& parent, const cad::ObjectIdArray& childIds,
                                            const std::set<int>& sampleIds) const;
    cad::ObjectId AddCentredText(const cad::Point3d& pt, const std::wstring& text, bool bMiddle) const;
    double TextWidth(const std::wstring& text) const;

    double m_dTextHeight = 0.0;
    double m_dWidthFactor = 0.0;
    cad::ObjectId m_textStyleId;
    std::wstring m_strLayer;
};
