#pragma once

#include "appcommon/CMk.h"

#include "host/base/ObjectId.h"

#include <vector>

namespace cad {
class DbObject;
}

// The module list of a FAS module box, kept in the box entity's XData
// "Mk_App": 1001 name, 1070 version 1, 1071 module count, then per module
// 1000 name, 1071 port-count count, one 1071 per port count, 1071 quantity.
class CMkUtil {
public:
    CMkUtil() = default;
    virtual ~CMkUtil();

    // The entity is open for write; a refusal of the host is not reported.
    static void SetModuleList(cad::DbObject* pObj, const std::vector<CMk>& modules);
    // Nothing when the entity does not open for write.
    static void SetModuleListById(cad::ObjectId id, const std::vector<CMk>& modules);
    // Clears the list, then reads it; false without the XData. Another
    // version reads as no modules. A record cut short gives the modules it
    // holds, missing numbers 0.
    static bool GetModuleList(const cad::DbObject* pObj, std::vector<CMk>& modules);
    // False when the entity does not open for read.
    static bool GetModuleListById(cad::ObjectId id, std::vector<CMk>& modules);
};
