/*
 * Holds the module's shared state in function-local statics, each created on its first call and
 * handed out by reference, so a caller changes the shared object itself.
 */
#include "compare/DwgCompareGlobals.h"

#include "compare/CCompare.h"
#include "compare/CDiffEntity.h"

#include "host/platform/TextCase.h"

std::vector<std::wstring>& DcFilePair()
{
    static std::vector<std::wstring> pair;
    return pair;
}

bool DcFilePairReady() { return DcFilePair().size() == 2; }

bool DcFilePairHolds(const std::wstring& fileName)
{
    const std::wstring name = cad::toLower(fileName);
    for (const std::wstring& member : DcFilePair())
        if (cad::toLower(member) == name)
            return true;
    return false;
}

std::unique_ptr<CCompare>& DcComparison()
{
    static std::unique_ptr<CCompare> comparison;
    return comparison;
}

CDiffEntity& DcLastShownDiff()
{
    static CDiffEntity last;
    return last;
}

void DcForgetComparison()
{
    // The comparison is destroyed while the pair is still filled; clearing the names first would
    // leave its destructor without them.
    DcComparison().reset();
    DcFilePair().clear();
}
