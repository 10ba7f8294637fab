/*
 * Files a record's fields through the filer, one overload per field type, in the order the walk
 * visits them. The version argument is left unnamed because nothing is skipped: a record is always
 * written with its full set of fields, so the version filed with it has to be the newest one in
 * the list.
 */
#include "common/drawing/FiledFieldWriter.h"

#include "host/base/ObjectId.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Vector3d.h"

void FiledFieldWriter::operator()(std::uint16_t, const cad::Point3d& value) const { m_pFiler->writePoint3d(value); }

void FiledFieldWriter::operator()(std::uint16_t, const cad::Vector3d& value) const { m_pFiler->writeVector3d(value); }

void FiledFieldWriter::operator()(std::uint16_t, double value) const { m_pFiler->writeDouble(value); }

void FiledFieldWriter::operator()(std::uint16_t, bool value) const { m_pFiler->writeBool(value); }

void FiledFieldWriter::operator()(std::uint16_t, FiledBoolean32<const bool> value) const
{
    m_pFiler->writeBoolean(value.value);
}

void FiledFieldWriter::operator()(std::uint16_t, std::int32_t value) const { m_pFiler->writeInt32(value); }

void FiledFieldWriter::operator()(std::uint16_t, const std::wstring& value) const { m_pFiler->writeString(value); }

void FiledFieldWriter::operator()(std::uint16_t, const cad::ObjectId& value) const
{
    m_pFiler->writeHardPointerId(value);
}

void FiledFieldWriter::operator()(std::uint16_t, const std::vector<double>& values) const
{
    // The count goes first because the reader sizes its loop by it: 1.5 and 2.5 are filed as 2,
    // 1.5, 2.5.
    m_pFiler->writeInt32(static_cast<std::int32_t>(values.size()));
    for (double value : values)
        m_pFiler->writeDouble(value);
}

void FiledFieldWriter::operator()(std::uint16_t, const std::set<std::int32_t>& values) const
{
    m_pFiler->writeInt32(static_cast<std::int32_t>(values.size()));
    // A set is walked in ascending order, so equal sets give the same items however they were
    // filled.
    for (std::int32_t value : values)
        m_pFiler->writeInt32(value);
}
