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

// The filing every class follows, after the parent's data (whose status
// is given): the class version, then the fields. A reader gets the version
// read; a version above the current one answers makeMeProxy unread.
template <class WriteFields>
cad::Status WriteVersioned(cad::DwgFiler* pFiler, cad::Status parentStatus, std::uint16_t version, WriteFields write)
{
    if (parentStatus != cad::Status::ok)
        return parentStatus;
    pFiler->writeUInt16(version);
    write();
    return pFiler->filerStatus();
}

template <class ReadFields>
cad::Status ReadVersioned(cad::DwgFiler* pFiler, cad::Status parentStatus, std::uint16_t currentVersion,
                          ReadFields read)
{
    if (parentStatus != cad::Status::ok)
        return parentStatus;
    std::uint16_t version = 0;
    pFiler->readUInt16(&version);
    if (version > currentVersion)
        return cad::Status::makeMeProxy;
    read(version);
    return pFiler->filerStatus();
}

// Lists filed as a signed 32-bit count and the items. A reader replaces
// the list with what it reads, stopping at a filer error.
void WritePoints(cad::DwgFiler* pFiler, const cad::Point2dArray& points);
void ReadPoints(cad::DwgFiler* pFiler, cad::Point2dArray& points);
void WriteDoubles(cad::DwgFiler* pFiler, const cad::DoubleArray& values);
void ReadDoubles(cad::DwgFiler* pFiler, cad::DoubleArray& values);

} // namespace annotation_support
