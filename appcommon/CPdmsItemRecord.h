#pragma once

#include "host/geometry/Point3d.h"

#include <string>

// One item of the PDMS exchange: three texts, a number and two points,
// copied by value. Nothing in the system gives the fields a meaning yet.
struct CPdmsItemRecord {
    std::wstring m_strFirst;
    std::wstring m_strSecond;
    std::wstring m_strThird;
    int m_nValue = 0;
    cad::Point3d m_ptFirst;
    cad::Point3d m_ptSecond;
};
