#pragma once

#include "host/base/ObjectId.h"

#include <array>
#include <string>
#include <vector>

class CDevice;
class CDeviceLink;
class CStationModel;

// What every BAS command knows of the devices: a controller (PLC 501 or
// remote module box 502) feeds monitored devices (503), hung below it
// directly or on one of its loops; a monitored device states its
// interfaces in the property "接口" as "communication,DI,DO,AI,AO".
class CBasDeviceUtil {
public:
    static constexpr int kPlcType = 501;
    static constexpr int kRemoteBoxType = 502;
    static constexpr int kMonitoredType = 503;
    static constexpr int kInterfaceKinds = 5;
    // The communication module's name when the project names none.
    static constexpr const wchar_t* kDefaultCommModuleName = L"AB7006";

    // Communication, DI, DO, AI and AO counts.
    using InterfaceCounts = std::array<int, kInterfaceKinds>;

    CBasDeviceUtil() = default;
    virtual ~CBasDeviceUtil();

    static bool IsController(const CDevice& device);
    // The controllers of the list, in its order.
    static std::vector<CDevice> GetControllers(const std::vector<CDevice>& devices);

    // The pieces of the "接口" value split at every "," (blanks at its end
    // trimmed, empty pieces kept); false without the property.
    static bool GetInterfacePieces(const CDevice& device, std::vector<std::wstring>& pieces);
    // Those pieces as leading whole numbers (0 for a piece that is none).
    static bool GetInterfaceValues(const CDevice& device, std::vector<int>& values);
    // The first five values; false without the property or with fewer than
    // five (the missing ones then read 0).
    static bool GetInterfaceCounts(const CDevice& device, InterfaceCounts& counts);
    // The box "错误:设备类型"name"未正确配置接口属性", which ends the
    // command without its work.
    static void RefuseInterfaceError(const CDevice& device);

    // The project's communication module: the Config entry
    // "BAS通信模块名称", or AB7006 when it is missing or empty.
    static std::wstring GetCommModuleName();

    // False, after asking for one, when the working drawing has no drawing
    // scale; the label scale otherwise.
    static bool GetDrawingScale(int& nInfoScale, int& nLabelScale);
    // The height of the first controller's entity; 0, with a message, when
    // it has no extents (a drawing sized by it would collapse).
    static double GetFirstControllerHeight(const std::vector<CDevice>& controllers);
    // The start of the commands on one controller: the drawing scale, then
    // the controller picked ("\n选择BAS模块箱/PLC"). False when either is
    // missing.
    static bool PromptController(int& nInfoScale, int& nLabelScale, cad::ObjectId& controllerId);
    // The start of the commands on every controller: the drawing scale, the
    // model's controllers and the first one's height. False, with a
    // message, when something is missing.
    static bool GetDrawingControllers(int& nInfoScale, const CStationModel& model,
                                      std::vector<CDevice>& controllers, double& dHeight);
    // The interfaces a controller must offer: one communication interface
    // per loop, plus the interfaces of its direct monitored children. False
    // when such a child's "接口" value holds fewer than five values; that
    // child is then named in badDevice.
    static bool GetRequiredInterfaces(const CDevice& controller, const CStationModel& model,
                                      InterfaceCounts& required, CDevice& badDevice);
};
