/*
 * Moves one field per call between an entity and the binary filer; the field's C++ type picks the
 * overload, and that picks the filer call. Writer and reader cover the same six types, and fields
 * are found by their order alone, so each pair must keep to one representation.
 */
#include "entities/tray/FiledFields.h"

#include "common/drawing/CDwgInUtil.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Vector3d.h"

// The version goes unused: a record is written at the current version and holds every field.
void FiledFieldWriter::operator()(std::uint16_t, const cad::Point3d& value) const { m_pFiler->writePoint3d(value); }

void FiledFieldWriter::operator()(std::uint16_t, const cad::Vector3d& value) const { m_pFiler->writeVector3d(value); }

void FiledFieldWriter::operator()(std::uint16_t, double value) const { m_pFiler->writeDouble(value); }

void FiledFieldWriter::operator()(std::uint16_t, bool value) const { m_pFiler->writeBool(value); }

void FiledFieldWriter::operator()(std::uint16_t, std::int32_t value) const { m_pFiler->writeInt32(value); }

void FiledFieldWriter::operator()(std::uint16_t, const std::wstring& value) const { m_pFiler->writeString(value); }

void FiledFieldReader::operator()(std::uint16_t since, cad::Point3d& value) const
{
    // A field the record lacks must not be read, or the read would consume the data after it:
    // since 2 against a version 1 record leaves value untouched.
    if (Holds(since))
        m_pFiler->readPoint3d(&value);
}

void FiledFieldReader::operator()(std::uint16_t since, cad::Vector3d& value) const
{
    if (Holds(since))
        m_pFiler->readVector3d(&value);
}

void FiledFieldReader::operator()(std::uint16_t since, double& value) const
{
    if (Holds(since))
        m_pFiler->readDouble(&value);
}

void FiledFieldReader::operator()(std::uint16_t since, bool& value) const
{
    if (Holds(since))
        m_pFiler->readBool(&value);
}

void FiledFieldReader::operator()(std::uint16_t since, std::int32_t& value) const
{
    if (Holds(since))
        m_pFiler->readInt32(&value);
}

void FiledFieldReader::operator()(std::uint16_t since, std::wstring& value) const
{
    if (Holds(since))
        CDwgInUtil::ReadStringItem(m_pFiler, value);
}
