/*
 * Turns the cable text of a link into cable records and those records into the label drawn on the
 * wire. Parsing forgives incomplete items, and the label takes the hop length separately because
 * the text holds none.
 */
#include "main/fasbas/CBasJhpxtCable.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/platform/Format.h"

std::vector<CBasJhpxtCable> CBasJhpxtCable::Parse(const std::wstring& cablesText)
{
    std::vector<CBasJhpxtCable> cables;
    std::vector<std::wstring> items;
    CStringUtil::Split(cablesText, L";", items, false);
    for (const std::wstring& item : items) {
        std::vector<std::wstring> pieces;
        CStringUtil::Split(item, L",", pieces, false);
        // "a,b,2;;c,d" yields one cable: the empty item is dropped and "c,d" has two pieces.
        if (pieces.size() == 3)
            cables.push_back({pieces[0], pieces[1], CConvertUtil::ToLong(pieces[2])});
    }
    return cables;
}

std::wstring CBasJhpxtCable::Label(const std::vector<CBasJhpxtCable>& cables, double dHopLength)
{
    std::wstring label;
    for (const CBasJhpxtCable& cable : cables) {
        // Within a millionth of a metre a product is whole: 12 m x 3 is 36 m.
        const int metres = CMathUtil::RoundUpToInteger(dHopLength * cable.count, 1e-6);
        // The comma goes before each cable but the first; no cables give an empty label. A 12.5 m
        // hop with three cables of spec 4x1.5 reads "4x1.5(38m)".
        label += (label.empty() ? L"" : L",") + cad::format(L"%s(%dm)", cable.spec.c_str(), metres);
    }
    return label;
}
