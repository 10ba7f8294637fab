#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

namespace cad {
class Database;
}

// Single-line texts: creating them in model space and measuring strings
// before any text exists.
class VRELCOMMONLIB_API CTextUtil {
public:
    CTextUtil() = default;
    virtual ~CTextUtil();

    // A text left-aligned on its baseline at the position, posted to model
    // space (CDwgDatabaseUtil::PostToModelSpace, so a missing layer is
    // ignored and a null database means the working one); the null id when
    // the post fails. The rotation is in radians.
    static cad::ObjectId Add(const cad::Point3d& ptPosition, const wchar_t* szText, double dHeight,
                             double dWidthFactor, cad::ObjectId textStyleId, double dRotation,
                             const wchar_t* szLayerName, cad::Database* pDb);

    // Measuring: a stacked group "{...^...}" is left out (the first one, when
    // its "{" comes before its "^" and that before its "}"); a null style id
    // means the working database's current text style. False, with every
    // output 0, when the style cannot be read.
    //
    // The advance box: width and height.
    static bool GetTextHeightAndWidth(const wchar_t* szText, double dHeight, double dWidthFactor,
                                      const cad::ObjectId& textStyleId, double& dWidth, double& dTextHeight);
    // The glyph box: width, height, and the lowest point relative to the
    // baseline (negative for descenders).
    static bool GetTextHeightAndWidth(const wchar_t* szText, double dHeight, double dWidthFactor,
                                      const cad::ObjectId& textStyleId, double& dWidth, double& dTextHeight,
                                      double& dBottom);
};
