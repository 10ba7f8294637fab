/*
 * Asks the comparison for one difference after another in the chosen direction until one can be
 * shown, and prints a message if none can.
 */
#include "compare/CDiffStepper.h"

#include "compare/CCompare.h"
#include "compare/CDiffEntity.h"
#include "compare/DwgCompareGlobals.h"

#include "common/base/CRefusalUtil.h"

#include "host/platform/CommandLineOutput.h"

void CDiffStepper::Step(bool forward)
{
    CCompare* pCompare = DcComparison().get();
    if (!pCompare || !DcFilePairReady()) {
        CRefusalUtil::Print(L"\n尚未进行图形对比或者比较已经结束.");
        return;
    }
    const wchar_t* noMore = forward ? L"\n不存在下一个不同的实体." : L"\n不存在上一个不同的实体.";
    // The count bounds the search: with 3 differences at most 4 tries are made.
    for (int tried = 0; tried <= pCompare->GetDiffCount(); ++tried) {
        CDiffEntity diff;
        if (!(forward ? pCompare->GetNextDiff(diff) : pCompare->GetPreviousDiff(diff)))
            break;
        if (diff.Show())
            return;
    }
    cad::print(noMore);
}
