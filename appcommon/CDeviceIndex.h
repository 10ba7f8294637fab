#pragma once

#include "appcommon/projectdb/CDevice.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// The devices of a drawing read once, in model-space order, and found by
// their identity with CDeviceIdentity's equality (handles ignoring case);
// of two devices of one identity the first counts. A command builds it once
// and hands it to what it calls, dialogs included.
class CDeviceIndex {
public:
    // Every device of model space of the working drawing.
    static CDeviceIndex ReadWorkingDrawing();
    explicit CDeviceIndex(std::vector<CDevice> devices);

    const std::vector<CDevice>& GetDevices() const { return m_devices; }
    // Null when no device has that identity.
    const CDevice* Find(const CDeviceIdentity& identity) const;

private:
    std::vector<CDevice> m_devices;
    // By the identity with its handle case-folded: one fold per device and
    // per question, where an ordered map of identities folds per comparison.
    std::unordered_map<std::wstring, std::size_t> m_index;
};
