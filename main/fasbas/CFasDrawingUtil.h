#pragma once

#include "host/base/ObjectId.h"

#include <string>

// Drawing pieces of the fire-alarm and building-automation system drawings,
// shared with the other system drawings.
class CFasDrawingUtil {
public:
    CFasDrawingUtil() = default;
    virtual ~CFasDrawingUtil();

    // A new anonymous block of the working drawing: a box of the size with
    // a band of that height across its top, the text in the middle of the
    // rest (turned by -90 degrees unless horizontal), lines of the width,
    // everything by block; its origin the lower-left corner, or the centre
    // when centred. The null id when the drawing refuses it.
    static cad::ObjectId CreateTitledBoxBlock(double dWidth, double dHeight, double dBand, const std::wstring& strText,
                                              double dTextHeight, bool bHorizontal, double dWidthFactor,
                                              const cad::ObjectId& textStyleId, double dLineWidth, bool bCentred);
};
