/*
 * Inserts selected devices into the number series of a sample device and renumbers the result.
 * Execute collects the devices and the sample, refuses unsuitable samples, and asks for before or
 * after. GetSeries then reads the existing series, InsertIntoSeries builds the new order, and
 * CNumberDeviceUtil::RenumberList receives that order with the positions of the new entries.
 */
#include "plan/device/CInsertDeviceNumberCmd.h"

#include "appcommon/CDeviceIndex.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/platform/TextCase.h"
#include "plan/device/CDevicePlacementUtil.h"
#include "plan/device/CNumberDeviceUtil.h"
#include "plan/wiring/CLeftDockControlBar.h"

#include <algorithm>

CInsertDeviceNumberCmd::CInsertDeviceNumberCmd() = default;

CInsertDeviceNumberCmd::~CInsertDeviceNumberCmd() = default;

// Gathers the drawing's devices whose series key equals the sample's, ignoring case, in number
// order.
std::vector<CDevice> CInsertDeviceNumberCmd::GetSeries(const CDevice& sample, const std::vector<CDevice>& inserted)
{
    const CDeviceIndex insertedIndex(inserted);
    const std::wstring key = sample.number.GetSeriesKey();
    std::vector<CDevice> series;
    const CDeviceIndex devices = CDeviceIndex::ReadWorkingDrawing();
    for (const CDevice& device : devices.GetDevices()) {
        // Devices about to be inserted are left out by identity; otherwise one already in this
        // series would appear twice in the new order.
        const bool bInserted = insertedIndex.Find(device.identity) != nullptr;
        if (!bInserted && cad::equalsNoCase(device.number.GetSeriesKey(), key))
            series.push_back(device);
    }
    // The stable sort keeps devices with equal numbers in the order they were read.
    std::stable_sort(series.begin(), series.end(),
                     [](const CDevice& a, const CDevice& b) { return a.IsNumberLess(b); });
    return series;
}

std::vector<CDevice> CInsertDeviceNumberCmd::InsertIntoSeries(const std::vector<CDevice>& series,
                                                              const CDevice& sample, std::vector<CDevice> inserted,
                                                              bool bAfter, std::set<int>& insertedPositions)
{
    // Stops at the first device with the sample's number. If none has it, the new devices go to
    // the end whether before or after was chosen.
    auto stop = std::find_if(series.begin(), series.end(),
                             [&](const CDevice& device) { return device.number.number == sample.number.number; });
    if (bAfter && stop != series.end())
        ++stop;
    std::vector<CDevice> order(series.begin(), stop);
    insertedPositions.clear();
    for (CDevice& device : inserted) {
        // Each new device takes the sample's number, which puts it in the same series until the
        // renumbering. For series 1, 2, 3 with sample 2 and two devices, "after" gives 1, 2, new,
        // new, 3 and positions {2, 3}; "before" gives positions {1, 2}.
        device.number = sample.number;
        insertedPositions.insert(static_cast<int>(order.size()));
        order.push_back(device);
    }
    order.insert(order.end(), stop, series.end());
    return order;
}

void CInsertDeviceNumberCmd::Execute()
{
    int nInfoScale = 1, nLabelScale = 1;
    if (!CDevicePlacementUtil::GetDrawingScale(nInfoScale, nLabelScale))
        return;
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择需要编号的设备:", ids, OstrelRDDevice::desc()))
        return;
    std::vector<CDevice> inserted;
    for (const cad::ObjectId& id : ids)
        if (CDevice device; OstrelDeviceCollection::GetFirstDevice(id, device))
            inserted.push_back(device);

    cad::Entity* pSample = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择样本设备自定义实体:", pSample, OstrelRDDevice::desc()))
        return;
    // The id is read while the entity is open, because the later steps work with the id after
    // close.
    const cad::ObjectId sampleId = pSample->objectId();
    pSample->close();
    if (std::find(ids.begin(), ids.end(), sampleId) != ids.end()) {
        CRefusalUtil::Print(L"\n样本设备不能是需要编号的设备!",
                            L"no device was numbered: the sample is one of the devices to number");
        return;
    }
    CDevice sample;
    OstrelDeviceCollection::GetFirstDevice(sampleId, sample);
    if (!sample.number.IsNumbered()) {
        CRefusalUtil::Print(L"\n选择的样本设备没有编号!", L"no device was numbered: the sample has no number");
        return;
    }
    if (sample.number.IsCustom()) {
        CRefusalUtil::Print(L"\n选择的样本设备是手工编号,不能完成需要的操作!",
                            L"no device was numbered: the sample's number was typed by hand");
        return;
    }
    int nWhere = 0;
    if (!CGetInputUtil::GetKeyword(L"\n插入到选择的设备的前面还是后面[前面(Q)/后面(H)]", L"Q H", L"Q", 0, nWhere))
        return;

    std::set<int> insertedPositions;
    // The second keyword, H, means after, hence nWhere == 1.
    std::vector<CDevice> order =
        InsertIntoSeries(GetSeries(sample, inserted), sample, inserted, nWhere == 1, insertedPositions);
    bool bFromOne = true;
    // The question appears only when the list does not start at 1; a list starting at 1 keeps
    // bFromOne true. A cancel here returns before anything is renumbered.
    if (order.front().number.number != 1 && !CNumberDeviceUtil::AskRenumberFromOne(bFromOne))
        return;
    CNumberDeviceUtil::RenumberList(order, bFromOne, insertedPositions, sampleId);
    CLeftDockControlBar::RefreshShownSystemRelation();
}
