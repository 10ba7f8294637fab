#pragma once

#include <string>

// One host the launcher can start: the name shown in the start dialog, the
// edition that picks the release folder ("2012") and the full path of the
// host program.
struct CAcadItem {
    std::wstring m_strName;
    std::wstring m_strEdition;
    std::wstring m_strPath;

    bool operator==(const CAcadItem&) const = default;
};
