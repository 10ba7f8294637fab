/*
 * Listens to the document manager from construction to destruction. A closing drawing of the file
 * pair drops the comparison; a SAVE, QSAVE or CLOSE started while the difference colours are on
 * brings a warning and a veto.
 */
#include "compare/CDCDocReactor.h"

#include "compare/CCompare.h"
#include "compare/DwgCompareGlobals.h"

#include "common/base/CRefusalUtil.h"

#include "host/database/Database.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/TextCase.h"
#include "host/ui/MessageBox.h"

#include <array>

CDCDocReactor::CDCDocReactor() { cad::DocumentManager::instance().addReactor(this); }

CDCDocReactor::~CDCDocReactor() { cad::DocumentManager::instance().removeReactor(this); }

void CDCDocReactor::documentToBeDestroyed(cad::Document* doc)
{
    // This runs before the document goes, while its file name can still be matched against the
    // pair.
    if (DcComparison() && DcFilePairHolds(doc->fileName()))
        DcForgetComparison();
}

void CDCDocReactor::documentLockModeChanged(cad::Document*, cad::DocLockMode, cad::DocLockMode, cad::DocLockMode,
                                            const std::wstring& globalCommandName)
{
    static constexpr std::array<const wchar_t*, 3> kWatched{L"SAVE", L"QSAVE", L"CLOSE"};
    // Upper case makes "qsave" and "QSAVE" the same; the whole name must match, so SAVEAS is not
    // caught.
    const std::wstring command = cad::toUpper(globalCommandName);
    for (const wchar_t* watched : kWatched) {
        if (command != watched)
            continue;
        const CCompare* pCompare = DcComparison().get();
        const cad::Database* pDb = cad::workingDatabase();
        // The working database is tested, not the document passed in, and a drawing without a file
        // name is let through.
        if (pCompare && pCompare->IsColored() && pDb && !pDb->filename().empty() &&
            DcFilePairHolds(pDb->filename())) {
            // A save goes on whatever the veto (its file holds the drawing's
            // own colours); a CLOSE stops, and that is a refusal.
            const std::wstring warning = L"文件对比功能修改了颜色, 请执行还原颜色命令修改回来.";
            if (command == L"CLOSE")
                CRefusalUtil::ShowBox(warning);
            else
                cad::MessageBox::show(warning, L"", cad::MessageBox::ok);
            veto();
        }
    }
}
