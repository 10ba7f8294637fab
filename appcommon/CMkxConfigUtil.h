#pragma once

#include "host/base/ObjectId.h"

#include <map>
#include <string>
#include <vector>

namespace cad {
class DbObject;
}

// The BAS configuration of a module box: how many modules of each type it
// holds (type names compared with case), kept in the box entity's XData
// "BAS_MKXPZ_App": 1001 name, 1070 version 1, 1070 entry count, then per
// entry in key order 1000 type name and 1070 module count. Also the
// built-in BAS module types with their channel counts.
class CMkxConfigUtil {
public:
    CMkxConfigUtil() = default;
    virtual ~CMkxConfigUtil();

    // Adds the stored entries to the map (replacing entries of the same
    // name, keeping the others); false, map untouched, without the XData.
    // Another version adds nothing. A record cut short gives the entries it
    // holds, a missing count 0.
    static bool GetModuleConfig(const cad::DbObject* pObj, std::map<std::wstring, int>& config);
    // False when the entity does not open for read.
    static bool GetModuleConfigById(cad::ObjectId id, std::map<std::wstring, int>& config);
    // The entity is open for write; false when the host refuses the XData.
    static bool SetModuleConfig(cad::DbObject* pObj, const std::map<std::wstring, int>& config);
    // False when the entity does not open for write or refuses the XData.
    static bool SetModuleConfigById(cad::ObjectId id, const std::map<std::wstring, int>& config);
    // The map becomes the five types (name to channel count); their names
    // are appended to the list in table order.
    static void GetModuleTypes(std::map<std::wstring, int>& channels, std::vector<std::wstring>& names);
};
