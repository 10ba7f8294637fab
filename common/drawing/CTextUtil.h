#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>

namespace cad {
class Database;
class MText;
class Polyline;
class Text;
enum class TextHorzMode;
enum class TextVertMode;
} // namespace cad

// Single-line and multiline texts: creating texts in model space, measuring
// strings before any text exists, justification, plain strings, outline
// rectangles and ordering by position.
//
// The Add operations post through CDwgDatabaseUtil::PostToModelSpace: a
// layer the drawing lacks leaves the text on the current layer, a null
// database means the working one, and the result is the new text's id (the
// null id when the post fails). Angles are radians.
class VRELCOMMONLIB_API CTextUtil {
public:
    CTextUtil() = default;
    virtual ~CTextUtil();

    // Left-aligned on its base line at the position.
    static cad::ObjectId Add(const cad::Point3d& ptPosition, const wchar_t* szText, double dHeight,
                             cad::ObjectId textStyleId, double dRotation, const wchar_t* szLayerName,
                             cad::Database* pDb);
    // The same with a width factor.
    static cad::ObjectId Add(const cad::Point3d& ptPosition, const wchar_t* szText, double dHeight,
                             double dWidthFactor, cad::ObjectId textStyleId, double dRotation,
                             const wchar_t* szLayerName, cad::Database* pDb);
    // A label set off from a point by (dx, dy): anchored at the offset point
    // and growing away from the point, right-justified when dx < 0 and
    // hanging from its top when dy < 0.
    static cad::ObjectId Add(const cad::Point3d& ptPosition, const wchar_t* szText, double dx, double dy,
                             double dHeight, cad::ObjectId textStyleId, double dRotation,
                             const wchar_t* szLayerName, cad::Database* pDb);
    // A text lying in the plane of the current view and reading along its X
    // axis (the rotation given is replaced by that direction), in the
    // drawing's current style; only a width factor below 1 is taken.
    static cad::ObjectId AddInDcs(const cad::Point3d& ptPosition, const wchar_t* szText, double dHeight,
                                  double dRotation, double dWidthFactor, const wchar_t* szLayerName,
                                  cad::Database* pDb);
    // The same text made for a caller who posts it (a drawing pen).
    static cad::Text* NewInDcs(const cad::Point3d& ptPosition, const wchar_t* szText, double dHeight,
                               double dRotation, double dWidthFactor);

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

    // Sets both justification modes and anchors the text where its insertion
    // point was. Nothing happens for an id that is no single-line text or
    // does not open for write.
    static void SetAlignment(cad::ObjectId textId, cad::TextHorzMode horzMode, cad::TextVertMode vertMode);

    static std::wstring GetTextString(const cad::Text* pText);
    // Empty for an id that is no single-line text or does not open.
    static std::wstring GetTextString(const cad::ObjectId& textId);
    // The characters shown, formatting codes left out, lines joined with
    // nothing between them.
    static std::wstring GetMTextString(const cad::MText* pMText);
    static std::wstring GetMTextString(const cad::ObjectId& mtextId);

    // The closed rectangle round the glyphs of a single-line text or
    // attribute, turned with the text, in the WCS plane at elevation 0. A new
    // polyline in no database, the caller's; null when the id is no such
    // text or does not open.
    static cad::Polyline* GetTextBox(const cad::ObjectId& textId);
    // The same for a text the caller holds open: it is measured as it is
    // held and stays open in its mode.
    static cad::Polyline* GetTextBox(const cad::Text* pText);
    // The closed rectangle of the actual width and height placed by the
    // attachment point. The caller's.
    static cad::Polyline* GetMTextBox(const cad::MText* pMText);

    // Orders single-line texts by the X (bByX) or Y of their positions,
    // ascending (equal keys in list order), or the whole order reversed with
    // bDescending. Ids that are no single-line texts or do not open leave
    // the list.
    static void SortByAxis(cad::ObjectIdArray& textIds, bool bByX, bool bDescending);
};
