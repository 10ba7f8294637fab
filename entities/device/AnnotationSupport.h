#pragma once

// Pieces the annotation entities share; not exported.

#include "host/base/ObjectId.h"
#include "host/base/Status.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Point3d.h"

#include <cstdint>

namespace cad {
class Database;
class DbObject;
class GiTextStyle;
} // namespace cad

namespace annotation_support {

// The drawing the object belongs to, or the working one when it is in none.
cad::Database* DrawingOf(const cad::DbObject* pObj);

// The information scale of the drawing's scale record: nDefault without a
// record, and 1 for a stored scale below 1, which would divide by zero or
// turn the symbols over.
int GetInfoScale(cad::Database* pDb, int nDefault);

// A drawing-time style from the text style record, sized and ready to
// measure. A null id keeps the host's default style values, or takes the
// drawing's current style with bCurrentWhenNull.
cad::GiTextStyle MakeTextStyle(cad::ObjectId textStyleId, cad::Database* pDb, double dHeight, double dWidthFactor,
                               bool bCurrentWhenNull);

// Lists filed as a signed 32-bit count and the items. A reader replaces
// the list with what it reads, stopping at a filer error.
void WritePoints(cad::DwgFiler* pFiler, const cad::Point2dArray& points);
void ReadPoints(cad::DwgFiler* pFiler, cad::Point2dArray& points);
void WriteDoubles(cad::DwgFiler* pFiler, const cad::DoubleArray& values);
void ReadDoubles(cad::DwgFiler* pFiler, cad::DoubleArray& values);

} // namespace annotation_support
