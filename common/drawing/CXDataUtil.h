#pragma once

#include "common/VrelCommonLibExport.h"

namespace cad {
class DbObject;
class Entity;
} // namespace cad

// Extended entity data kept under an application name. A text tag is the
// application's block (1001 application name, 1000 text); setting a tag
// replaces that application's block and leaves the others alone.
class VRELCOMMONLIB_API CXDataUtil {
public:
    CXDataUtil() = default;
    virtual ~CXDataUtil();

    // Registers the application name, then sets the text tag on the object,
    // which the caller holds open for write. Failures are not reported.
    static void SetString(cad::DbObject* pObj, const wchar_t* szAppName, const wchar_t* szValue);
    // Whether the first item of the application's block is a text equal to
    // the value (case-sensitive).
    static bool HasString(const cad::Entity* pEnt, const wchar_t* szAppName, const wchar_t* szValue);
};
