/*
 * Compares two drawing headers field by field and gathers the system-variable names of those that
 * differ. Named fields come first, in a fixed order, followed by the uninterpreted variables of
 * both headers.
 */
#include "host/database/DatabaseHeader.h"

namespace cad {

// Values are compared exactly, doubles included. handseed is not compared, so a difference in it
// alone gives an empty list.
std::vector<std::wstring> DatabaseHeader::changedNames(const DatabaseHeader& o) const
{
    std::vector<std::wstring> names;
    const auto check = [&](bool same, const wchar_t* name) {
        if (!same)
            names.emplace_back(name);
    };
    check(clayer == o.clayer, L"CLAYER");
    check(textstyle == o.textstyle, L"TEXTSTYLE");
    check(celtype == o.celtype, L"CELTYPE");
    check(dimstyle == o.dimstyle, L"DIMSTYLE");
    check(cmlstyle == o.cmlstyle, L"CMLSTYLE");
    // CTAB depends on two fields: a change of tilemode alone reports both CTAB and TILEMODE.
    check(currentLayout == o.currentLayout && tilemode == o.tilemode, L"CTAB");
    check(cecolor == o.cecolor, L"CECOLOR");
    check(celweight == o.celweight, L"CELWEIGHT");
    check(celtscale == o.celtscale, L"CELTSCALE");
    check(ltscale == o.ltscale, L"LTSCALE");
    check(textsize == o.textsize, L"TEXTSIZE");
    check(pdsize == o.pdsize, L"PDSIZE");
    check(insbase == o.insbase, L"INSBASE");
    check(extmin == o.extmin, L"EXTMIN");
    check(extmax == o.extmax, L"EXTMAX");
    check(limmin == o.limmin, L"LIMMIN");
    check(limmax == o.limmax, L"LIMMAX");
    check(tilemode == o.tilemode, L"TILEMODE");
    check(pdmode == o.pdmode, L"PDMODE");
    check(insunits == o.insunits, L"INSUNITS");
    check(measurement == o.measurement, L"MEASUREMENT");
    check(lunits == o.lunits, L"LUNITS");
    check(luprec == o.luprec, L"LUPREC");
    check(proxygraphics == o.proxygraphics, L"PROXYGRAPHICS");
    for (const auto& [name, value] : otherVars) {
        const auto it = o.otherVars.find(name);
        check(it != o.otherVars.end() && it->second == value, name.c_str());
    }
    // Catches names that only the other header has. Only presence is tested, since the loop above
    // has already reported differing values.
    for (const auto& [name, value] : o.otherVars)
        check(otherVars.count(name) > 0, name.c_str());
    return names;
}

} // namespace cad
