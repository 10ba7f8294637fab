/*
 * Renumbers the working drawing's devices series by series. GetSeries groups and sorts them;
 * Execute asks at most one question for all series, renumbers each while collecting the loops in
 * one shared set, then orders those loops and refreshes the dock bar.
 */
#include "plan/device/CDeviceNumberRearrangementCmd.h"

#include "appcommon/CDeviceIndex.h"
#include "host/platform/CommandLineOutput.h"
#include "plan/device/CNumberDeviceUtil.h"
#include "plan/wiring/CLeftDockControlBar.h"

#include <algorithm>

CDeviceNumberRearrangementCmd::CDeviceNumberRearrangementCmd() = default;

CDeviceNumberRearrangementCmd::~CDeviceNumberRearrangementCmd() = default;

std::map<std::wstring, std::vector<CDevice>> CDeviceNumberRearrangementCmd::GetSeries(
    const std::vector<CDevice>& devices)
{
    std::map<std::wstring, std::vector<CDevice>> series;
    for (const CDevice& device : devices)
        if (device.number.IsNumbered() && !device.number.IsCustom())
            series[device.number.GetSeriesKey()].push_back(device);
    // The stable sort keeps devices that compare equal in the order they were passed in.
    for (auto& [key, members] : series)
        std::stable_sort(members.begin(), members.end(),
                         [](const CDevice& a, const CDevice& b) { return a.IsNumberLess(b); });
    return series;
}

void CDeviceNumberRearrangementCmd::Execute()
{
    std::map<std::wstring, std::vector<CDevice>> series = GetSeries(CDeviceIndex::ReadWorkingDrawing().GetDevices());
    // A key exists only after a device was pushed under it, so front() has an element. Series
    // starting at 1 and 4 raise the question; if all start at 1, bFromOne stays false unasked.
    const bool bAsk = std::any_of(series.begin(), series.end(),
                                  [](const auto& entry) { return entry.second.front().number.number != 1; });
    bool bFromOne = false;
    if (bAsk && !CNumberDeviceUtil::AskRenumberFromOne(bFromOne))
        return;
    // A loop may hold devices of several series: it is ordered once, when
    // all of them have their new numbers.
    CNumberDeviceUtil::LoopSet loops;
    for (auto& [key, members] : series)
        CNumberDeviceUtil::RenumberDevices(members, bFromOne, {}, cad::ObjectId(), loops);
    CNumberDeviceUtil::ReorderLoops(loops);
    cad::printToCommandLine(L"\n设备编号重排完成!");
    CLeftDockControlBar::RefreshShownSystemRelation();
}
