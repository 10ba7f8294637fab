/*
 * Finds the width a set of label lines needs by measuring the text GetText returns for each item
 * and keeping the largest.
 */
#include "appcommon/CDimensionItemUtil.h"

#include "common/drawing/CTextUtil.h"

#include <algorithm>

CDimensionItemUtil::~CDimensionItemUtil() = default;

double CDimensionItemUtil::GetMaxTextWidth(const std::vector<CDimensionItem>& items, double dTextHeight,
                                           double dWidthFactor, cad::ObjectId textStyleId)
{
    double maxWidth = 0.0;
    for (const CDimensionItem& item : items) {
        // Declared inside the loop, so no item starts with the measurements of the one before.
        double width = 0.0, height = 0.0, bottom = 0.0;
        CTextUtil::GetTextHeightAndWidth(item.GetText().c_str(), dTextHeight, dWidthFactor, textStyleId, width, height,
                                         bottom);
        maxWidth = std::max(maxWidth, width);
    }
    return maxWidth;
}
