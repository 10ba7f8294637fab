#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

namespace cad {
class Entity;
}

// The records of a BXF exchange file: one line each, fields joined by ","
// without blanks. Positions are measured from the base point and converted
// to real size with the drawing's information scale ((P - B) x s), sizes
// multiplied by it; directions are written as they are. Trays ("Bridge", 13
// fields), elbows, tees and crosses (14, 18 and 22), each straight piece of
// a conduit path ("CablePipe", 9) and devices ("Device", 7) give records;
// other entities none. A "," or a line break in a text becomes "，" or a
// blank, so a record always keeps its fields.
class CBxfExportUtil {
public:
    CBxfExportUtil() = default;
    virtual ~CBxfExportUtil();

    // The first record: the name and the base point as they are.
    static std::wstring BasePointRecord(const std::wstring& strName, const cad::Point3d& basePoint);
    // The entity's records after the ones the lines hold. A conduit path
    // prints "当前防护管没有管径!" on the command line, having no diameter to
    // write; a device entity holding no device record gives none.
    static void AppendRecords(const cad::Entity* pEnt, const cad::Point3d& basePoint, double dScale,
                              std::vector<std::wstring>& lines);
    // The whole file's lines for the entities in order (one pass, each
    // opened for read; one that does not open is left out).
    static std::vector<std::wstring> BuildFile(const std::wstring& strName, const cad::Point3d& basePoint,
                                               double dScale, const cad::ObjectIdArray& ids);
    // A text as a field: "," becomes "，", CR and LF a blank.
    static std::wstring FieldText(const std::wstring& text);
};
