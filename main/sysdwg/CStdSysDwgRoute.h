#pragma once

#include <string>

// A field device of the standard system drawing that the topology reaches
// from the cabinet: the route length and the handle of its entity.
class CStdSysDwgRoute {
public:
    double m_dLength = 0.0;
    std::wstring m_strHandle;
};
