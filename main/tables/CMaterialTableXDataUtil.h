#pragma once

#include "host/base/ObjectId.h"

class CMaterialTableXData;

namespace cad {
class DbObject;
}

// The take-off record of a quantity table (application
// VrelMaterialTableXDataApp): version 1, the two standard floors, the
// fittings-by-set flag and the conduit statistics mode. A record of
// another version is not read, so that an older module leaves a newer
// record alone.
class CMaterialTableXDataUtil {
public:
    CMaterialTableXDataUtil() = default;
    virtual ~CMaterialTableXDataUtil();

    static constexpr const wchar_t* kAppName = L"VrelMaterialTableXDataApp";

    // The object open for write; true when the host takes the record.
    static bool SetTakeOffOptions(cad::DbObject* pObj, const CMaterialTableXData& data);
    static bool SetTakeOffOptions(const cad::ObjectId& id, const CMaterialTableXData& data);
    // Fields untouched unless the record is there at version 1.
    static bool GetTakeOffOptions(const cad::DbObject* pObj, CMaterialTableXData& data);
    static bool GetTakeOffOptions(const cad::ObjectId& id, CMaterialTableXData& data);
};
