/*
 * Carries one test entity through two filing routes: the binary filer pair handles the whole field
 * set, the drawing-file pair just position, size and label. dwgOutFields and dwgInFields first let
 * the versioned base file its leading fields, then pass the members in one order that the two call
 * lists must share. dxfOutFields and dxfInFields tag values with group codes instead, so after the
 * subclass marker their order does not matter on reading.
 */
#pragma once

#include "host/base/RxClass.h"
#include "host/database/Entity.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/geometry/Scale3d.h"

#include "../database/VersionedTestEntity.h"

// The versioned custom entity with its own drawing-file form (position, size
// and label) and binary-filed fields of every item kind.
class DxfTestMarker : public VersionedTestEntity<DxfTestMarker> {
    CAD_RX_DECLARE_MEMBERS(DxfTestMarker)
public:
    // The defaults sit where a wrong width or sign would show: 200 does not fit a signed byte,
    // 60000 is above 32767 and 4000000000 above 2147483647.
    std::int8_t i8 = -8;
    std::uint8_t u8 = 200;
    std::int16_t i16 = -1600;
    std::uint16_t u16 = 60000;
    std::int32_t i32 = -2000000000;
    std::uint32_t u32 = 4000000000u;
    std::int64_t i64 = -9000000000000000000;
    std::uint64_t u64 = 18000000000000000000u;
    bool flag8 = true;
    bool flag32 = false;
    cad::Point2d p2{0.1, 0.2};
    cad::Vector2d v2{0.3, -0.4};
    // Thirds have no exact binary form and 1e-300 would become 0 as a float, so a loss of double
    // precision changes this vector.
    cad::Vector3d v3{1.0 / 3.0, 2.0 / 3.0, 1e-300};
    cad::Scale3d scale{1, 2, 3};
    std::vector<std::uint8_t> bytes;
    cad::Handle handle{0xABCDEF0123ull};
    cad::ObjectId link;
    cad::ObjectId softLink;

    static void rxInit()
    {
        cad::rxInitClass<DxfTestMarker>(L"DxfTestMarker", L"Entity", 29, 6, 1, L"DXFTESTMARKER", L"HostTestApp");
    }

    cad::Status dwgOutFields(cad::DwgFiler* f) const override
    {
        // A failed base write returns here, before any field of this class reaches the filer.
        if (const cad::Status s = dwgOutLeadingFields(f); s != cad::Status::ok)
            return s;
        f->writeInt8(i8);
        f->writeUInt8(u8);
        f->writeInt16(i16);
        f->writeUInt16(u16);
        f->writeInt32(i32);
        f->writeUInt32(u32);
        f->writeInt64(i64);
        f->writeUInt64(u64);
        f->writeBool(flag8);
        f->writeBoolean(flag32);
        f->writePoint2d(p2);
        f->writeVector2d(v2);
        f->writeVector3d(v3);
        f->writeScale3d(scale);
        f->writeBytes(bytes);
        f->writeHandle(handle);
        f->writeHardPointerId(link);
        f->writeSoftPointerId(softLink);
        return f->filerStatus();
    }

    cad::Status dwgInFields(cad::DwgFiler* f) override
    {
        if (const cad::Status s = dwgInLeadingFields(f); s != cad::Status::ok)
            return s;
        // Each read mirrors the write at the same place in dwgOutFields; swapping two of them
        // would shift values into the wrong members.
        f->readInt8(&i8);
        f->readUInt8(&u8);
        f->readInt16(&i16);
        f->readUInt16(&u16);
        f->readInt32(&i32);
        f->readUInt32(&u32);
        f->readInt64(&i64);
        f->readUInt64(&u64);
        f->readBool(&flag8);
        f->readBoolean(&flag32);
        f->readPoint2d(&p2);
        f->readVector2d(&v2);
        f->readVector3d(&v3);
        f->readScale3d(&scale);
        f->readBytes(&bytes);
        f->readHandle(&handle);
        f->readHardPointerId(&link);
        f->readSoftPointerId(&softLink);
        return f->filerStatus();
    }

    cad::Status dxfOutFields(cad::DxfFiler* f) const override
    {
        Entity::dxfOutFields(f);
        // Marks where this class's groups begin; dxfInFields refuses the object without it.
        f->writeString(100, L"DxfTestMarker");
        f->writePoint3d(10, position);
        f->writeDouble(40, size);
        f->writeString(1, label);
        return f->filerStatus();
    }

    cad::Status dxfInFields(cad::DxfFiler* f) override
    {
        Entity::dxfInFields(f);
        if (!f->atSubclassData(L"DxfTestMarker"))
            return cad::Status::badDxfSequence;
        cad::TypedValue v;
        // Reads up to the object's end or the first failed read. Other group codes are consumed
        // and dropped, a repeated code overwrites the earlier value, and a missing one leaves the
        // member as it was.
        while (!f->atEndOfObject() && f->readItem(v) == cad::Status::ok) {
            if (v.code() == 10)
                position = v.asPoint();
            else if (v.code() == 40)
                size = v.asReal();
            else if (v.code() == 1)
                label = v.asText();
        }
        return f->filerStatus();
    }
};
