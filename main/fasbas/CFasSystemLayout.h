#pragma once

#include "main/fasbas/CFasSysDwgItem.h"

#include "appcommon/projectdb/CDevice.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CDeviceChildIndex;
class CDrawingPen;
class CGcslCatalogRun;
class CStationModel;

namespace cad {
class BlockReference;
class Entity;
} // namespace cad

// The fire-alarm system drawing of a station, laid out from its model into
// a pen. The devices are sorted by role: the controllers (FACP), the 24 V
// supply, the linkage power boxes and the telephone host. The devices of
// each loop become items, runs of consecutive numbers merged when the
// setting asks for it; loops and controllers beyond their point and IO
// capacity refuse the drawing. On layer "FAS系统图": a row of titled boxes
// (24V, one per FACP, "H", the IBP panel), the dual-power switch boxes, the
// loops above each FACP with their items' blocks, the feeds of the power
// devices, the telephone tree and the supply lines.
//
// Box corners are taken from the boxes' own sizes (the lines' centres), not
// from extents widened by the line width; item blocks are placed by their
// extents.
class CFasSystemLayout {
public:
    static constexpr int kFacpType = 1;
    static constexpr int kModuleBoxType = 3;
    static constexpr int kSupply24VType = 5;
    static constexpr int kPhoneHostType = 6;
    static constexpr int kPhoneModuleType = 7;
    static constexpr int kLinkagePowerType = 8;
    static inline const wchar_t* const kLayer = L"FAS系统图";

    struct Setting {
        // Runs of consecutive numbers become one item.
        bool bMerge = false;
        // Of the boxes' titles.
        cad::ObjectId textStyleId;
    };

    // The model's devices sorted by role; the model outlives the layout. The
    // quantities of the devices drawn come from the catalogue run.
    CFasSystemLayout(const CStationModel& model, const Setting& setting, CGcslCatalogRun& catalog);
    ~CFasSystemLayout();
    CFasSystemLayout(const CFasSystemLayout&) = delete;
    CFasSystemLayout& operator=(const CFasSystemLayout&) = delete;

    // The devices of one loop (or one level of the telephone tree) in loop
    // order as items: runs of consecutive numbers (same prefix ignoring
    // case, number + 1) merged when asked; a module box closes the run it
    // ends. Each item's label is added to the report. The module-box wiring
    // diagram merges with it too.
    static void MergeDevicesByNumber(const std::vector<CDevice>& devices, bool bMerge,
                                     std::vector<CFasSysDwgItem>& items, std::vector<std::wstring>& report);
    // The text before its trailing digits and their value; false (the whole
    // text, 0) without trailing digits.
    static bool SplitNumber(const std::wstring& text, std::wstring& prefix, int& number);

    // The devices of the roles, in the model's order; an empty 24 V supply
    // when there is none.
    const std::vector<CDevice>& Facps() const { return m_facps; }
    const CDevice& Supply24V() const { return m_supply24V; }
    const std::vector<CDevice>& LinkagePowerBoxes() const { return m_linkagePowerBoxes; }

    const std::vector<CFasSysDwgItem>& LoopItems(const CDevice& facp, const std::wstring& loopName) const;
    // The telephone tree, depth first: host, child, its HK loops each with
    // its devices, next child.
    const std::vector<CFasSysDwgItem>& PhoneItems() const { return m_xfdhDevices; }
    // The block or box drawn for the device (the pen's); null when none was.
    const cad::Entity* BlockOf(const CDeviceIdentity& identity) const;
    int FeedSlotCount() const { return m_nFeedSlots; }

