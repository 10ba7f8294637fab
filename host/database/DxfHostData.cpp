/*
 * Writes key and value pairs as one extended-data chain after an application name, and collects
 * them again from a filer.
 */
#include "host/database/DxfHostData.h"

#include "host/filer/DxfFiler.h"

namespace cad {

const wchar_t* const DxfHostData::kAppName = L"CADHOST";

const TypedValue* DxfHostData::find(const std::wstring& key) const
{
    for (const auto& [k, v] : values_)
        if (k == key)
            return &v;
    return nullptr;
}

Status DxfHostData::writeTo(DxfFiler* filer) const
{
    // With no fields, not even the 1001 group is written, so ordinary objects carry no empty
    // chain.
    if (values_.empty())
        return filer->filerStatus();
    filer->writeString(1001, kAppName);
    for (const auto& [key, value] : values_) {
        filer->writeString(1000, key);
        filer->writeItem(value);
    }
    return filer->filerStatus();
}

bool DxfHostData::readFrom(DxfFiler* filer, const TypedValue& current)
{
    if (current.code() != 1001 || current.asText() != kAppName)
        return false;
    TypedValue key, value;
    while (!filer->atEndOfObject() && filer->readItem(key) == Status::ok) {
        // A group that is no key, such as the 1001 of the next application, goes back to the filer
        // for the next reader.
        if (key.code() != 1000 || filer->atEndOfObject() || filer->readItem(value) != Status::ok) {
            filer->pushBackItem();
            break;
        }
        add(key.asText(), value);
    }
    return true;
}

} // namespace cad
