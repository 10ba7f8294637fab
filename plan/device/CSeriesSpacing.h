#pragma once

#include <string>
#include <vector>

// How many devices a run of a series layout takes and where they stand:
// the count, the spacing and the end margin (a fraction of one step) turn
// into distances from the run's start. With the count given the step is
// the run's length over (count + 2 margin - 1); with the spacing given the
// step is the spacing, and without the count the count is what fits after
// one margin.
class CSeriesSpacing {
public:
    // The count field's own limit, also for a derived count.
    static constexpr int kMaxCount = 1000;

    // The margin list of the layout dialogs: "1/2间距" 0.5, "0间距" 0,
    // "1/4间距" 0.25; another index gives 0.
    static double MarginOfIndex(int index);
    static std::vector<std::wstring> MarginTexts();

    // The distances of the run's devices. count is read when countGiven and
    // otherwise derived and written back. False, with no distances and the
    // count 0, when a derived count is above kMaxCount. A single device
    // whose step has no divisor ("0间距") stands at the middle of the run.
    static bool Distances(double length, int& count, double spacing, double margin, bool countGiven,
                          bool spacingGiven, std::vector<double>& distances);
    // The same for the line and arc layouts' two modes.
    static bool Distances(double length, int& count, double spacing, double margin, bool countMode,
                          std::vector<double>& distances)
    {
        return Distances(length, count, spacing, margin, countMode, !countMode, distances);
    }
    // What a run with too many devices prints.
    static void PrintTooMany();
};
