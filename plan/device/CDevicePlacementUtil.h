#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>

// What the commands that place library devices share: the drawing-scale
// guard, the picker, the device's block and its category's layer.
class CDevicePlacementUtil {
public:
    // The drawing's scales; without a scale record the message, the command
    // "SetDwgScale" sent, and false.
    static bool GetDrawingScale(int& nInfoScale, int& nLabelScale);
    // Runs the device picker (the module's resources must be current);
    // false unless it ended with OK.
    static bool PickDevice(std::wstring& strBlockFile, CDevice& device, double& dScale);
    // Name + "_" + DeviceID: the block definition of the device.
    static std::wstring GetBlockName(const CDevice& device);
    // The definition of the device's block: the drawing's own when it has
    // one of that name, else read from the file (replacing or not); null
    // when neither gives one.
    static cad::ObjectId GetDeviceBlock(const CDevice& device, const std::wstring& strBlockFile, bool bOverwrite);
    // The layer of the device's category, added with colour 7 when the
    // drawing lacks it; empty when the category names none (the devices
    // then stay on the current layer).
    static std::wstring PrepareCategoryLayer(const CDevice& device);
    // A new device entity holding the record at position 1 on the layer,
    // with the default text height for the label scale, posted to model
    // space; the id, null when it could not be posted.
    static cad::ObjectId PostDevice(CDevice device, const cad::ObjectId& blockId, const cad::Point3d& ptPosition,
                                    double dScale, double dRotation, const std::wstring& strLayer, int nLabelScale);
};
