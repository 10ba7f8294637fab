/*
 * Keeps a marker as a centre and a size, and derives its drawing, extents and filed records from
 * these two values. The filing methods run the base class first and stop if it fails, and the DWG
 * reader must take its fields in the order the writer puts them. Code that changes a marker
 * asserts write access before it touches a field.
 */
#include "ProbeMarker.h"

#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/geometry/Extents3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"
#include "host/gi/GiSubEntityTraits.h"
#include "host/platform/CommandLineOutput.h"

CAD_RX_DEFINE_MEMBERS(ProbeMarker)

void ProbeMarker::rxInit()
{
    cad::rxInitClass<ProbeMarker>(L"ProbeMarker", L"Entity", 29, 6, 1, L"PROBEMARKER", L"ProbeApp");
}

void ProbeMarker::setCenter(const cad::Point3d& p)
{
    assertWriteEnabled();
    center_ = p;
}

cad::Status ProbeMarker::setSize(double size)
{
    // The negated test also refuses NaN, which a plain size <= 0 would let through.
    if (!(size > 0))
        return cad::Status::invalidInput;
    assertWriteEnabled();
    size_ = size;
    return cad::Status::ok;
}

cad::Status ProbeMarker::dwgOutFields(cad::DwgFiler* f) const
{
    if (const cad::Status s = Entity::dwgOutFields(f); s != cad::Status::ok)
        return s;
    // The version leads the record so that a reader can turn it down before it reads fields it may
    // not know.
    f->writeUInt16(kVersion);
    f->writePoint3d(center_);
    f->writeDouble(size_);
    return f->filerStatus();
}

cad::Status ProbeMarker::dwgInFields(cad::DwgFiler* f)
{
    if (const cad::Status s = Entity::dwgInFields(f); s != cad::Status::ok)
        return s;
    std::uint16_t version = 0;
    f->readUInt16(&version);
    // A record of version 2 leaves here with the centre and size still untouched; versions up to
    // kVersion are read on.
    if (version > kVersion)
        return cad::Status::makeMeProxy;
    f->readPoint3d(&center_);
    f->readDouble(&size_);
    return f->filerStatus();
}

cad::Status ProbeMarker::dxfOutFields(cad::DxfFiler* f) const
{
    if (const cad::Status s = Entity::dxfOutFields(f); s != cad::Status::ok)
        return s;
    f->writeString(100, L"ProbeMarker");
    f->writePoint3d(10, center_);
    f->writeDouble(40, size_);
    return f->filerStatus();
}

cad::Status ProbeMarker::dxfInFields(cad::DxfFiler* f)
{
    if (const cad::Status s = Entity::dxfInFields(f); s != cad::Status::ok)
        return s;
    if (!f->atSubclassData(L"ProbeMarker"))
        return f->filerStatus();
    cad::TypedValue v;
    // Items are matched by group code, so their order is free, other codes are skipped, and a
    // missing one leaves its field as it was.
    while (!f->atEndOfObject() && f->readItem(v) == cad::Status::ok) {
        if (v.code() == 10)
            center_ = v.asPoint();
        else if (v.code() == 40)
            size_ = v.asReal();
    }
    return f->filerStatus();
}

bool ProbeMarker::subWorldDraw(cad::GiWorldDraw* wd)
{
    // size_ is the full side of the square: size 2 at the origin gives h = 1 and corners from
    // -1,-1 to 1,1.
    const double h = size_ / 2;
    const cad::Point3d diagonal1[] = {center_ + cad::Vector3d(-h, -h, 0), center_ + cad::Vector3d(h, h, 0)};
    const cad::Point3d diagonal2[] = {center_ + cad::Vector3d(-h, h, 0), center_ + cad::Vector3d(h, -h, 0)};
    // The fifth point repeats the first to close the outline.
    const cad::Point3d square[] = {center_ + cad::Vector3d(-h, -h, 0), center_ + cad::Vector3d(h, -h, 0),
                                   center_ + cad::Vector3d(h, h, 0), center_ + cad::Vector3d(-h, h, 0),
                                   center_ + cad::Vector3d(-h, -h, 0)};
    // Selection markers: 1 and 2 the diagonals, 3 the square.
    wd->subEntityTraits().setSelectionMarker(1);
    wd->geometry().polyline(2, diagonal1);
    wd->subEntityTraits().setSelectionMarker(2);
    wd->geometry().polyline(2, diagonal2);
    wd->subEntityTraits().setSelectionMarker(3);
    wd->geometry().polyline(5, square);
    return true;
}

cad::Status ProbeMarker::subGetGeomExtents(cad::Extents3d& e) const
{
    const double h = size_ / 2;
    e = cad::Extents3d(center_ - cad::Vector3d(h, h, 0), center_ + cad::Vector3d(h, h, 0));
    return cad::Status::ok;
}

cad::Status ProbeMarker::subTransformBy(const cad::Matrix3d& m)
{
    assertWriteEnabled();
    center_.transformBy(m);
    // No orientation is stored: a rotation moves the centre while the square stays parallel to the
    // axes. A scale of 3 turns size 2 into 6.
    size_ *= m.scale();
    return cad::Status::ok;
}

void ProbeMarker::subList() const
{
    Entity::subList();
    cad::print(L"\n    Probe marker at %.4f,%.4f size %.4f", center_.x, center_.y, size_);
}
