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

// The reader's walk over a record's list of filed fields (see
// FiledFieldWriter): it reads the fields a record of its version holds and
// leaves the others as they are.
class VRELCOMMONLIB_API FiledFieldReader {
public:
    FiledFieldReader(cad::DwgFiler* pFiler, std::uint16_t version) : m_pFiler(pFiler), m_version(version) {}

    void operator()(std::uint16_t since, cad::Point3d& value) const;
    void operator()(std::uint16_t since, cad::Vector3d& value) const;
    void operator()(std::uint16_t since, double& value) const;
    void operator()(std::uint16_t since, bool& value) const;
    void operator()(std::uint16_t since, FiledBoolean32<bool> value) const;
    void operator()(std::uint16_t since, std::int32_t& value) const;
    // A string the filer fails on reads as empty.
    void operator()(std::uint16_t since, std::wstring& value) const;
    void operator()(std::uint16_t since, cad::ObjectId& value) const;
    // A count larger than the items left is refused before anything is
    // allocated (the filer's status tells).
    void operator()(std::uint16_t since, std::vector<double>& values) const;
    void operator()(std::uint16_t since, std::set<std::int32_t>& values) const;
    template <class Enum>
        requires std::is_enum_v<Enum>
    void operator()(std::uint16_t since, Enum& value) const
    {
        auto number = static_cast<std::int32_t>(value);
        (*this)(since, number);
        value = static_cast<Enum>(number);
    }

protected:
    bool Holds(std::uint16_t since) const { return since <= m_version; }
    cad::DwgFiler* Filer() const { return m_pFiler; }
    std::uint16_t Version() const { return m_version; }

private:
    cad::DwgFiler* m_pFiler;
    std::uint16_t m_version;
};
