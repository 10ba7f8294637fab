#pragma once

#include "host/CadApi.h"
#include "host/data/DataType.h"
#include "host/data/Variant.h"

#include <cstdint>
#include <string>

namespace cad {

// An input parameter of a command: bound to the command's "?" marks (or
// the data source's own marks, such as "@Name" for SQLite) by position, in
// the order parameters were appended. The name only finds it again. The
// value is converted to the type when the command runs; a null value binds
// the database null.
class CAD_API OdbcParameter {
public:
    OdbcParameter(std::wstring name, DataType type, int64_t size, Variant value)
        : name_(std::move(name)), type_(type), size_(size), value_(std::move(value))
    {
    }

    const std::wstring& name() const { return name_; }
    DataType type() const { return type_; }
    int64_t size() const { return size_; }
    const Variant& value() const { return value_; }
    void setValue(Variant value) { value_ = std::move(value); }

private:
    std::wstring name_;
    DataType type_;
    int64_t size_;
    Variant value_;
};

} // namespace cad
