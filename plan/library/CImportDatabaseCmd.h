#pragma once

#include "appcommon/CCommand.h"

// ImportDatabase: restores a backup archive of ExportDatabase into the
// application folder, then brings the restored project database up to the
// current table layout.
class CImportDatabaseCmd : public CCommand {
public:
    void Execute() override;
};
