#pragma once

#include "main/fasbas/CBasMkxConfigRow.h"

#include "appcommon/CCommand.h"

#include <memory>
#include <string>
#include <vector>

class CDevice;
class CBasTableTextOption;
class CStationModel;
class OstrelDwgTable;

// BASMkxConfigTable: for every BAS controller a table of its loops and
// direct monitored devices with the interfaces each takes, the tables side
// by side on layer "模块箱配置", each titled with its controller's number.
class CBASMkxConfigTableCmd : public CCommand {
public:
    CBASMkxConfigTableCmd();
    ~CBASMkxConfigTableCmd() override;
    void Execute() override;

    // A row per loop (its devices' numbers, the last one's name, one
    // communication interface), then a row per direct child with a usable
    // "接口" value.
    static std::vector<CBasMkxConfigRow> BuildRows(const CDevice& controller, const CStationModel& model);
    // The table of the rows with a spare row and a total row, sized, not
    // yet placed.
    static std::unique_ptr<OstrelDwgTable> NewTable(const std::vector<CBasMkxConfigRow>& rows,
                                                    const CBasTableTextOption& text);
};
