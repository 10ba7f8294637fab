/*
 * Reads a record's fields back from a filer, one overload per field type. Each overload first
 * compares the version that added the field with the version of the record, and touches the filer
 * only when the record holds it. Items carry no names here, so the fields must be visited in the
 * order they were written.
 */
#include "common/drawing/FiledFieldReader.h"

#include "common/drawing/CDwgInUtil.h"
#include "host/base/ObjectId.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Vector3d.h"

void FiledFieldReader::operator()(std::uint16_t since, cad::Point3d& value) const
{
    // A field added in version 3 takes no item from a version 2 record and keeps the value it had,
    // so defaults must be set before the walk.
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

void FiledFieldReader::operator()(std::uint16_t since, FiledBoolean32<bool> value) const
{
    // The wrapper is passed by value but holds a reference, so the flag read lands in the record's
    // own field.
    if (Holds(since))
        m_pFiler->readBoolean(&value.value);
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

void FiledFieldReader::operator()(std::uint16_t since, cad::ObjectId& value) const
{
    if (Holds(since))
        m_pFiler->readHardPointerId(&value);
}

void FiledFieldReader::operator()(std::uint16_t since, std::vector<double>& values) const
{
    if (!Holds(since))
        return;
    std::int32_t count = 0;
    m_pFiler->readEntryCount(&count);
    values.assign(static_cast<std::size_t>(count), 0.0);
    for (double& value : values)
        m_pFiler->readDouble(&value);
}

void FiledFieldReader::operator()(std::uint16_t since, std::set<std::int32_t>& values) const
{
    if (!Holds(since))
        return;
    std::int32_t count = 0;
    m_pFiler->readEntryCount(&count);
    // Emptied first, so that members held before the read do not mix with the filed ones.
    values.clear();
    for (; count > 0; --count) {
        std::int32_t value = 0;
        m_pFiler->readInt32(&value);
        values.insert(value);
    }
}
