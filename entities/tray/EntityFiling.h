#pragma once

#include "host/base/Status.h"

#include <cstdint>

namespace cad {
class DxfFiler;
class Entity;
} // namespace cad

// The drawing-file form the module's entity classes share: after the host
// entity's own groups, the subclass marker with the class name (100) and
// the class version (70), nothing more. The filed fields follow as the
// host's typed groups.
class EntityFiling {
public:
    // The message of a record without its version group, with the group code.
    static constexpr const wchar_t* kMissingVersionMessage = L"nError: expected object version group code %d";

    static cad::Status DxfOutVersion(const cad::Entity* pEnt, cad::DxfFiler* pFiler, const wchar_t* szClassName,
                                     std::uint16_t version);
    // makeMeProxy for a version above the current one; invalidDxfCode, with
    // the message filled with 70, when the version group is missing.
    static cad::Status DxfInVersion(cad::Entity* pEnt, cad::DxfFiler* pFiler, const wchar_t* szClassName,
                                    std::uint16_t currentVersion,
                                    const wchar_t* szMissingVersionMessage = kMissingVersionMessage);
};
