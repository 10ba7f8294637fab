#pragma once

#include "common/drawing/FiledFieldReader.h"
#include "common/drawing/FiledFieldWriter.h"
#include "host/base/Status.h"
#include "host/filer/DwgFiler.h"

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

    // The binary record's frame every class of the module follows: the
    // parent's record (written with parentStatus), the class version, then
    // the class's own fields. Nothing of the class goes out after a parent
    // that failed.
    template <class WriteFields>
    static cad::Status WriteVersioned(cad::DwgFiler* pFiler, cad::Status parentStatus, std::uint16_t version,
                                      WriteFields write)
    {
        if (parentStatus != cad::Status::ok)
            return parentStatus;
        pFiler->writeUInt16(version);
        write();
        return pFiler->filerStatus();
    }
    // The frame read back: read gets the version read (0 for a record cut
    // short before it, which holds nothing of the class); a version above
    // the current one answers makeMeProxy with the fields unread.
    template <class ReadFields>
    static cad::Status ReadVersioned(cad::DwgFiler* pFiler, cad::Status parentStatus, std::uint16_t currentVersion,
                                     ReadFields read)
    {
        if (parentStatus != cad::Status::ok)
            return parentStatus;
        std::uint16_t version = 0;
        pFiler->readUInt16(&version);
        if (version > currentVersion)
            return cad::Status::makeMeProxy;
        read(version);
        return pFiler->filerStatus();
    }

    // The binary record of a class that lists its fields once
    // (Record::ForEachFiledField, each field with the version that added
    // it), after the record of its parent Base.
    template <class Base, class Record>
    static cad::Status DwgOutFields(const Record& record, cad::DwgFiler* pFiler)
    {
        return WriteVersioned(pFiler, record.Base::dwgOutFields(pFiler), Record::kCurrentVersion,
                              [&] { Record::ForEachFiledField(record, FiledFieldWriter(pFiler)); });
    }
    // A record of an older version leaves the fields added after it as they
    // are.
    template <class Base, class Record>
    static cad::Status DwgInFields(Record& record, cad::DwgFiler* pFiler)
    {
        const cad::Status parentStatus = record.Base::dwgInFields(pFiler);
        return ReadVersioned(pFiler, parentStatus, Record::kCurrentVersion, [&](std::uint16_t version) {
            Record::ForEachFiledField(record, FiledFieldReader(pFiler, version));
        });
    }
};
