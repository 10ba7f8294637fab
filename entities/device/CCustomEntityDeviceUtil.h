#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CDevice;

namespace cad {
class DwgFiler;
}

// The binary form of one device record inside the entities that hold
// devices, and the device list they print for LIST. Records are always
// written in the newest layout and read in the layout of the version their
// holder carries.
class CCustomEntityDeviceUtil {
public:
    // The newest record layout.
    static constexpr std::uint16_t kRecordVersion = 3;

    static void DwgOutDevice(cad::DwgFiler* pFiler, const CDevice& device);
    // The record names its present holder, whatever handle it was written
    // with (version 1 records carry none and get none). Identity texts of
    // loops and links that do not parse leave those identities empty; a
    // failed string stays empty and the reading goes on.
    static void DwgInDevice(cad::DwgFiler* pFiler, std::uint16_t version, const std::wstring& strHolderHandle,
                            CDevice& device);
    static void ListDevices(const std::vector<CDevice>& devices);
};
