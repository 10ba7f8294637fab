#pragma once

#include <string>
#include <vector>

// What an access-control layout met while drawing, for the command to print
// on the command line in drawing order.
class CMenJinNote {
public:
    enum class Kind {
        // The device (its name and number) has no combined-device property.
        noCombinedDevice,
        // The combined-device drawing (its file) could not be drawn.
        combinedDeviceMissing,
        // A door's link gives fewer than two cable models.
        singleCableSpec,
    };

    Kind m_kind = Kind::noCombinedDevice;
    std::wstring m_strSubject;

    // The command-line text of each note, in order.
    static void Print(const std::vector<CMenJinNote>& notes);
};
