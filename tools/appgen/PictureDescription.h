#pragma once

#include "tools/appgen/FigureItem.h"

#include <string>
#include <vector>

// A picture of the application folder (icon, bitmap) as a content source
// describes it: the file it is written to (".bmp" or ".ico", relative to
// the folder), its size in pixels, the part of the drawing it shows (one
// drawing unit per pixel unless the window says otherwise) and the items
// drawn, colour index 7 showing black on the white ground.
struct PictureDescription {
    std::wstring file;
    int width = 16;
    int height = 16;
    double window[4] = {0.0, 0.0, 16.0, 16.0};
    std::vector<FigureItem> items;
};
