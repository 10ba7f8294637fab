#pragma once

#include "host/database/Entity.h"
#include "host/database/RxClass.h"
#include "host/filer/DwgFiler.h"

// A custom entity as a module would define one: parent fields first, then a
// version, then its own fields; newer versions are refused so the host keeps
// them as proxies.
class TestMarker : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(TestMarker)
public:
    static constexpr std::uint16_t kCurrentVersion = 2;
    static std::uint16_t writtenVersion; // lets a test write a "future" record

    cad::Point3d position;
    double size = 1.0;
    std::wstring label;
    cad::ObjectId link;
    std::vector<std::int32_t> values;

    static void rxInit()
    {
        cad::rxInitClass<TestMarker>(L"TestMarker", L"Entity", 29, 6, 1, L"TESTMARKER", L"HostTestApp");
    }

    cad::Status dwgOutFields(cad::DwgFiler* f) const override
    {
        if (const cad::Status s = Entity::dwgOutFields(f); s != cad::Status::ok)
            return s;
        f->writeUInt16(writtenVersion);
        f->writePoint3d(position);
        f->writeDouble(size);
        f->writeString(label);
        f->writeHardPointerId(link);
        f->writeInt32(static_cast<std::int32_t>(values.size()));
        for (std::int32_t v : values)
            f->writeInt32(v);
        return f->filerStatus();
    }

    cad::Status dwgInFields(cad::DwgFiler* f) override
    {
        if (const cad::Status s = Entity::dwgInFields(f); s != cad::Status::ok)
            return s;
        std::uint16_t version = 0;
        f->readUInt16(&version);
        if (version > kCurrentVersion)
            return cad::Status::makeMeProxy;
        f->readPoint3d(&position);
        f->readDouble(&size);
        f->readString(&label);
        f->readHardPointerId(&link);
        std::int32_t n = 0;
        f->readInt32(&n);
        values.clear();
        for (std::int32_t i = 0; i < n && f->filerStatus() == cad::Status::ok; ++i) {
            std::int32_t v = 0;
            f->readInt32(&v);
            values.push_back(v);
        }
        return f->filerStatus();
    }

protected:
    cad::Status subGetGeomExtents(cad::Extents3d& e) const override
    {
        e = cad::Extents3d(position - cad::Vector3d(size, size, 0), position + cad::Vector3d(size, size, 0));
        return cad::Status::ok;
    }
    cad::Status subTransformBy(const cad::Matrix3d& m) override
    {
        assertWriteEnabled();
        position.transformBy(m);
        size *= m.scale();
        return cad::Status::ok;
    }
};
