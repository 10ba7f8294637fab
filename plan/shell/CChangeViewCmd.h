#pragma once

#include "appcommon/CCommand.h"

// ChangeView: shows the view switch, made once and kept in its module slot;
// the command ends at once, the dialog stays.
class CChangeViewCmd : public CCommand {
public:
    void Execute() override;
};
