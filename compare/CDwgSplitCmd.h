#pragma once

#include "appcommon/CCommand.h"

class CSheetWindow;

// DWGSPLIT: the user shows one window after another, by two corners or by
// a boundary object, and names a drawing file for each; the model-space
// objects of the window are written to it.
class CDwgSplitCmd : public CCommand {
public:
    CDwgSplitCmd();
    ~CDwgSplitCmd() override;
    void Execute() override;

private:
    // The next window; false when the user ended the command.
    bool AskWindow(CSheetWindow& window) const;
};
