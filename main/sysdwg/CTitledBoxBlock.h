#pragma once

#include "host/base/ObjectId.h"

#include <string>

namespace cad {
class Database;
}

// The titled box of the system drawings as an anonymous block of the working
// drawing: a box of the size with a band of that height across its top, the
// text in the middle of the rest (turned by -90 degrees unless horizontal),
// lines of the width, everything by block; its origin the lower-left corner,
// or the centre when centred.
class CTitledBoxBlock {
public:
    // The null id when the drawing refuses it.
    static cad::ObjectId Create(double dWidth, double dHeight, double dBand, const std::wstring& strText,
                                double dTextHeight, bool bHorizontal, double dWidthFactor,
                                const cad::ObjectId& textStyleId, double dLineWidth, bool bCentred);
    // The same in the drawing given.
    static cad::ObjectId Create(double dWidth, double dHeight, double dBand, const std::wstring& strText,
                                double dTextHeight, bool bHorizontal, double dWidthFactor,
                                const cad::ObjectId& textStyleId, double dLineWidth, bool bCentred,
                                cad::Database* pDb);
};
