#pragma once

#include "appcommon/CBasModuleType.h"
#include "appcommon/CPxjhbRow.h"
#include "host/base/ObjectId.h"

#include <map>
#include <string>
#include <vector>

class CDevice;
class CDrawingPen;
class CHeldDeviceLinks;
class CStationModel;
class OstrelDwgTable;

namespace cad {
class Point3d;
class Text;
}

// What the two wiring plan tables of a BAS controller share: the link
// rows with their loop runs, the device each child is wired to, the
// controller's modules, the header, total and configuration rows and the
// title.
class CBasWiringPlanUtil {
public:
    static constexpr int kColumns = 14;
    static constexpr const wchar_t* kLayer = L"BAS模块箱配线计划表";

    CBasWiringPlanUtil() = default;
    virtual ~CBasWiringPlanUtil();

    // Every link of the other devices to the controller, by loop name
    // (ignoring case, direct links first) then order number; the first link
    // of a run of links on one loop carries the run's length, the others
    // count down to 1, a direct link 1.
    static std::vector<CPxjhbRow> GetLinkRows(const CDevice& controller, const std::vector<CDevice>& devices);
    // The number of the device the child is wired from: the one before it
    // on its loop (the controller for the first), the controller for a
    // direct link.
    static std::wstring GetConnectedToNumber(const CPxjhbRow& row, const CDevice& controller,
                                             const CHeldDeviceLinks& held);
    // The wiring plan's module types with the controller's stored numbers
    // (exact names), the communication module under the project's name.
    // False when the controller has no configuration.
    static bool GetModuleNumbers(cad::ObjectId controllerId, std::vector<CBasModuleType>& types);

    // The checks both table commands make before they draw, each false with
    // its message on the command line: a controller without links, one
    // without a module configuration, a table point not given (the table
    // layer is made once there is one).
    static bool CheckHasLinks(const CDevice& controller, const CStationModel& model);
    static bool ReadModuleTypes(cad::ObjectId controllerId, std::vector<CBasModuleType>& types);
    static bool PickTablePoint(cad::Point3d& ptInsert);
    // "通信接口(name):n; DI:c; ..." with channel totals, or with bModules
    // "通信接口(name):n; DI16:m; ..." with module numbers.
    static std::wstring GetConfigText(const std::vector<CBasModuleType>& types, bool bModules);
    // The lines joined by line breaks.
    static std::wstring JoinLines(const std::vector<std::wstring>& lines);
    // Two decimals, trailing zeros and a trailing point removed.
    static std::wstring FormatLength(double dValue);

    static void WriteHeaders(OstrelDwgTable& table, const std::vector<std::wstring>& headers);
    // The last two rows: the totals, then the configuration text merged
    // across columns 1 to 13.
    static void WriteTotalAndConfigRows(OstrelDwgTable& table, const std::vector<int>& totals,
                                        const std::wstring& configText);
    // Merges columns 3 to 7 of the group start downwards over its rows.
    static void MergeInterfaceCells(OstrelDwgTable& table, int nRow, int nRows);
    // A table's title text: on the base line from the point, the alignment
    // point set there too, in no text style.
    static cad::Text* NewTitleText(const cad::Point3d& ptPosition, const std::wstring& strText, double dHeight);
    // "name(number)配线计划表" above the table's insertion point, on the
    // layer.
    static void AddTitle(CDrawingPen& pen, const cad::Point3d& ptInsert, const CDevice& controller, double dHeight);
};
