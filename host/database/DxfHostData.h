#pragma once

#include "host/base/Status.h"
#include "host/base/TypedValue.h"

#include <string>
#include <utility>
#include <vector>

namespace cad {

class DxfFiler;

// Fields of host objects that drawing files have no group for (a hidden
// layer, a layer description, a text style's TrueType face ...). They travel
// as the extended data of the application "CADHOST" at the end of the
// object's groups, as key (1000) and value pairs, so other programs keep or
// ignore them; the host reads them back into the fields.
class CAD_API DxfHostData {
public:
    static const wchar_t* const kAppName;

    void add(const std::wstring& key, const TypedValue& value) { values_.emplace_back(key, value); }
    void addFlag(const std::wstring& key, bool on) { if (on) add(key, TypedValue(1070, 1)); }
    bool empty() const { return values_.empty(); }
    const TypedValue* find(const std::wstring& key) const;
    bool flag(const std::wstring& key) const { return find(key) != nullptr; }

    Status writeTo(DxfFiler* filer) const;
    // Whether the group just read starts the host's chain; if so, reads the
    // chain's pairs (up to the end of the object or the next application).
    bool readFrom(DxfFiler* filer, const TypedValue& current);

private:
    std::vector<std::pair<std::wstring, TypedValue>> values_;
};

} // namespace cad
