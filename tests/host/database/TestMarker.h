/*
 * Provides the custom entity the database tests post, link, clone and file. Its own data are
 * written after the leading fields handled by the base template, and reading must take them back
 * in the same order. Geometry comes from the base's position and size.
 */
#pragma once

#include "host/base/RxClass.h"
#include "host/database/Entity.h"
#include "host/filer/DwgFiler.h"

#include "VersionedTestEntity.h"

// The versioned custom entity with a link and a list of values.
class TestMarker : public VersionedTestEntity<TestMarker> {
    CAD_RX_DECLARE_MEMBERS(TestMarker)
public:
    cad::ObjectId link;
    std::vector<std::int32_t> values;

    // The registered parent is Entity, not the template in between.
    static void rxInit()
    {
        cad::rxInitClass<TestMarker>(L"TestMarker", L"Entity", 29, 6, 1, L"TESTMARKER", L"HostTestApp");
    }

    cad::Status dwgOutFields(cad::DwgFiler* f) const override
    {
        if (const cad::Status s = dwgOutLeadingFields(f); s != cad::Status::ok)
            return s;
        f->writeHardPointerId(link);
        // The count goes before the values so that the reader knows how many to take.
        f->writeInt32(static_cast<std::int32_t>(values.size()));
        for (std::int32_t v : values)
            f->writeInt32(v);
        return f->filerStatus();
    }

    cad::Status dwgInFields(cad::DwgFiler* f) override
    {
        if (const cad::Status s = dwgInLeadingFields(f); s != cad::Status::ok)
            return s;
        f->readHardPointerId(&link);
        std::int32_t n = 0;
        f->readInt32(&n);
        values.clear();
        // A zero or negative count reads nothing, and a failed filer ends the loop early, so a
        // large count cannot run on past the data.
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
        // A flat square around the position: size 1 at (5, 0, 0) gives (4, -1, 0) to (6, 1, 0).
        e = cad::Extents3d(position - cad::Vector3d(size, size, 0), position + cad::Vector3d(size, size, 0));
        return cad::Status::ok;
    }
    cad::Status subTransformBy(const cad::Matrix3d& m) override
    {
        assertWriteEnabled();
        position.transformBy(m);
        // The size follows the matrix's scale, so a pure move leaves it unchanged.
        size *= m.scale();
        return cad::Status::ok;
    }
};
