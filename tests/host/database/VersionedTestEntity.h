#pragma once

#include "host/database/Entity.h"
#include "host/filer/DwgFiler.h"

#include <cstdint>
#include <string>

// A custom entity as a module would define one: parent fields first, then a
// version, then its own fields, a position, a size and a label leading.
// Newer versions than it knows are refused, so the host keeps them as
// proxies; writtenVersion lets a test write such a "future" record.
template <class Derived> class VersionedTestEntity : public cad::Entity {
public:
    static constexpr std::uint16_t kVersion = 2;
    static inline std::uint16_t writtenVersion = kVersion;

    cad::Point3d position;
    double size = 1.0;
    std::wstring label;

protected:
    // The leading fields of dwgOutFields and dwgInFields.
    cad::Status dwgOutLeadingFields(cad::DwgFiler* f) const
    {
        if (const cad::Status s = Entity::dwgOutFields(f); s != cad::Status::ok)
            return s;
        f->writeUInt16(writtenVersion);
        f->writePoint3d(position);
        f->writeDouble(size);
        f->writeString(label);
        return f->filerStatus();
    }

    cad::Status dwgInLeadingFields(cad::DwgFiler* f)
    {
        if (const cad::Status s = Entity::dwgInFields(f); s != cad::Status::ok)
            return s;
        std::uint16_t version = 0;
        f->readUInt16(&version);
        if (version > kVersion)
            return cad::Status::makeMeProxy;
        f->readPoint3d(&position);
        f->readDouble(&size);
        f->readString(&label);
        return f->filerStatus();
    }
};
