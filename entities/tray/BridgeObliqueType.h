#pragma once

// The slope kind of a straight tray run: level (its ends at one elevation),
// sloped, or vertical (its ends one above the other in plan).
enum class BridgeObliqueType : int { Level = 0, Sloped = 1, Vertical = 2 };
