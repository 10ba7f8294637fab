#pragma once

#include "main/railsys/CStationSystemDrawingCmd.h"

#include "appcommon/projectdb/CDeviceIdentity.h"

#include <map>
#include <string>
#include <vector>

class CDevice;
class CSysDwgLineLabel;
class CSysDwgTreeNode;
class CTopologyMap;

// The station drawings laid out as device trees (ticketing, railway video
// surveillance): each top-level device of the head type is a tall box with
// its name, the devices linked below it stand to its right level by level,
// and the power supply devices that feed them are added afterwards beside
// the devices they feed. The trees of several head devices stand one below
// the other, each 200 below the lowest point of the one before.
class CStationTreeDrawingCmd : public CStationSystemDrawingCmd {
public:
    struct Settings {
        const wchar_t* drawingName;
        double dTextHeight;
        const wchar_t* scaleMessage;
        int nHeadType;
        int nAttachedType;
        // Devices of this type are drawn as a box with their name.
        int nBoxType;
        // The layer is created after the topology has been loaded.
        bool bLayerAfterTopology;
    };

    static constexpr double kVerticalGap = 1000.0;
    // Between the trees of two head devices.
    static constexpr double kHeadGap = 200.0;
    // The horizontal gap in leaf widths.
    static constexpr double kHorizontalGapWidths = 4.5;

    ~CStationTreeDrawingCmd() override;

    void Execute() override;

    // Draws the tree of one head device from its top point; next is the
    // point below which the tree and its power symbols end.
    void DrawHeadTree(const CDevice& head, const std::vector<CDevice>& devices, const cad::Point3d& ptTop,
                      const CTopologyMap& topology, cad::Point3d& ptNext, std::vector<std::wstring>& reportLines);

protected:
    explicit CStationTreeDrawingCmd(const Settings& settings);

    // Orders the children of the built tree; the tree's own order by default.
    virtual void OrderChildren(CSysDwgTreeNode& node);
    // Takes the tree's largest leaf height before the layout.
    virtual void AdaptToLeafHeight(double dLeafHeight);
    // Draws the power devices of the attached-node map beside the devices
    // they feed; answers what was drawn, for the extent of the tree.
    virtual cad::ObjectIdArray DrawPowerDevices(std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes,
                                                double dLeafWidth, double dHorizontalGap,
                                                const CTopologyMap& topology, const CSysDwgLineLabel& label,
                                                std::vector<std::wstring>& reportLines) = 0;

    double m_dVerticalGap = kVerticalGap;

private:
    Settings m_settings;
};
