#pragma once

#include "appcommon/CDimensionItem.h"

#include "host/base/ObjectId.h"

#include <vector>

// Measuring the lines of label items.
class CDimensionItemUtil {
public:
    CDimensionItemUtil() = default;
    virtual ~CDimensionItemUtil();

    // The widest line at that height and width factor in the style (a null
    // style id: the working drawing's current style); 0 for no items.
    static double GetMaxTextWidth(const std::vector<CDimensionItem>& items, double dTextHeight, double dWidthFactor,
                                  cad::ObjectId textStyleId);
};
