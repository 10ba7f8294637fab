#pragma once

// A partial lift of trays: the distance in drawing units, up or down, and
// right-angle or 45-degree corners.
struct CLiftPartBridgeParams {
    double Distance = 0.0;
    bool Up = false;
    bool RightAngle = false;
};
