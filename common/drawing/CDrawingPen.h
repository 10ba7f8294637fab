#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <functional>
#include <string>
#include <vector>

class CDrawingCopy;

namespace cad {
class BlockReference;
class Database;
class Entity;
class Matrix3d;
enum class TextHorzMode;
enum class TextVertMode;
} // namespace cad

// What a layout draws with: it hands each new entity to the pen with its
// layer and never touches a database. The database pen posts them all in
// one pass when the layout is done; the recording pen keeps them, so a test
// reads a layout's output without a drawing. The helpers build the
// primitives layouts use most, on a layer (empty: the entity's own).
class VRELCOMMONLIB_API CDrawingPen {
public:
    virtual ~CDrawingPen();

    // Takes the new entity (in no database); a null entity is ignored.
    virtual void Add(cad::Entity* pEntity, const std::wstring& strLayer = std::wstring()) = 0;

    void Line(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, const std::wstring& strLayer = std::wstring());
    // A lightweight polyline through the points' x and y.
    void Polyline(const std::vector<cad::Point3d>& points, bool bClosed, const std::wstring& strLayer = std::wstring());
    // The closed rectangle of two opposite corners.
    void Rectangle(const cad::Point3d& ptCorner, const cad::Point3d& ptOpposite,
                   const std::wstring& strLayer = std::wstring());
    // A text at the point; aligned on the point unless left and on the
    // base line. Colour index 256 is by layer.
    void Text(const cad::Point3d& ptPosition, const std::wstring& strText, double dHeight, cad::TextHorzMode horz,
              cad::TextVertMode vert, const std::wstring& strLayer = std::wstring(), int nColorIndex = 256);
    // A reference to the block at the point, at one scale in x, y and z;
    // nothing for a null block. The reference stays the pen's; a layout may
    // finish it (move it, give it XData) until the pen posts.
    cad::BlockReference* Block(const cad::ObjectId& blockId, const cad::Point3d& ptPosition, double dScale,
                               const std::wstring& strLayer = std::wstring());
    // A solid fill of the predefined pattern over the entity added last (a
    // closed boundary), drawn after it; the database pen ties the fill to
    // its boundary once both are posted. Nothing when nothing was added.
    virtual void FillLast(const std::wstring& strPattern, const std::wstring& strLayer, int nColorIndex) = 0;
    // A junction dot: a circle on the current layer and its solid fill on
    // the layer.
    void JunctionDot(const cad::Point3d& ptCentre, double dDiameter, const std::wstring& strLayer, int nColorIndex);

    // The entity drawn last stands in for one made only when the database
    // pen posts, at its place in the drawing order: the post makes whatever
    // that needs (a definition of its own, say) as drawing it at once would
    // have, and gives the id of what it posted. The stand-in (equal to what
    // will be posted, but referring to nothing the post has yet made) stays
    // the pen's for the layout to measure and refer to; the pen keeps the
    // post, and what it holds, as long as the stand-in. Nothing when
    // nothing was drawn.
    virtual void PostLastLater(std::function<cad::ObjectId()> post) = 0;
    // A copy of a block reference of the drawing, its attributes with it,
    // moved whole to the point; null when the id is no block reference. The
    // copy stands in for a deep clone of the reference (with what the
    // reference owns) in the block that holds it, moved the same way.
    cad::BlockReference* CopyReference(const cad::ObjectId& referenceId, const cad::Point3d& ptPosition,
                                       const std::wstring& strLayer = std::wstring());
    // XData of the application on the child: one string, the handle text of
    // the parent, which exists only once the parent is posted (empty for a
    // null parent). Both are entities drawn with this pen; the database pen
    // writes it as soon as both are posted.
    virtual void SetXDataHandleOf(const cad::Entity* pChild, const std::wstring& strApp,
                                  const cad::Entity* pParent) = 0;

    // A copy of the source drawing's model space, transformed, drawn where
    // it stands in the drawing order (CDrawingCopy): the copies stay the
    // pen's for the layout to read, edit and drop. The source must outlive
    // the pen's posting.
    virtual CDrawingCopy& Copy(cad::Database& source, const cad::Matrix3d& xform) = 0;
};
