/*
 * Answers the questions the BAS commands share: which devices are controllers, what interfaces a
 * device states, and whether a command has what it needs to start. The interface text passes
 * through three layers, pieces, then numbers, then five fixed counts, each built on the one
 * before, so a missing property is reported the same way by all three. The starting checks run
 * from the drawing scale to the controllers and their height, and stop at the first that fails.
 * Nothing is kept between calls; results go back through reference parameters.
 */
#include "main/fasbas/CBasDeviceUtil.h"

#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/projectdb/CConfigDBUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"

CBasDeviceUtil::~CBasDeviceUtil() = default;

bool CBasDeviceUtil::IsController(const CDevice& device)
{
    return device.DeviceTypeID == kPlcType || device.DeviceTypeID == kRemoteBoxType;
}

std::vector<CDevice> CBasDeviceUtil::GetControllers(const std::vector<CDevice>& devices)
{
    std::vector<CDevice> controllers;
    for (const CDevice& device : devices)
        if (IsController(device))
            controllers.push_back(device);
    return controllers;
}

// Clearing first means a device without the property leaves an empty list, not the caller's old
// one. Since empty pieces are kept, "1,8,,2,0" still gives five pieces and the later ones stay in
// their places.
bool CBasDeviceUtil::GetInterfacePieces(const CDevice& device, std::vector<std::wstring>& pieces)
{
    pieces.clear();
    CDeviceProperty property;
    if (!device.GetProperty(L"接口", property))
        return false;
    CStringUtil::Split(CStringUtil::TrimRight(property.PropertyValue), L",", pieces, true);
    return true;
}

bool CBasDeviceUtil::GetInterfaceValues(const CDevice& device, std::vector<int>& values)
{
    values.clear();
    std::vector<std::wstring> pieces;
    if (!GetInterfacePieces(device, pieces))
        return false;
    for (const std::wstring& piece : pieces)
        values.push_back(CConvertUtil::ToLong(piece));
    return true;
}

// Values past the fifth are ignored and still give true. A short value such as "1,8" fills the
// counts as 1,8,0,0,0 and returns false, so a caller that ignores the result sees zeros, not
// leftovers.
bool CBasDeviceUtil::GetInterfaceCounts(const CDevice& device, InterfaceCounts& counts)
{
    counts.fill(0);
    std::vector<int> values;
    if (!GetInterfaceValues(device, values))
        return false;
    for (size_t i = 0; i < values.size() && i < counts.size(); ++i)
        counts[i] = values[i];
    return values.size() >= counts.size();
}

void CBasDeviceUtil::RefuseInterfaceError(const CDevice& device)
{
    CRefusalUtil::ShowBox(cad::format(L"错误:设备类型\"%s\"未正确配置接口属性", device.Name.c_str()),
                          L"nothing was done: the device type " + device.Name + L" has no sound interface settings");
}

std::wstring CBasDeviceUtil::GetCommModuleName()
{
    std::wstring name;
    if (!CConfigDBUtil::GetBasCommModuleName(name) || name.empty())
        return kDefaultCommModuleName;
    return name;
}

// Sums over the direct children, starting from the loop count. With two loops and children stating
// "1,8,4,0,0" and "0,2,0,1,0" the result is 3,10,4,1,0. On false the sums are partial and must not
// be used; badDevice is written in that case alone.
bool CBasDeviceUtil::GetRequiredInterfaces(const CDevice& controller, const CStationModel& model,
                                           InterfaceCounts& required, CDevice& badDevice)
{
    required.fill(0);
    required[0] = static_cast<int>(controller.subDevices.size());
    // The empty loop name selects the links that hang directly below the controller; devices on
    // loops are already covered by the one communication interface per loop.
    for (const CDeviceLink& link : model.GetHeldLinks().ChildLinks(controller.identity, L"")) {
        const CDevice* pChild = model.FindDevice(link.childDeviceIdentity);
        if (!pChild || pChild->DeviceTypeID != kMonitoredType)
            continue;
        std::vector<int> values;
        // A child without the property needs no interfaces and is passed over, while one with a
        // short value ends the count, because its missing kinds cannot be known.
        if (!GetInterfaceValues(*pChild, values))
            continue;
        if (values.size() < required.size()) {
            badDevice = *pChild;
            return false;
        }
        for (size_t k = 0; k < required.size(); ++k)
            required[k] += values[k];
    }
    return true;
}

bool CBasDeviceUtil::GetDrawingScale(int& nInfoScale, int& nLabelScale)
{
    if (CDwgScaleUtil::GetScale(nInfoScale, nLabelScale, cad::workingDatabase()))
        return true;
    CDwgScaleUtil::RefuseWithoutScale(L"\n绘图比例未设置,请设置绘图比例后重试.");
    return false;
}

// The scale is checked before the pick, so the user is not asked to select anything in a drawing
// where the command cannot go on.
bool CBasDeviceUtil::PromptController(int& nInfoScale, int& nLabelScale, cad::ObjectId& controllerId)
{
    if (!GetDrawingScale(nInfoScale, nLabelScale))
        return false;
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择BAS模块箱/PLC", pEnt, OstrelRDDevice::desc(), false))
        return false;
    // The selected entity comes back open: its id is taken while the pointer is valid, then it is
    // closed so that later code can open it again by that id.
    controllerId = pEnt->objectId();
    pEnt->close();
    return true;
}

bool CBasDeviceUtil::GetDrawingControllers(int& nInfoScale, const CStationModel& model,
                                           std::vector<CDevice>& controllers, double& dHeight)
{
    // The label scale is read because the check delivers both; the callers of this method get the
    // drawing scale alone.
    int nLabelScale = 1;
    if (!GetDrawingScale(nInfoScale, nLabelScale))
        return false;
    controllers = GetControllers(model.GetDevices());
    if (controllers.empty()) {
        CRefusalUtil::ShowBox(L"没有发现PLC或远程模块箱设备,请确认!",
                              L"nothing was drawn: the plan holds no PLC or remote module box");
        return false;
    }
    dHeight = GetFirstControllerHeight(controllers);
    return dHeight > 0.0;
}

double CBasDeviceUtil::GetFirstControllerHeight(const std::vector<CDevice>& controllers)
{
    // An empty list is answered here with 0, so the height lookup is never given a list without a
    // first device. Both cases print the same message.
    const double dHeight = controllers.empty() ? 0.0 : CSystemDrawingUtil::GetFirstDeviceHeight(controllers);
    if (dHeight <= 0.0)
        cad::printToCommandLine(L"\n无法获取第一个模块箱/PLC的图块高度.");
    return dHeight;
}
