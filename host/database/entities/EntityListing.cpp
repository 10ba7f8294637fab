/*
 * Builds an entity's listing as one string and prints it in one go. The typed adders turn their
 * value into text and pass through text(), which returns the object so that calls can be chained.
 */
#include "host/database/entities/EntityListing.h"

#include "host/database/entities/CurveSupport.h"
#include "host/platform/CommandLineOutput.h"

namespace cad {

EntityListing& EntityListing::text(const wchar_t* label, const std::wstring& value)
{
    // Each entry opens with its own line break, so none is needed after the last.
    lines_ += L"\n    ";
    lines_ += label;
    lines_ += L": ";
    lines_ += value;
    return *this;
}

EntityListing& EntityListing::number(const wchar_t* label, double value) { return text(label, curvesupport::numberText(value)); }

EntityListing& EntityListing::integer(const wchar_t* label, long long value) { return text(label, std::to_wstring(value)); }

EntityListing& EntityListing::angle(const wchar_t* label, double radians) { return number(label, curvesupport::toDegrees(radians)); }

EntityListing& EntityListing::point(const wchar_t* label, const Point3d& p)
{
    return text(label, curvesupport::pointText(p));
}

// The text is kept, so printing again repeats it.
void EntityListing::print() const { printToCommandLine(lines_); }

} // namespace cad
