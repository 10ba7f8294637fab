#pragma once

#include "plan/device/CNumberSelectMode.h"
#include "plan/device/CNumberSortMode.h"

#include "appcommon/projectdb/CDevice.h"
#include "host/base/ObjectId.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CNumberDeviceParam;

// Numbers devices on the plan: chooses them (window, closed polyline or
// one pick at a time), keeps those of the sample's sub-system or type when
// asked, orders them by coordinates or along a route curve, gives each the
// next number of the series with its number text beside it, and links it
// into a loop of a controller. Also renumbers a list consecutively.
//
// Devices are device entities (OstrelRDDevice), or, in block mode, block
// references carrying their record as XData with a separate number text.
// Everything it changes lives in the drawing and in the param, which a run
// saves to the settings file.
class CNumberDeviceUtil {
public:
    CNumberDeviceUtil() = default;
    virtual ~CNumberDeviceUtil();

    // Picks a block reference (block mode) or a device entity; false on
    // cancel or for a block reference without device data.
    static bool SelectSampleDevice(CDevice& device);
    // The decimal SubSystemID or DeviceTypeID the mode filters by, else
    // empty.
    static std::wstring GetFilterText(CNumberSelectMode mode, const CDevice& device);
    static void PrintSelectMode(CNumberSelectMode mode);
    static std::wstring GetSelectModeName(CNumberSelectMode mode);
    static std::wstring GetSortModeName(CNumberSortMode mode);

    // By picking in that sort mode, else by selection.
    static void Number(CNumberDeviceParam& param, bool blockMode);
    // A run over chosen devices, sorted by coordinates or along a curve
    // (any other mode keeps the selection order).
    static void NumberBySelection(CNumberDeviceParam& param, bool blockMode);
    // Picks devices one by one until cancelled, each name on its own counter.
    static void NumberByPicking(CNumberDeviceParam& param, bool blockMode);
    // Gives the device (a device entity, or a block reference with device
    // data) the number, shows its number text and joins the loop the loop
    // text names; false when the device's record cannot be read or stored.
    static bool NumberOneDevice(const cad::ObjectId& id, const std::wstring& prefix, int nDigitCount,
                                const std::wstring& suffix, int nNumber, double dXOffset, double dYOffset,
                                double dHeight, const std::wstring& layer, double dWidthFactor,
                                const cad::ObjectId& textStyleId, const std::wstring& loopText,
                                const CDeviceIdentity& parent);
    // The loops renumbered devices are linked into: (parent identity, loop
    // name) folded -> a link naming them.
    using LoopSet = std::map<std::pair<std::wstring, std::wstring>, CDeviceLink>;

    // Consecutive numbers in list order, from 1 or from the first device's
    // number, each stored into its entity. The devices at the inserted
    // positions take the sample entity's text style and size (when the
    // sample is a device entity) and get their number text at the default
    // place. Then every loop a renumbered device is linked into is ordered
    // by number again.
    static void RenumberList(std::vector<CDevice>& devices, bool bFromOne, const std::set<int>& insertedPositions,
                             const cad::ObjectId& sampleId);
    // The renumbering alone, adding the loops of the devices stored to the set.
    static void RenumberDevices(std::vector<CDevice>& devices, bool bFromOne, const std::set<int>& insertedPositions,
                                const cad::ObjectId& sampleId, LoopSet& loops);
    // Sequences by number on each loop, each loop once.
    static void ReorderLoops(const LoopSet& loops);
    // Asks whether a series that does not start at 1 is renumbered from 1
    // (default no); false when cancelled.
    static bool AskRenumberFromOne(bool& bFromOne);

    // Keeps the devices whose filter text for the mode equals the filter
    // (ignoring case); says how many were dropped.
    static void FilterDevices(cad::ObjectIdArray& ids, CNumberSelectMode mode, const std::wstring& filterString);
    static void SortByCoordinate(cad::ObjectIdArray& ids, bool bHorPrior, bool bRevHor, bool bRevVer);
    // False when no valid route curve was given.
    static bool SortAlongCurve(cad::ObjectIdArray& ids);
    // Picks a curve or lets the user draw a polyline on the route layer;
    // null when none results.
    static cad::ObjectId GetRouteCurve();

    // The loop the loop text names ("number text,loop name"); false for
    // "不添加到回路" and for any other count of pieces.
    static bool ParseLoopText(const std::wstring& loopText, std::wstring& loopName);
    // Whether the parent is a device of the working drawing with a loop of
    // that name; when not, says so, naming the parent.
    static bool CheckLoopParent(const CDeviceIdentity& parent, const std::wstring& loopName);

    // Ties the new text to the block device as its number text, erasing
    // the text it named before (when that is still there).
    static void ReplaceNumberText(const cad::ObjectId& blockRefId, const cad::ObjectId& textId);
    // The record of a device entity (its first device) or of a block
    // reference's XData; false when there is none.
    static bool ReadDevice(const cad::ObjectId& id, CDevice& device);

private:
    // The loop text a run uses: the param's when its loop can be joined,
    // else "不添加到回路" (said once for the run).
    static std::wstring GetRunLoopText(const CNumberDeviceParam& param);
    static void ReportAndSave(const CNumberDeviceParam& param);
    static bool ChooseDevices(cad::ObjectIdArray& ids, bool blockMode);
    static bool ChooseDevicesInPolyline(cad::ObjectIdArray& ids, bool blockMode);
    static bool IsDeviceOfKind(const cad::ObjectId& id, bool blockMode);
};
