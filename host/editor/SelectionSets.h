#pragma once

#include "host/CadApi.h"
#include "host/base/ResBuf.h"
#include "host/editor/SelectionSet.h"
#include "host/geometry/Point3d.h"

#include <vector>

namespace cad {

class Document;

// Selection. Modes (case ignored, a leading "_" allowed): none or empty for
// the user's selection at "Select objects:" (lines until an empty one;
// see docs/scripts.md), ":S" for one selection line only, "X" every entity
// of the drawing, "W"/"C" a window or crossing box from two points, "F"
// a fence, "WP"/"CP" a window or crossing polygon, "L" the last entity,
// "P" the previous selection, "I" the pick-first set. Points are in the
// current user system. Only entities that match the filter are taken.
// Answers rt::normal with a non-empty set, rt::error when nothing was
// selected or the mode is unknown, rt::cancel when cancelled.
CAD_API int ssGet(const wchar_t* mode, const Point3d* pt1, const Point3d* pt2, const ResBuf* filter,
                  SelectionSet& ss);
// The point-list modes "F", "WP", "CP".
CAD_API int ssGet(const wchar_t* mode, const std::vector<Point3d>& points, const ResBuf* filter, SelectionSet& ss);

// The pick-first set of the current document.
CAD_API int ssGetFirst(SelectionSet& ss);
// Replaces it; null (or an empty set) clears it.
CAD_API int ssSetFirst(const SelectionSet* ss);
// Adds what one line of "Select objects:" names (a point, handles, a
// window ...) to the current document's pick-first set, as a click or a
// window dragged at the command prompt does; false when the line is no
// selection.
CAD_API bool addToPickFirst(const std::wstring& line);
// Clears a document's pick-first set (commands that do not use it).
CAD_API void clearPickFirst(Document* doc);

// The last main entity of the current document's current space (null
// when there is none).
CAD_API ObjectId entLast();

} // namespace cad
