#pragma once

#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <string>

// A device's combined-device drawing copied into the drawing, or why it was
// not: its file, the X scale of the device's plan entity it was copied at,
// the extents of what was copied (markers included) and the centres of its
// markers by name.
class CMenJinCombinedDrawing {
public:
    enum class Outcome {
        inserted,
        // The device has no property "组合设备".
        noProperty,
        // The property names a file the library lacks (its message box was
        // shown).
        missingFile,
        // The file could not be read.
        unreadable,
    };

    Outcome m_outcome = Outcome::noProperty;
    std::wstring m_strPath;
    double m_dScale = 1.0;
    cad::Extents3d m_extents;
    std::map<std::wstring, cad::Point3d> m_markers;
};
