/*
 * Replaces the held comparison with a new one over the two open drawings of the pair, then
 * refreshes the first drawing and leaves the second active.
 */
#include "compare/CDwgCompareCmd.h"

#include "compare/CCompare.h"
#include "compare/CDiffEntity.h"
#include "compare/CDrawingWriteScope.h"
#include "compare/DwgCompareGlobals.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"


CDwgCompareCmd::CDwgCompareCmd() = default;

CDwgCompareCmd::~CDwgCompareCmd() = default;

void CDwgCompareCmd::Execute()
{
    if (!DcFilePairReady()) {
        CRefusalUtil::Print(L"\n必须首先选择要比较的文件.");
        return;
    }
    std::unique_ptr<CCompare>& comparison = DcComparison();
    // The old comparison is what restores the colours, so this must come before reset; otherwise
    // the new one would meet the difference colours in the drawings.
    if (comparison && comparison->IsColored())
        comparison->RestoreColor();
    comparison.reset();
    // Cleared so that the next Show does not reach for an entity of the old comparison.
    DcLastShownDiff() = CDiffEntity();

    const std::wstring first = DcFilePair()[0], second = DcFilePair()[1];
    cad::Database* pDb1 = nullptr;
    cad::Database* pDb2 = nullptr;
    CDwgDatabaseUtil::GetOpenedDwgDatabase(first, pDb1);
    CDwgDatabaseUtil::GetOpenedDwgDatabase(second, pDb2);
    comparison = std::make_unique<CCompare>();
    comparison->Init(pDb1, pDb2);
    comparison->Compare();
    // A drawing of the pair closed since it was chosen: nothing was compared.
    if (!pDb1 || !pDb2)
        CRefusalUtil::Print(L"\n必须首先打开要比较的图形文件.");

    CDocumentUtil::Activate(first);
    cad::Document* pDoc = nullptr;
    if (CDocumentUtil::GetOpenedDocument(first, pDoc)) {
        // The body is empty because the destructor does the work: it updates the display.
        const CDrawingWriteScope flush(pDoc);
    }
    CDocumentUtil::Activate(second);
}
