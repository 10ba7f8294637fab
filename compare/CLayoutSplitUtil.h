#pragma once

#include "host/base/ObjectId.h"

#include <functional>
#include <memory>
#include <string>

namespace cad {
class BlockTableRecord;
class Database;
} // namespace cad

class CSheetWriter;

// Splitting a drawing by its plot layouts: one sheet drawing per paper-space
// layout, holding the layout's paper objects and, inside each viewport, the
// part of model space it shows, cut at the viewport's edge and scaled to
// paper size (the viewport's twist, direction and user system are not
// applied).
class CLayoutSplitUtil {
public:
    // (bar position 0..100, status text)
    using Progress = std::function<void(int, const std::wstring&)>;

    // Writes folder + title + "-" + layout name + ".dwg" for every layout
    // through the writer; the number of sheets written. A sheet refused or
    // not written is named on the command line with the reason and not
    // counted.
    static int SplitByLayouts(cad::Database* pSource, const std::wstring& sourcePath, const std::wstring& prefix,
                              const Progress& progress, const CSheetWriter& writer);
    // The paper-space layouts in block-table order.
    static cad::ObjectIdArray GetLayoutList(cad::Database* pDb);
    // A new drawing for one layout's block, owned by the caller.
    static std::unique_ptr<cad::Database> BuildSheetDrawing(cad::Database* pSource,
                                                            const cad::BlockTableRecord* pLayoutBlock);
};
