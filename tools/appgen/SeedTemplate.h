#pragma once

#include <string>

// One DrawingTemplate row of the seed catalog: its file in
// Block/DrawingTemplate (".dwg", written as ".dxf") and the kind it serves.
struct SeedTemplate {
    int id = 0;
    std::wstring fileName;
    std::wstring name;
};
