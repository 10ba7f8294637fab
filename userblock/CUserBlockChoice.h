#pragma once

#include "userblock/CUserBlock.h"

#include <string>

// The block chosen in the user-block picker: its file, its record, the
// insertion scale and whether each insertion is exploded.
struct CUserBlockChoice {
    std::wstring Path;
    CUserBlock Block;
    double Scale = 1.0;
    bool Explode = false;
};
