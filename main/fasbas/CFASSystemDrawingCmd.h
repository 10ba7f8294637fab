#pragma once

#include "main/fasbas/CFasSysDwgItem.h"

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CDeviceChildIndex;

// FASSystemDrawing: the fire-alarm system drawing of the working drawing in
// one run. Reads every device once; groups the controllers (FACP), the 24 V
// supply, the linkage power boxes and the telephone host; merges the devices
// of each loop with consecutive numbers into items when the user asks for
// it; refuses loops and controllers beyond their point and IO capacity;
// builds the telephone tree; then draws, on layer "FAS系统图", a row of
// titled boxes (24V, one per FACP, "H", the IBP panel), the dual-power
// switch boxes, the loops above each FACP with their items' blocks, the
// feeds of the power devices, the telephone tree and the supply lines.
//
// Box corners are taken from the boxes' own sizes (the lines' centres), not
// from extents widened by the line width; item blocks are placed by their
// extents.
class CFASSystemDrawingCmd : public CCommand {
public:
    static constexpr int kFacpType = 1;
    static constexpr int kModuleBoxType = 3;
    static constexpr int kSupply24VType = 5;
    static constexpr int kPhoneHostType = 6;
    static constexpr int kPhoneModuleType = 7;
    static constexpr int kLinkagePowerType = 8;

    CFASSystemDrawingCmd();
    ~CFASSystemDrawingCmd() override;

    void Execute() override;

    // Steps 3 to 8 of a run at the insertion point, with the merge answer
    // set: false, nothing drawn, when a capacity is exceeded.
    bool Generate(const cad::Point3d& ptInsert);

    void SetMergeAnswer(bool bMerge) { m_bMerge = bMerge; }
    // The devices of one loop (or one level of the telephone tree) in loop
    // order as items: runs of consecutive numbers (same prefix ignoring
    // case, number + 1) merged when the answer is Yes; a module box closes
    // the run it ends.
    void MergeDevicesByNumber(const std::vector<CDevice>& devices, std::vector<CFasSysDwgItem>& items) const;
    // The same rule with the answer given; the module-box wiring diagram
    // merges with it too.
    static void MergeDevicesByNumber(const std::vector<CDevice>& devices, bool bMerge,
                                     std::vector<CFasSysDwgItem>& items);
    // The text before its trailing digits and their value; false (the whole
    // text, 0) without trailing digits.
    static bool SplitNumber(const std::wstring& text, std::wstring& prefix, int& number);

    // Step 5: the drawing's devices, read once and sorted by role.
    void ReadDevices();
    // The loop items of every loop of the FACP, and the width of its box.
    double GetFacpBoxWidth(const CDevice& facp);
    bool CheckFacpCapacity() const;
    // The telephone tree, depth first: host, child, its HK loops each with
    // its devices, next child.
    void BuildPhoneList();

    const std::vector<CFasSysDwgItem>& LoopItems(const CDevice& facp, const std::wstring& loopName) const;
    const std::vector<CFasSysDwgItem>& PhoneItems() const { return m_xfdhDevices; }
    // The block or box drawn for the device; null when none was.
    cad::ObjectId BlockOf(const CDeviceIdentity& identity) const;
    int FeedSlotCount() const { return m_nFeedSlots; }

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
        cad::ObjectId id;
        cad::Point3d origin;
        double width = 0.0;
        double height = 0.0;
        cad::Point3d Corner(double fx, double fy) const { return {origin.x + fx * width, origin.y + fy * height, 0.0}; }
    };
    // Heights equal within the tolerance of the drawing's points.
    struct HeightLess {
        bool operator()(double a, double b) const { return a < b - 1e-4; }
    };

    static std::wstring LoopKey(const CDevice& facp, const std::wstring& loopName);
    void ChildrenOn(const CDeviceIdentity& parent, const std::wstring& loopName, std::vector<CDevice>& children) const;
    const CDevice* FindDevice(const CDeviceIdentity& identity) const;
    void BuildLoopItems(const CDevice& facp, const std::wstring& loopName);
    void LoopCounts(const std::vector<CFasSysDwgItem>& items, long long& nPoints, long long& nIos) const;

    // Drawing (layout and geometry).
    DrawnBox InsertBox(const cad::Point3d& origin, double dWidth, double dHeight, double dBand,
                       const std::wstring& strText, double dTextHeight);
    void DrawTopRow(const cad::Point3d& ptInsert);
    void DrawSwitchBoxes(const cad::Point3d& ptInsert);
    void DrawFacpLoops(const CDevice& facp, const DrawnBox& box);
    void DrawPowerFeeds(const CDevice& device, const DrawnBox& box, bool bSupply24V);
    void DrawPhoneTree();
    void DrawPowerSupplyLines();
    cad::ObjectId InsertItemBlock(const CFasSysDwgItem& item, const cad::Point3d& centre);
    cad::ObjectId InsertDeviceBlock(const CDevice& device, const cad::Point3d& centre);
    void AddCable(const cad::Point3d& from, const cad::Point3d& to, int nColorIndex);
    void MapBlock(const CDeviceIdentity& identity, const cad::ObjectId& id);
    void InsertPhoneModuleProbe();
    void ErasePhoneModuleProbe();

    bool m_bMerge = false;
    std::vector<CDevice> m_devices;
    std::unique_ptr<CDeviceChildIndex> m_childIndex;
    std::map<CDeviceIdentity, std::size_t> m_deviceAt;
    std::vector<CDevice> m_facps;
    std::vector<CDevice> m_linkagePowerBoxes;
    CDevice m_supply24V;
    CDevice m_phoneHost;
    std::vector<CDevice> m_phoneHosts;
    std::map<std::wstring, std::vector<CFasSysDwgItem>> m_loopItems;
    std::vector<double> m_facpWidths;
    std::vector<CFasSysDwgItem> m_xfdhDevices;
    std::map<CDeviceIdentity, cad::ObjectId> m_blocks;

    cad::ObjectId m_textStyleId;
    DrawnBox m_supplyBox;
    std::vector<DrawnBox> m_facpBoxes;
    DrawnBox m_phoneHostBox;
    DrawnBox m_switchHeaderBox;
    std::vector<DrawnBox> m_switchBoxes;
    int m_nFeedSlots = 0;
    std::set<double, HeightLess> m_usedHeights;
    cad::ObjectId m_probeId;
};
