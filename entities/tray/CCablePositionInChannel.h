#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"

#include <string>

// Where a cable lies in a trench: the cable's name and the bracket (tier)
// that carries it. Nothing in the system fills or files one yet; it is
// exported for the design modules.
class OSTRELWEAKCURRENTDB_API CCablePositionInChannel {
public:
    CCablePositionInChannel();
    CCablePositionInChannel(const CCablePositionInChannel& other);
    CCablePositionInChannel& operator=(const CCablePositionInChannel& other);
    ~CCablePositionInChannel();

    std::wstring m_strCableName;
    std::wstring m_strBracket;
};
