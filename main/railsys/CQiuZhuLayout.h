#pragma once

#include "appcommon/projectdb/CDevice.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class CEntitySpatialIndex;
class CSwitchTreeLayout;

// The railway help points: a patch panel's box with the help buttons linked
// to it in rows right of it: one row per named room that holds some of
// them, in the drawing's room order, then rows of at most eight for the
// rest; each button with the axis-grid range of its plan position below it.
class CQiuZhuLayout {
public:
    static constexpr int kHelpButtonType = 5002;
    static constexpr std::size_t kButtonsPerRow = 8;

    // Draws through the frame, which must outlive the layout; the frame's
    // candidates are the help buttons.
    explicit CQiuZhuLayout(CSwitchTreeLayout& frame);
    ~CQiuZhuLayout();

    // Only help buttons stand below a panel.
    static std::vector<CDevice> ChildCandidates(const std::vector<CDevice>& devices);

    // One panel tree per panel, one below the other from the insertion point.
    void DrawTrees(const std::vector<CDevice>& panels);
    // The panel's box with its rows; answers the box's height.
    double DrawPanelTree(const CDevice& panel, const cad::Point3d& ptTopLeft);
    // The rows from the start point down; answers their height (0 for none).
    double DrawHelpRows(const CDevice& panel, const cad::Point3d& ptStart, double dGap);
    // One row of button symbols hanging from a row line; answers its height.
    double DrawHelpRow(const std::vector<CDeviceLink>& links, const cad::Point3d& ptRowStart, double dGap);

    // The links in rows: for each room of model space with a name, in
    // drawing order, the links whose child's device entity stands in it and
    // in no room before it (in their order); then the rest by eight.
    std::vector<std::vector<CDeviceLink>> GroupRows(const std::vector<CDeviceLink>& links);

private:
    // The named rooms in drawing order, indexed once per run, so that a
    // button asks only the rooms near it.
    void IndexRooms();
    std::optional<std::size_t> FirstRoomHolding(const cad::Point3d& pt) const;

    CSwitchTreeLayout& m_frame;
    bool m_bRoomsIndexed = false;
    cad::ObjectIdArray m_rooms;
    std::map<cad::ObjectId, std::size_t> m_roomOrder;
    std::unique_ptr<CEntitySpatialIndex> m_pRoomIndex;
};
