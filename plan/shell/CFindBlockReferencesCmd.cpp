/*
 * Reads the block definition id from one picked reference, then runs through the ids of
 * GetAllEntityIds and makes a result row for each reference with that same definition id. The rows
 * go to the locate dialog in the order of the scan.
 */
#include "plan/shell/CFindBlockReferencesCmd.h"

#include "common/base/CConvertUtil.h"
#include "common/commands/ResultRow.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CResultLocateUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"

#include <cstdint>
#include <vector>

void CFindBlockReferencesCmd::Execute()
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择一个块参照:", pEnt, cad::BlockReference::desc(), true))
        return;
    const cad::ObjectId blockId = cad::BlockReference::cast(pEnt)->blockTableRecord();
    // The definition id is copied out before the close, because the pointer must not be used after
    // it.
    pEnt->close();

    std::vector<ResultRow> rows;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, nullptr)) {
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
        if (reference.openStatus() != cad::Status::ok || reference->blockTableRecord() != blockId)
            continue;
        ResultRow row;
        // The size is read before this row is pushed, so the numbers run from 1 over the matches
        // alone: with two rows stored, the next match is 3.
        row.m_cellTexts = {CConvertUtil::ToString(static_cast<std::int32_t>(rows.size() + 1)),
                           CEntityUtil::GetHandleString(id)};
        row.m_ids = {id};
        row.m_ptLocation = reference->position();
        rows.push_back(row);
    }
    CResultLocateUtil::ShowResultLocateDlg({L"序号", L"实体句柄"}, rows, {}, 200, 600, false);
}
