#pragma once

#include <string>

// A device number: prefix, running number padded to a digit count, suffix
// (DS007a). A number of 0 means not numbered; -1 a custom number whose whole
// text is the prefix.
class CDeviceNumber {
public:
    // Numbers are padded to at most this many digits: a damaged record's
    // digit count would otherwise ask for gigabytes of zeros.
    static constexpr int kMaxDigitCount = 32;

    CDeviceNumber() = default;
    CDeviceNumber(const std::wstring& prefixText, int runningNumber, int digits, const std::wstring& suffixText);

    // Empty when not numbered.
    std::wstring ToString() const;
    bool IsNumbered() const { return number == -1 || number > 0; }
    bool IsCustom() const { return number == -1; }
    void SetCustom() { number = -1; }
    // Numbered devices with equal keys ("DS-A") form one numbering series;
    // empty for custom and unnumbered ones.
    std::wstring GetSeriesKey() const;

    std::wstring prefix;
    int number = 0;
    int digitCount = 0;
    std::wstring suffix;
};
