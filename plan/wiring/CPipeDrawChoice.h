#pragma once

#include "appcommon/projectdb/CPipe.h"

// What the pipe toolbar shows for the next pipe: its conduit type (blank
// when none is selected), its elevation in metres and whether its ends stay
// where they are picked.
struct CPipeDrawChoice {
    CPipe Pipe;
    double Elevation = 0.0;
    bool FreeDraw = false;
};
