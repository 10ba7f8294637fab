/*
 * Builds the upper text from the names; no names give empty text.
 */
#include "launcher/CGridCellGroup.h"

std::wstring CGridCellGroup::UpperText() const
{
    std::wstring joined;
    for (size_t i = 0; i < m_arrNames.size(); ++i)
        joined += (i == 0 ? L"" : L",") + m_arrNames[i];
    return joined;
}
