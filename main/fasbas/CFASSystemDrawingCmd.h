#pragma once

#include "main/fasbas/CFasSystemLayout.h"

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

#include <memory>
#include <string>
#include <vector>

class CDrawingPen;
class CGcslCatalogRun;
class CStationModel;

// FASSystemDrawing: the fire-alarm system drawing of the working drawing in
// one run, step by step (the members below, each handing its part to
// CFasSystemLayout). Asks whether devices with consecutive numbers are
// merged and for the insertion point, reads the devices once, and draws
// nothing when a loop or a controller is beyond its capacity.
class CFASSystemDrawingCmd : public CCommand {
public:
    CFASSystemDrawingCmd();
    ~CFASSystemDrawingCmd() override;

    void Execute() override;
    // The run after its questions: the drawing's devices read, the loop
    // items built and checked and, within capacity, everything drawn at the
    // point into the pen, which the caller posts (and keeps while it uses
    // the members that draw); false, with nothing drawn, beyond capacity.
    bool DrawSystem(const CFasSystemLayout::Setting& setting, const cad::Point3d& ptInsert, CDrawingPen& pen);
    // The run's layout; null before a run.
    const CFasSystemLayout* GetLayout() const { return m_pLayout.get(); }

    // The devices of one loop as items, merged by number when the run was
    // answered so (CFasSystemLayout); each item's label is printed.
    void MergeDevicesByNumber(const std::vector<CDevice>& devices, std::vector<CFasSysDwgItem>& items) const;
    static bool SplitNumber(const std::wstring& text, std::wstring& prefix, int& number)
    {
        return CFasSystemLayout::SplitNumber(text, prefix, number);
    }

    // A block of the drawing by name, with the extents of its reference.
    struct BlockExtents {
        std::wstring name;
        cad::Extents3d extents;
        bool found = false;  // the drawing's model space holds exactly one reference
    };
    // The index of the name in the run's list of block extents; a name not
    // yet listed is added with the extents of its one reference in model
    // space, or empty extents when there is none or more than one.
    int FindBlockExtents(const std::wstring& blockName);
    const std::vector<BlockExtents>& GetBlockExtents() const { return m_blockExtents; }
    // How many devices are linked below the device of the identity on the loop.
    static int CountLoopChildren(const std::vector<CDevice>& devices, const std::wstring& identityText,
                                 const std::wstring& loopName);

    // The steps of a run, in the order DrawSystem runs them, on its layout
    // of the drawing's devices (CFasSystemLayout), each printing its report
    // lines; nothing before a run has read the devices. The drawing steps
    // draw into the run's pen.
    // The FACP's children on the loop among the devices, merged, stored
    // under "identity-loop".
    void BuildLoopItems(const std::vector<CDevice>& devices, const std::wstring& facpIdentityText,
                        const std::wstring& loopName);
    // BuildLoopItems for every loop of the FACP; the width of its box.
    double GetFacpBoxWidth(const CDevice& facp);
    bool CheckFacpCapacity();
    void DrawFacpLoops(const CDevice& facp);
    void DrawPowerFeeds(const CDevice& device);
    void InsertPhoneModuleProbe();
    // The telephone tree of the devices; with more than one telephone host
    // the message box says so and the tree is left out (false).
    bool BuildPhoneList(const std::vector<CDevice>& devices);
    void DrawPhoneTree();
    void ErasePhoneModuleProbe();
    void DrawPowerSupplyLines();
    // The item's block centred at the point with its label and quantities,
    // posted at once; the reference's id, null when the device has no block
    // or before a run. The run's own items stay in its pen until it posts
    // (the layout measures and joins them there), so it places them with
    // the layout.
    cad::ObjectId InsertItemBlock(const CFasSysDwgItem& item, const cad::Point3d& centre);
    // A device as an item (its number text under its block).
    cad::ObjectId InsertDeviceBlock(const CDevice& device, const cad::Point3d& centre);

private:
    // The run: the catalogue its devices ask for their quantities, the
    // drawing's devices, their layout and the pen, destroyed in the reverse
    // order.
    std::unique_ptr<CGcslCatalogRun> m_pCatalog;
    std::unique_ptr<CStationModel> m_pModel;
    std::unique_ptr<CFasSystemLayout> m_pLayout;
    // The pen of the last DrawSystem, the caller's.
    CDrawingPen* m_pPen = nullptr;
    std::vector<BlockExtents> m_blockExtents;
    // Whether devices with consecutive numbers are merged: the run's answer.
    bool m_bMerge = false;
};
