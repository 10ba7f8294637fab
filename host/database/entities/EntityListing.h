#pragma once

#include "host/geometry/Point3d.h"

#include <string>

namespace cad {

// The lines an entity adds to its listing on the command line, one labelled
// value per line, numbers in the host's fixed format.
class EntityListing {
public:
    EntityListing& text(const wchar_t* label, const std::wstring& value);
    EntityListing& number(const wchar_t* label, double value);
    EntityListing& integer(const wchar_t* label, long long value);
    EntityListing& angle(const wchar_t* label, double radians);
    EntityListing& point(const wchar_t* label, const Point3d& p);
    EntityListing& vector(const wchar_t* label, const Vector3d& v);
    // Prints the lines collected so far.
    void print() const;

private:
    std::wstring lines_;
};

} // namespace cad