    // The steps of the drawing (CFASSystemDrawingCmd runs them in order),
    // each adding its lines for the command line to the report.
    // The children on the loop of the FACP of the identity text among the
    // devices (the model's answer through the index of their links), merged
    // and stored under "identity-loop".
    void BuildLoopItems(const std::vector<CDevice>& devices, const std::wstring& facpIdentityText,
                        const std::wstring& loopName, std::vector<std::wstring>& report);
    // The width of the FACP's box from the items stored for its loops.
    double GetFacpBoxWidth(const CDevice& facp) const;
    // False, after "已经超限!", when a loop or a FACP exceeds its capacity.
    bool CheckFacpCapacity(std::vector<std::wstring>& report) const;
    // The top row at the point (the FACP boxes as wide as given, in the
    // FACPs' order) and the switch boxes.
    void DrawBoxes(const cad::Point3d& ptInsert, const std::vector<double>& facpWidths, CDrawingPen& pen);
    // The loops above the FACP's box, once the top row is drawn; nothing
    // for a device that has no box there.
    void DrawFacpLoops(const CDevice& facp, CDrawingPen& pen);
    // The feeds of the 24 V supply (also of the empty one when there is
    // none: its box keeps the slot of the telephone line) or of a linkage
    // power box, once their boxes are drawn; nothing for another device.
    void DrawPowerFeeds(const CDevice& device, CDrawingPen& pen, std::vector<std::wstring>& report);
    // The telephone module's block, loaded and referenced at the origin
    // while the tree is drawn, so that its extents are known.
    void InsertPhoneModuleProbe();
    // The telephone tree of the devices' telephone hosts; false when there
    // is more than one: the list is empty.
    bool BuildPhoneList(const std::vector<CDevice>& devices, std::vector<std::wstring>& report);
    void DrawPhoneTree(CDrawingPen& pen) const;
    void ErasePhoneModuleProbe();
    void DrawPowerSupplyLines(CDrawingPen& pen) const;
    // The item's block centred at the point with its label; null when the
    // device has no block.
    const cad::BlockReference* InsertItemBlock(const CFasSysDwgItem& item, const cad::Point3d& centre,
                                               CDrawingPen& pen) const;

private:
    // Layout of the loops above a FACP box.
    static constexpr double kFirstRiserOffset = 409;    // box's upper-left corner to the first riser
    static constexpr double kRiserToReturnLeg = 973;    // riser to the loop's return leg
    static constexpr double kReturnLegToNextRiser = 783; // so risers stand 1756 apart
    static constexpr double kTopHeight = 10064;         // above the box, besides the loop bands
    static constexpr double kLoopBandHeight = 1256;     // top run to return run
    static constexpr double kLoopGap = 986;             // return run to the next loop's top run; feed clearance
    static constexpr double kFirstItemOffset = 1764;    // riser to the first item's centre
    static constexpr double kItemPitch = 1629;          // between neighbouring items' centres
    static constexpr double kRiserPitch = kRiserToReturnLeg + kReturnLegToNextRiser;
    static constexpr double kMinFacpBoxWidth = 10000;

    // A titled box as drawn: its reference and its own size.
    struct DrawnBox {
        cad::BlockReference* reference = nullptr;
        cad::Point3d origin;
        double width = 0.0;
        double height = 0.0;
        cad::Point3d Corner(double fx, double fy) const { return {origin.x + fx * width, origin.y + fy * height, 0.0}; }
    };
    // Heights equal within the tolerance of the drawing's points.
    struct HeightLess {
        bool operator()(double a, double b) const { return a < b - 1e-4; }
    };

    static std::wstring LoopKey(const std::wstring& facpIdentityText, const std::wstring& loopName);
    // The children among the devices: through the index for the model's
    // own list, by a scan for another.
    void ChildrenOn(const std::vector<CDevice>& devices, const CDeviceIdentity& parent, const std::wstring& loopName,
                    std::vector<CDevice>& children) const;
    void LoopCounts(const std::vector<CFasSysDwgItem>& items, long long& nPoints, long long& nIos) const;

    // Drawing (layout and geometry).
    DrawnBox InsertBox(const cad::Point3d& origin, double dWidth, double dHeight, double dBand,
                       const std::wstring& strText, double dTextHeight, CDrawingPen& pen) const;
    void DrawTopRow(const cad::Point3d& ptInsert, CDrawingPen& pen);
    void DrawSwitchBoxes(const cad::Point3d& ptInsert, CDrawingPen& pen);
    void DrawFacpLoops(const CDevice& facp, const DrawnBox& box, CDrawingPen& pen);
    void DrawPowerFeeds(const CDevice& device, const DrawnBox& box, bool bSupply24V, CDrawingPen& pen,
                        std::vector<std::wstring>& report);
    void MapBlock(const CDeviceIdentity& identity, const cad::Entity* pEntity);

    const CStationModel& m_model;
    Setting m_setting;
    CGcslCatalogRun& m_catalog;
    std::unique_ptr<CDeviceChildIndex> m_childIndex;
    std::vector<CDevice> m_facps;
    std::vector<CDevice> m_linkagePowerBoxes;
    CDevice m_supply24V;
    CDevice m_phoneHost;
    std::map<std::wstring, std::vector<CFasSysDwgItem>> m_loopItems;
    std::vector<double> m_facpWidths;
    std::vector<CFasSysDwgItem> m_xfdhDevices;
    std::map<CDeviceIdentity, const cad::Entity*> m_blocks;

    DrawnBox m_supplyBox;
    std::vector<DrawnBox> m_facpBoxes;
    DrawnBox m_phoneHostBox;
    DrawnBox m_switchHeaderBox;
    std::vector<DrawnBox> m_switchBoxes;
    int m_nFeedSlots = 0;
    std::set<double, HeightLess> m_usedHeights;
    cad::ObjectId m_probeId;
};
