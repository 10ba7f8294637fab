#pragma once

#include "main/fasbas/CFasSystemLayout.h"

#include "appcommon/CCommand.h"

#include "host/geometry/Extents3d.h"

#include <memory>
#include <string>
#include <vector>

class CDatabasePen;
class CGcslCatalogRun;
class CStationModel;

// FASSystemDrawing: the fire-alarm system drawing of the working drawing in
// one run (CFasSystemLayout). Asks whether devices with consecutive numbers
// are merged and for the insertion point, reads the devices once, and
// draws nothing when a loop or a controller is beyond its capacity.
class CFASSystemDrawingCmd : public CCommand {
public:
    CFASSystemDrawingCmd();
    ~CFASSystemDrawingCmd() override;

    void Execute() override;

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

    // The steps of a run on its layout of the drawing's devices
    // (CFasSystemLayout), each printing its report lines; nothing before
    // Execute has read the devices. The drawing steps draw into the run's
    // pen, which the run posts when it ends.
    void BuildLoopItems(const CDevice& facp, const std::wstring& loopName);
    double GetFacpBoxWidth(const CDevice& facp);
    bool CheckFacpCapacity();
    void DrawFacpLoops(const CDevice& facp);
    void DrawPowerFeeds(const CDevice& device);
    void InsertPhoneModuleProbe();
    bool BuildPhoneList();
    void DrawPhoneTree();
    void ErasePhoneModuleProbe();
    void DrawPowerSupplyLines();
    // The item's block centred at the point, in the run's pen: the
    // reference, null when the device has no block or before a run.
    const cad::BlockReference* InsertItemBlock(const CFasSysDwgItem& item, const cad::Point3d& centre);
    // A device as an item (its number text under its block).
    const cad::BlockReference* InsertDeviceBlock(const CDevice& device, const cad::Point3d& centre);

private:
    // The run: the catalogue its devices ask for their quantities, the
    // drawing's devices, their layout and the pen, destroyed in the reverse
    // order.
    std::unique_ptr<CGcslCatalogRun> m_pCatalog;
    std::unique_ptr<CStationModel> m_pModel;
    std::unique_ptr<CFasSystemLayout> m_pLayout;
    std::unique_ptr<CDatabasePen> m_pPen;
    std::vector<BlockExtents> m_blockExtents;
    // Whether devices with consecutive numbers are merged: the run's answer.
    bool m_bMerge = false;
};
