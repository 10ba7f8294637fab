#pragma once

#include "main/railsys/CStationDrawingFrame.h"
#include "main/sysdwg/CSysDwgTreeNode.h"

#include "appcommon/projectdb/CDeviceIdentity.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CDevice;
class CDrawingPen;
class CGcslCatalogRun;
class CStationModel;
class CTopologyMap;

namespace cad {
class Entity;
}

// The device trees of the station drawings (ticketing, railway video
// surveillance): each top-level device of the head type is a tall box with
// its name, the devices linked below it stand to its right level by level,
// and the devices of the attached type (power supplies) that feed them are
// collected for the drawing to add beside the devices they feed. The trees
// of several head devices stand one below the other, each 200 below the
// lowest point of the one before.
class CStationTreeLayout {
public:
    struct Setting {
        int nHeadType;
        int nAttachedType;
        // Devices of this type are drawn as a box with their name.
        int nBoxType;
    };

    // A head's tree before it is laid out, with the size of its largest
    // leaf symbol.
    struct Tree {
        CSysDwgTreeNode node;
        double dLeafHeight = -1e40;
        double dLeafWidth = -1e40;
        double HorizontalGap() const { return kHorizontalGapWidths * dLeafWidth; }
    };

    static constexpr double kVerticalGap = 1000.0;
    // Between the trees of two head devices.
    static constexpr double kHeadGap = 200.0;
    // The horizontal gap in leaf widths.
    static constexpr double kHorizontalGapWidths = 4.5;
    // The colour of the tree's cable labels.
    static constexpr std::uint16_t kLabelColor = 2;

    // The quantities of the devices drawn come from the catalogue run.
    CStationTreeLayout(const CStationModel& model, const Setting& setting, CGcslCatalogRun& catalog);

    // The top-level devices of the head type, in model order.
    std::vector<CDevice> GetHeadDevices() const;
    // The head's tree, attached to the devices of the attached type, box
    // styles set; none for a head without devices below it, which has no
    // leaves to size a tree by.
    std::optional<Tree> BuildTree(const CDevice& head) const;
    // Lays the tree out from its top point and draws into the pen the
    // head's box (in the style's text height), its number and quantities
    // and every device below it; the devices fed by an attached device are
    // collected under it. What was drawn is added to the list.
    std::map<CDeviceIdentity, CSysDwgTreeNode> DrawTree(Tree& tree, const CDevice& head, const cad::Point3d& ptTop,
                                                        const CStationDrawingFrame::Style& style,
                                                        const CTopologyMap& topology,
                                                        std::vector<const cad::Entity*>& drawn,
                                                        std::vector<std::wstring>& reportLines,
                                                        CDrawingPen& pen) const;
    // The point below which the drawn tree ends: the lowest of the drawn
    // entities and the tree's blocks, the tree's own bottom without any.
    static cad::Point3d LowestPoint(const Tree& tree, const cad::Point3d& ptTop,
                                    std::vector<const cad::Entity*> drawn);
    // Draws the head trees one below the other from the point; each call
    // answers the point its tree ends at.
    static void DrawOneBelowTheOther(
        const std::vector<CDevice>& heads, cad::Point3d pt,
        const std::function<cad::Point3d(const CDevice& head, const cad::Point3d& ptTop)>& drawHead);

private:
    const CStationModel& m_model;
    Setting m_setting;
    CGcslCatalogRun& m_catalog;
};
