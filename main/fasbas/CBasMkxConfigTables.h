#pragma once

#include "main/fasbas/CBasMkxConfigRow.h"

#include "host/geometry/Point3d.h"

#include <memory>
#include <vector>

class CBasTableTextOption;
class CDevice;
class CDrawingPen;
class CStationModel;
class OstrelDwgTable;

// The module-box configuration tables of BAS controllers, read from the
// station model (which outlives them): for every controller a table of its
// loops and direct monitored devices with the interfaces each takes.
class CBasMkxConfigTables {
public:
    static inline const wchar_t* const kLayer = L"模块箱配置";

    explicit CBasMkxConfigTables(const CStationModel& model);

    // A row per loop (its devices' numbers, the last one's name, one
    // communication interface), then a row per direct child with a usable
    // "接口" value.
    std::vector<CBasMkxConfigRow> Rows(const CDevice& controller) const;
    // The table of the rows with a spare row and a total row, sized, not
    // yet placed.
    static std::unique_ptr<OstrelDwgTable> NewTable(const std::vector<CBasMkxConfigRow>& rows,
                                                    const CBasTableTextOption& text);
    // The controllers' tables side by side from the insertion point, one and
    // a half table widths apart, each titled with its controller's number
    // half a title height above it, on the layer.
    void Draw(const std::vector<CDevice>& controllers, const CBasTableTextOption& text, double dTitleHeight,
              const cad::Point3d& ptInsert, CDrawingPen& pen) const;

private:
    const CStationModel& m_model;
};
