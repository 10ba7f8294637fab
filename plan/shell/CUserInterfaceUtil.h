#pragma once

#include "host/ui/ColorRef.h"

#include <vector>

namespace cad {
class Grid;
}
class CDevice;
class CDeviceProperty;

// The device property grid of the device dialogs, the side panel and the
// Windows form of a colour index.
class CUserInterfaceUtil {
public:
    CUserInterfaceUtil() = default;
    virtual ~CUserInterfaceUtil();

    // Columns 序号, 名称, 类型 (a drop-down list of the type names) and 属性值.
    static void InitDevicePropertyGrid(cad::Grid& grid);
    // One row per property; the first cell's item data is its id.
    static void FillDevicePropertyGrid(cad::Grid& grid, const CDevice& device);
    // Appends the row of a new property ("新属性", 整数, "属性值").
    static void AddDevicePropertyRow(cad::Grid& grid);
    // Deletes the selection's first data row after "删除指定的行?"; false
    // without one or when the answer is no.
    static bool DeleteDevicePropertyRow(cad::Grid& grid);
    // The rows as properties of the device; false, after its message box,
    // at the first row or required property that fails. The list then holds
    // the rows read before.
    static bool GetDevicePropertiesFromGrid(cad::Grid& grid, int nDeviceId, int nDeviceTypeCode,
                                            std::vector<CDeviceProperty>& properties);

    // Creates the side panel "系统关系" once, docked at the left, and shows
    // it; when AppConfig.ini turns it off, only says so on the command line.
    // Defined with the panel (plan/wiring).
    static void ShowLeftDockControlBar();

    // Red in the low byte.
    static cad::ColorRef ColorIndexToColorRef(int nColorIndex);
};
