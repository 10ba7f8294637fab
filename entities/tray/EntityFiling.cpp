/*
 * Writes and reads the DXF head of an entity record: the host entity's groups, the subclass
 * marker, then the version group. The two functions mirror each other, so a change of group order
 * or type in one must be made in the other.
 */
#include "entities/tray/EntityFiling.h"

#include "host/base/TypedValue.h"
#include "host/database/Entity.h"
#include "host/filer/DxfFiler.h"
#include "host/platform/Format.h"

namespace {

constexpr int kVersionGroup = 70;

} // namespace

cad::Status EntityFiling::DxfOutVersion(const cad::Entity* pEnt, cad::DxfFiler* pFiler, const wchar_t* szClassName,
                                        std::uint16_t version)
{
    pEnt->assertReadEnabled();
    // The host entity's groups only, whatever the parent: the form of every
    // class stands on its own.
    const cad::Status s = pEnt->cad::Entity::dxfOutFields(pFiler);
    if (s == cad::Status::ok) {
        pFiler->writeString(100, szClassName);
        pFiler->writeInt16(kVersionGroup, static_cast<std::int16_t>(version));
    }
    return s;
}

cad::Status EntityFiling::DxfInVersion(cad::Entity* pEnt, cad::DxfFiler* pFiler, const wchar_t* szClassName,
                                       std::uint16_t currentVersion, const wchar_t* szMissingVersionMessage)
{
    pEnt->assertWriteEnabled();
    // Both cases answer the filer's own status, not the one the host entity's read returned.
    if (pEnt->cad::Entity::dxfInFields(pFiler) != cad::Status::ok || !pFiler->atSubclassData(szClassName))
        return pFiler->filerStatus();
    cad::TypedValue group;
    pFiler->readItem(group);
    if (group.code() == kVersionGroup) {
        // With current version 2, a record of version 3 becomes a proxy, while 2 and 1 pass.
        if (group.asInt() > currentVersion)
            return cad::Status::makeMeProxy;
        return pFiler->filerStatus();
    }
    // The group read is not the version, so it goes back to the filer before the error is set.
    pFiler->pushBackItem();
    pFiler->setError(cad::Status::invalidDxfCode, cad::format(szMissingVersionMessage, kVersionGroup));
    return pFiler->filerStatus();
}
