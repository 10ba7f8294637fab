#pragma once

#include "appcommon/CCommand.h"

#include <string>

// ImportDatabase: restores a backup archive of ExportDatabase into the
// application folder, then brings the restored project database up to the
// current table layout.
class CImportDatabaseCmd : public CCommand {
public:
    void Execute() override;

    enum class Upgrade { current, upgraded, failed };
    // Adds the pricing-norm categories to a database made before they
    // existed (all norms go into the first category), in one transaction; a
    // database that has the table is left alone.
    static Upgrade UpgradeSchema(const std::wstring& databasePath);
};
