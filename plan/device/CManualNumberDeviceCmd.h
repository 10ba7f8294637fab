#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"
#include "host/base/ObjectId.h"

#include <vector>

// ManualNumberDevice: gives one device a fixed number text, typed in or
// taken from a text of the drawing. The number is custom (all prefix,
// number -1): it belongs to no series and renumbering leaves it alone.
class CManualNumberDeviceCmd : public CCommand {
public:
    CManualNumberDeviceCmd();
    ~CManualNumberDeviceCmd() override;
    void Execute() override;

    // Writes the first device into the block reference's XData and puts a
    // new number text 0.2 text heights right of and below its lower right
    // corner, in place of the one it had.
    static void AddBlockNumberText(const cad::ObjectId& blkRefId, const std::vector<CDevice>& devices,
                                   const cad::ObjectId& textStyleId, double dHeight, double dWidthFactor);

private:
    // The devices of the picked block reference or device entity; false on
    // cancel.
    static bool PickDevice(bool blockMode, cad::ObjectId& id, std::vector<CDevice>& devices);
    // The position of the device to number; false when none is chosen.
    static bool ChooseDevice(const std::vector<CDevice>& devices, int& nIndex);
    // The typed or picked number text; false on cancel.
    static bool InputNumber(std::wstring& number);
    static void NumberDeviceEntity(const cad::ObjectId& id, const std::vector<CDevice>& devices,
                                   const cad::ObjectId& textStyleId, double dHeight, double dWidthFactor);
};
