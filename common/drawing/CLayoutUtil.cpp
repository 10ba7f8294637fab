/*
 * Reaches layouts through the block table: ForEachLayout passes over ordinary blocks, opens the
 * layout of each layout block for read and hands it to the callback of GetLayoutId or GetAll,
 * which picks out an id or the names.
 */
#include "common/drawing/CLayoutUtil.h"

#include "common/drawing/DrawingSupport.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Layout.h"
#include "host/platform/TextCase.h"

namespace {

// Calls fn(layout) for the layout of every layout block, in block-table order.
template <class Fn> void ForEachLayout(cad::Database* db, Fn&& fn)
{
    if (!db)
        return;
    drawing_support::ForEachRecord<cad::BlockTableRecord>(db->blockTableId(), [&](const cad::BlockTableRecord& block) {
        if (!block.isLayout())
            return;
        cad::ObjectGuard<cad::Layout> layout(block.getLayoutId(), cad::OpenMode::forRead);
        if (layout)
            fn(*layout.object());
    });
}

} // namespace

CLayoutUtil::~CLayoutUtil() = default;

cad::ObjectId CLayoutUtil::GetLayoutId(const std::wstring& strLayoutName, cad::Database* pDb)
{
    cad::ObjectId found;
    ForEachLayout(pDb, [&](const cad::Layout& layout) {
        // The callback cannot end the walk, so the null test keeps the first match when later
        // layouts come by.
        if (found.isNull() && cad::equalsNoCase(layout.getLayoutName(), strLayoutName))
            found = layout.objectId();
    });
    return found;
}

std::vector<std::wstring> CLayoutUtil::GetAll(cad::Database* pDb)
{
    std::vector<std::wstring> names;
    ForEachLayout(pDb, [&](const cad::Layout& layout) {
        // Unlike the look-up above, this comparison is case-sensitive.
        if (layout.getLayoutName() != L"Model")
            names.push_back(layout.getLayoutName());
    });
    return names;
}
