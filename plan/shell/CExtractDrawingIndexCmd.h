#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <utility>
#include <vector>

// Renumbers the selected drawing frames in reading order (rows from the
// top, each row from the left) with a typed prefix and draws the drawing
// index: a cover row and a row per frame with its name and new number.
class CExtractDrawingIndexCmd : public CCommand {
public:
    void Execute() override;
    void BuildIndex();

    // The frames in reading order: frames whose insertion points lie within
    // 1e-5 in y of a row's first (topmost) frame form that row; rows from the
    // top, each from the left.
    static void SortFrames(cad::ObjectIdArray& frames);
    // Whether frame a comes before frame b in reading order: on one row (y
    // within 1e-5) the left one, else the upper one. SortFrames does not sort
    // with it: a comparison with a tolerance is no strict weak order (three
    // frames each a little higher than the last go round in a circle), so a
    // sort could leave any order or fail; the rows are grouped from their
    // topmost frame first instead.
    static bool CompareFramePosition(const cad::ObjectId& a, const cad::ObjectId& b);
    // The index table of (number, name) pairs, its text height given.
    static cad::ObjectId PostIndexTable(const std::vector<std::pair<std::wstring, std::wstring>>& entries,
                                        double dTextHeight, const cad::Point3d& ptInsert);
};
