#pragma once

// What NextDiff and PreviousDiff share: one step through the differences,
// stepping on past those that can no longer be shown (erased since the
// comparison) until a whole round found none.
class CDiffStepper {
public:
    static void Step(bool forward);
};
