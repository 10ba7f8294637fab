#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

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
    // A copy of the source drawing's model space, transformed, drawn where
    // it stands in the drawing order (CDrawingCopy): the copies stay the
    // pen's for the layout to read, edit and drop. The source must outlive
    // the pen's posting.
    virtual CDrawingCopy& Copy(cad::Database& source, const cad::Matrix3d& xform) = 0;
};
