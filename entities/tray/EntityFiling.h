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

    // The binary record's head: the base class's record, then the class
    // version.
    template <class Base, class Record>
    static cad::Status DwgOutVersion(const Record& record, cad::DwgFiler* pFiler, std::uint16_t version)
    {
        if (const cad::Status s = record.Base::dwgOutFields(pFiler); s != cad::Status::ok)
            return s;
        pFiler->writeUInt16(version);
        return cad::Status::ok;
    }
    // The head read back, the version into `version`: makeMeProxy for a
    // version above the current one.
    template <class Base, class Record>
    static cad::Status DwgInVersion(Record& record, cad::DwgFiler* pFiler, std::uint16_t currentVersion,
                                    std::uint16_t& version)
    {
        if (const cad::Status s = record.Base::dwgInFields(pFiler); s != cad::Status::ok)
            return s;
        version = 0;
        pFiler->readUInt16(&version);
        if (version > currentVersion)
            return cad::Status::makeMeProxy;
        return cad::Status::ok;
    }

    // The binary record of a class that lists its fields once
    // (Record::ForEachFiledField, each field with the version that added
    // it): the head, then every field.
    template <class Base, class Record>
    static cad::Status DwgOutFields(const Record& record, cad::DwgFiler* pFiler)
    {
        if (const cad::Status s = DwgOutVersion<Base>(record, pFiler, Record::kCurrentVersion); s != cad::Status::ok)
            return s;
        Record::ForEachFiledField(record, FiledFieldWriter(pFiler));
        return pFiler->filerStatus();
    }
    // A record of an older version leaves the fields added after it as they
    // are.
    template <class Base, class Record>
    static cad::Status DwgInFields(Record& record, cad::DwgFiler* pFiler)
    {
        std::uint16_t version = 0;
        if (const cad::Status s = DwgInVersion<Base>(record, pFiler, Record::kCurrentVersion, version);
            s != cad::Status::ok)
            return s;
        Record::ForEachFiledField(record, FiledFieldReader(pFiler, version));
        return pFiler->filerStatus();
    }
};
