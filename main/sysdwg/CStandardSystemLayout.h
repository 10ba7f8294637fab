#pragma once

#include "main/sysdwg/CStdSysDwgChild.h"
#include "main/sysdwg/CStdSysDwgRoute.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <set>
#include <string>
#include <vector>

class CDevice;
class CDrawingPen;
class CTopologyMap;

// The standard system drawing laid out into a pen: the parent's name in a
// rectangle, one line per child running to the right and carrying the route
// length, ending in the child's symbol followed by its device names. The
// rows stand a row pitch apart, centred on the parent.
class CStandardSystemLayout {
public:
    struct Setting {
        double dTextHeight = 300.0;
        double dWidthFactor = 0.7;
        cad::ObjectId textStyleId;
        std::wstring strLayer = L"标准版系统图";
    };

    // The child records of the routes whose entity is a device, and the
    // sizes of the largest child entity (any entity counts).
    struct Rows {
        std::vector<CStdSysDwgChild> children;
        double dMaxWidth = 0.0;
        double dMaxHeight = 0.0;
        // Five of the widest child.
        double ColumnOffset() const { return 5.0 * dMaxWidth; }
        // Four of the tallest child.
        double RowPitch() const { return 4.0 * dMaxHeight; }
    };

    // The library devices of the devices the entities hold.
    static std::set<int> GetLibraryDevices(const cad::ObjectIdArray& entityIds);
    // The first device of a sampled library device; null for none.
    static const CDevice* FindSampled(const std::vector<CDevice>& devices, const std::set<int>& sampleIds);
    // The routes the topology finds from the parent's entity to each child
    // entity holding a device of a sampled library device.
    static std::vector<CStdSysDwgRoute> FindRoutes(const CDevice& parent, const cad::ObjectIdArray& childIds,
                                                   const std::set<int>& sampleIds, CTopologyMap& topology);
    static Rows CollectRows(const std::vector<CStdSysDwgRoute>& routes);
    // The parent centred on the point, the children's rows a column offset
    // and a row pitch apart (those of Rows).
    static void DrawLayout(const cad::Point3d& ptInsert, const std::wstring& strParentName,
                           const std::vector<CStdSysDwgChild>& children, double dColumnOffset, double dRowPitch,
                           const Setting& setting, CDrawingPen& pen);
    // "12.5m", "12m", "3.46m": two decimals at most.
    static std::wstring FormatLength(double dLength);
};
