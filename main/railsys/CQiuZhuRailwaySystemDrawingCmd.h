#pragma once

#include "main/railsys/CRailwaySystemDrawingCmd.h"

#include <map>
#include <memory>
#include <optional>

class CEntitySpatialIndex;

// GuoTieQiuZhuSystemDrawing: the railway help points (sub-system 11) from
// their patch panels (5001). The help buttons (5002) linked to a panel stand
// in rows right of its box: one row per named room that holds some of them,
// in the drawing's room order, then rows of at most eight for the rest; each
// button with the axis-grid range of its plan position below it.
class CQiuZhuRailwaySystemDrawingCmd : public CRailwaySystemDrawingCmd {
public:
    static constexpr int kHelpButtonType = 5002;
    static constexpr std::size_t kButtonsPerRow = 8;

    CQiuZhuRailwaySystemDrawingCmd();
    ~CQiuZhuRailwaySystemDrawingCmd() override;

    // The panel's box with its rows; answers the box's height.
    double DrawPanelTree(const CDevice& panel, const cad::Point3d& ptTopLeft, const CTopologyMap& topology);
    // The rows from the start point down; answers their height (0 for none).
    double DrawHelpRows(const CDevice& panel, const cad::Point3d& ptStart, double dGap, double dMinHeight,
                        const CTopologyMap& topology);
    // One row of button symbols hanging from a row line; answers its height.
    double DrawHelpRow(const std::vector<CDeviceLink>& links, const cad::Point3d& ptRowStart, double dGap,
                       double dMinHeight, const CTopologyMap& topology);

    // The links in rows: for each room of model space with a name, in
    // drawing order, the links whose child's device entity stands in it and
    // in no room before it (in their order); then the rest by eight.
    std::vector<std::vector<CDeviceLink>> GroupRows(const std::vector<CDeviceLink>& links);

protected:
    double DrawRootTree(const CDevice& root, const cad::Point3d& ptTopLeft, const CTopologyMap& topology) override;
    // Only help buttons stand below a panel.
    std::vector<CDevice> ChildCandidates(const std::vector<CDevice>& devices) const override;

private:
    // The named rooms in drawing order, indexed once per run, so that a
    // button asks only the rooms near it.
    void IndexRooms();
    std::optional<std::size_t> FirstRoomHolding(const cad::Point3d& pt) const;

    bool m_bRoomsIndexed = false;
    cad::ObjectIdArray m_rooms;
    std::map<cad::ObjectId, std::size_t> m_roomOrder;
    std::unique_ptr<CEntitySpatialIndex> m_pRoomIndex;
};
