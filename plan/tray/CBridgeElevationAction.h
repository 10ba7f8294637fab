#pragma once

// The three actions of the tray height dialog, each on trays the user
// selects in the current drawing. Metres enter the drawing times 1000,
// without the information scale. The caller holds the document lock.
class CBridgeElevationAction {
public:
    // Drawing units a metre of these actions becomes.
    static constexpr double kMetresToUnits = 1000.0;

    CBridgeElevationAction() = default;
    virtual ~CBridgeElevationAction();

    // Each selected run level at its bottom elevation plus the distance.
    static void RaiseBy(double dMetres);
    // The lowest selected run level at the elevation, the others keeping
    // their height above it.
    static void MoveTo(double dMetres);
    // The values of a range adjustment can be used: a height and an angle
    // above 0.01 radians up to 90 degrees. Otherwise says so.
    static bool CheckAdjustValues(double dMetres, double dSlopeDegrees);
    // Lifts (negative: lowers) the part of each selected run inside a
    // picked rectangle, with sloped pieces at the slope angle at both of its
    // ends. Runs the rectangle does not cut twice, or too near an end for
    // the slope, stay as they were.
    static void AdjustRange(double dMetres, double dSlopeDegrees);
};
