#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>

class CDrawingPen;
class OstrelDeviceRect;

// A captioned box of a system drawing that stands for no device: it carries
// no engineering quantity or source identity of its own.
class CTextBoxUtil {
public:
    CTextBoxUtil() = default;
    virtual ~CTextBoxUtil();

    // An OstrelDeviceRect centred on the point, captioned at text height 300
    // and width factor 0.7 in the style, drawn on the layer; it stays the
    // pen's.
    static OstrelDeviceRect* Draw(CDrawingPen& pen, const cad::Point3d& ptCentre, const std::wstring& strText,
                                  double dHeight, double dWidth, const cad::ObjectId& textStyleId,
                                  const std::wstring& strLayer);
};
