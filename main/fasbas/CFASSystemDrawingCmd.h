#pragma once

#include "main/fasbas/CFasSystemLayout.h"

#include "appcommon/CCommand.h"

#include <string>
#include <vector>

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

private:
    // Whether devices with consecutive numbers are merged: the run's answer.
    bool m_bMerge = false;
};
