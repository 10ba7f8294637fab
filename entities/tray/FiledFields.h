#pragma once

#include "host/base/Status.h"

#include <cstdint>
#include <string>

namespace cad {
class DwgFiler;
class Point3d;
class Vector3d;
} // namespace cad

// The two walks over an entity's list of filed fields. The list names each
// field once, in file order, with the record version that added it: the
// writer writes every field, the reader reads the fields a record of its
// version holds and leaves the others at their defaults.
class FiledFieldWriter {
public:
    explicit FiledFieldWriter(cad::DwgFiler* pFiler) : m_pFiler(pFiler) {}

    void operator()(std::uint16_t since, const cad::Point3d& value) const;
    void operator()(std::uint16_t since, const cad::Vector3d& value) const;
    void operator()(std::uint16_t since, double value) const;
    void operator()(std::uint16_t since, bool value) const;
    void operator()(std::uint16_t since, std::int32_t value) const;
    void operator()(std::uint16_t since, const std::wstring& value) const;

private:
    cad::DwgFiler* m_pFiler;
};

class FiledFieldReader {
public:
    FiledFieldReader(cad::DwgFiler* pFiler, std::uint16_t version) : m_pFiler(pFiler), m_version(version) {}

    void operator()(std::uint16_t since, cad::Point3d& value) const;
    void operator()(std::uint16_t since, cad::Vector3d& value) const;
    void operator()(std::uint16_t since, double& value) const;
    void operator()(std::uint16_t since, bool& value) const;
    void operator()(std::uint16_t since, std::int32_t& value) const;
    // A string the filer fails on reads as empty.
    void operator()(std::uint16_t since, std::wstring& value) const;

private:
    bool Holds(std::uint16_t since) const { return since <= m_version; }

    cad::DwgFiler* m_pFiler;
    std::uint16_t m_version;
};
