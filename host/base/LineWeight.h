#pragma once

namespace cad {

// Line weights in hundredths of a millimetre, with the three special values
// drawing files use.
enum class LineWeight : int {
    byLayer = -1,
    byBlock = -2,
    byLineWeightDefault = -3,
    w000 = 0, w005 = 5, w009 = 9, w013 = 13, w015 = 15, w018 = 18, w020 = 20, w025 = 25,
    w030 = 30, w035 = 35, w040 = 40, w050 = 50, w053 = 53, w060 = 60, w070 = 70, w080 = 80,
    w090 = 90, w100 = 100, w106 = 106, w120 = 120, w140 = 140, w158 = 158, w200 = 200, w211 = 211,
};

} // namespace cad
