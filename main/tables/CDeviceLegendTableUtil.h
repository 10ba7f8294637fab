#pragma once

#include <vector>

class CDeviceLegendItem;

namespace cad {
class Polyline;
}

// The rows of a device legend table: the kinds of device standing in a
// region, one per block definition.
class CDeviceLegendTableUtil {
public:
    CDeviceLegendTableUtil() = default;
    virtual ~CDeviceLegendTableUtil();

    static constexpr const wchar_t* kLegendTableName = L"设备图例表";

    // Replaces the items by one per block definition of the device
    // entities whose insertion point lies in the region or on its outline,
    // named and remarked by the first device of the first such entity in
    // drawing order; sorted by name, case ignored.
    static void GetLegendItems(const cad::Polyline* pRegion, std::vector<CDeviceLegendItem>& items);
};
