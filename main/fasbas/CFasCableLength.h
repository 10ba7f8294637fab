#pragma once

class CLinkCable;

// The length a wiring plan table states for a cable of a link along a
// route of length L: the cable catalogue's formula with "[数量]" as L and
// "[根数]" as the count, or count x L for a cable the catalogue lacks (or
// whose formula is empty); up to the next whole unit.
class CFasCableLength {
public:
    static int Of(const CLinkCable& cable, double dRouteLength);
};
