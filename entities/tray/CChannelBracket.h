#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"

#include <string>

// A bracket of a cable trench as a catalogue row would give it: its three
// sizes, its model and its name. Nothing in the system fills or files one
// yet; it is exported for the design modules.
class OSTRELWEAKCURRENTDB_API CChannelBracket {
public:
    CChannelBracket();
    CChannelBracket(const CChannelBracket& other);
    CChannelBracket& operator=(const CChannelBracket& other);
    ~CChannelBracket();

    double m_dLength = 200.0;
    double m_dWidth = 200.0;
    double m_dHeight = 100.0;
    std::wstring m_strModel;
    std::wstring m_strName;
};
