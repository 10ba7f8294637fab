#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/drawing/FiledBoolean32.h"

#include <cstdint>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace cad {
class DwgFiler;
class ObjectId;
class Point3d;
class Vector3d;
} // namespace cad

// The writer's walk over a record's list of filed fields. The list names
// each field once, in file order, with the record version that added it;
// the writer files every field, FiledFieldReader reads those a record of
// its version holds, and FiledFieldCounter counts them.
class VRELCOMMONLIB_API FiledFieldWriter {
public:
    explicit FiledFieldWriter(cad::DwgFiler* pFiler) : m_pFiler(pFiler) {}

    void operator()(std::uint16_t since, const cad::Point3d& value) const;
    void operator()(std::uint16_t since, const cad::Vector3d& value) const;
    void operator()(std::uint16_t since, double value) const;
    void operator()(std::uint16_t since, bool value) const;
    void operator()(std::uint16_t since, FiledBoolean32<const bool> value) const;
    void operator()(std::uint16_t since, std::int32_t value) const;
    void operator()(std::uint16_t since, const std::wstring& value) const;
    // A hard pointer.
    void operator()(std::uint16_t since, const cad::ObjectId& value) const;
    // The count, then each value.
    void operator()(std::uint16_t since, const std::vector<double>& values) const;
    void operator()(std::uint16_t since, const std::set<std::int32_t>& values) const;
    // An enumeration is filed as its number.
    template <class Enum>
        requires std::is_enum_v<Enum>
    void operator()(std::uint16_t since, Enum value) const
    {
        (*this)(since, static_cast<std::int32_t>(value));
    }

protected:
    cad::DwgFiler* Filer() const { return m_pFiler; }

private:
    cad::DwgFiler* m_pFiler;
};
