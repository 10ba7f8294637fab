#pragma once

#include "tools/appgen/FigureItem.h"

#include <string>
#include <utility>
#include <vector>

// A drawing of the application folder as a content source describes it:
// the files it is written to (relative to the folder, ".dxf"), the layer and
// colour its entities take unless they name their own, its base point, the
// block definitions it holds and the entities of its model space.
struct DrawingDescription {
    std::vector<std::wstring> files;
    std::wstring layer = L"0";
    int layerColor = 7;
    int color = 0;
    cad::Point2d base;
    std::vector<std::pair<std::wstring, std::vector<FigureItem>>> blocks;
    std::vector<FigureItem> entities;
};
