#pragma once

#include "host/base/ObjectId.h"

#include <string>

// A name and how it is written (text style, paper height, width factor):
// what the room dialog hands back, and the cabinet dialog with its details.
struct CNamedText {
    std::wstring Name;
    cad::ObjectId TextStyleId;
    double TextHeight = 0.0;
    double WidthFactor = 0.0;
};
