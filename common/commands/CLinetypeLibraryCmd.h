#pragma once

#include "appcommon/CCommand.h"

// LinetypeLibrary: dialog 203, exchanging linetypes between the drawing and
// the linetype library file.
class CLinetypeLibraryCmd : public CCommand {
public:
    void Execute() override;
};
