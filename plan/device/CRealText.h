#pragma once

// Settings keep reals with two decimals; a value that two decimals would
// not give back (a scale of 0.001, a tolerance of 1e-5) keeps as many as it
// needs, so the next opening offers what the user confirmed.
class CRealText {
public:
    static constexpr int kDefaultDecimals = 2;

    // The decimals with which "%0.<n>f" reads back as the value: two, or
    // the fewest above two that do (at most 17).
    static int DecimalsToKeep(double value);
};
