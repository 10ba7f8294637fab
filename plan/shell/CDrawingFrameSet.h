#pragma once

#include <string>
#include <vector>

// A drawing set: project name, volume name, sheet number prefix and the
// names of the sheets.
struct CDrawingFrameSet {
    std::wstring ProjectName;
    std::wstring VolumeName;
    std::wstring NumberPrefix;
    std::vector<std::wstring> Names;
};
