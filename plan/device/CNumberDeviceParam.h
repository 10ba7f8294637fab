#pragma once

#include "plan/device/CNumberSelectMode.h"
#include "plan/device/CNumberSortMode.h"

#include "appcommon/projectdb/CDeviceIdentity.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"
#include "plan/device/CDeviceNumberOption.h"

#include <string>
#include <vector>

class CIniKeyTable;

// What one numbering run works with: the number format, how devices are
// chosen, filtered and ordered, how the number text looks, the loop the
// devices join and, for numbering by picking, a counter per device name.
// Kept between commands (and host runs) in [NumberDeviceParam] of the
// settings file, never in the drawing.
class CNumberDeviceParam {
public:
    static constexpr const wchar_t* kSection = L"NumberDeviceParam";
    // The loop choice that joins no loop.
    static constexpr const wchar_t* kNoLoop = L"不添加到回路";

    CNumberDeviceParam() = default;
    virtual ~CNumberDeviceParam();

    // Writes every key; a failed write is reported.
    void Save() const;
    // Reads every key there is; false when one is missing.
    bool Load();
    void Print() const;
    // The first option of the name (ignoring case); -1 for none.
    int FindOption(const std::wstring& name) const;

    // The counters as "name,prefix,suffix,number," per option. A comma or
    // a backslash inside a name, prefix or suffix is written with a
    // backslash before it, so every later counter stays in its place;
    // texts without them are written as they are.
    static std::wstring FormatOptions(const std::vector<CDeviceNumberOption>& options);
    // Groups of four pieces between unescaped commas; an incomplete last
    // group is dropped. A backslash before any other character is kept.
    static std::vector<CDeviceNumberOption> ParseOptions(const std::wstring& text);
    // "x,y,z," with two decimals; (0,0,0) for a text of fewer than 3 pieces.
    static std::wstring FormatPoint(const cad::Point3d& point);
    static cad::Point3d ParsePoint(const std::wstring& text);

    std::wstring prefix;
    CDeviceIdentity parentDeviceIdentity;
    // "不添加到回路", or the parent's number text, a comma and the loop name.
    std::wstring loopName;
    std::vector<CDeviceNumberOption> options;
    CNumberSelectMode selectDeviceMode = CNumberSelectMode::allDevices;
    // The number suffix.
    std::wstring jointString;
    int digitLength = 3;
    int startNumber = 1;
    CNumberSortMode sortMode = CNumberSortMode::byCoordinates;
    bool bHorPrior = true;
    bool bRevHor = false;
    bool bRevVer = false;
    std::wstring layer = L"0";
    std::wstring textStyle = L"Standard";
    double height = 3.5;
    double widthFactor = 0.7;
    // Distances of the number text from the device's extents; the signs
    // choose the side.
    double xOffset = 0.0;
    double yOffset = 0.0;
    std::wstring filterString;
    cad::Point3d lastPoint;
    bool recordLastPoint = false;
    cad::ObjectId textStyleId;

private:
    CIniKeyTable Keys();
};
