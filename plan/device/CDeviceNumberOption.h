#pragma once

#include <string>

// The running counter of one device name while devices are numbered by
// picking: the next device of that name gets prefix, currentNumber, suffix.
class CDeviceNumberOption {
public:
    CDeviceNumberOption() = default;
    CDeviceNumberOption(const std::wstring& name, const std::wstring& numberPrefix, const std::wstring& numberSuffix,
                        int nextNumber)
        : deviceName(name), prefix(numberPrefix), suffix(numberSuffix), currentNumber(nextNumber)
    {
    }

    bool operator==(const CDeviceNumberOption&) const = default;

    std::wstring deviceName;
    std::wstring prefix;
    std::wstring suffix;
    int currentNumber = 0;
};
