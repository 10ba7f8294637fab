#include "host/database/entities/EntityListing.h"

#include "host/editor/CommandLineOutput.h"
#include "host/geometry/Tol.h"

#include <cwchar>

namespace cad {

namespace {

std::wstring fixed(double v)
{
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%.4f", v);
    return buf;
}

} // namespace

EntityListing& EntityListing::text(const wchar_t* label, const std::wstring& value)
{
    lines_ += L"\n    ";
    lines_ += label;
    lines_ += L": ";
    lines_ += value;
    return *this;
}

EntityListing& EntityListing::number(const wchar_t* label, double value) { return text(label, fixed(value)); }

EntityListing& EntityListing::integer(const wchar_t* label, long long value) { return text(label, std::to_wstring(value)); }

EntityListing& EntityListing::angle(const wchar_t* label, double radians) { return number(label, radians * 180.0 / kPi); }

EntityListing& EntityListing::point(const wchar_t* label, const Point3d& p)
{
    return text(label, L"X=" + fixed(p.x) + L"  Y=" + fixed(p.y) + L"  Z=" + fixed(p.z));
}

EntityListing& EntityListing::vector(const wchar_t* label, const Vector3d& v) { return point(label, Point3d(v.x, v.y, v.z)); }

void EntityListing::print() const { printToCommandLine(lines_); }

} // namespace cad
