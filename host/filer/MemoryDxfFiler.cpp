/*
 * Appends groups to a list and hands them out through one cursor, pos_, refusing both writes and
 * reads while setError's status is anything but ok.
 */
#include "host/filer/MemoryDxfFiler.h"

namespace cad {

DxfFiler::~DxfFiler() = default;

void MemoryDxfFiler::setError(Status s, const std::wstring& message)
{
    status_ = s;
    message_ = message;
}

Status MemoryDxfFiler::writeItem(const TypedValue& value)
{
    if (status_ != Status::ok)
        return status_;
    groups_.append(value);
    return Status::ok;
}

Status MemoryDxfFiler::readItem(TypedValue& value)
{
    if (status_ != Status::ok)
        return status_;
    // Running out of groups is reported but not stored, so status_ stays ok.
    if (pos_ >= groups_.size())
        return Status::endOfFile;
    value = groups_[pos_++];
    return Status::ok;
}

Status MemoryDxfFiler::pushBackItem()
{
    if (pos_ == 0)
        return Status::invalidInput;
    --pos_;
    return Status::ok;
}

bool MemoryDxfFiler::atEndOfObject() { return pos_ >= groups_.size() || groups_[pos_].code() == 0; }

bool MemoryDxfFiler::atSubclassData(const std::wstring& subclassName)
{
    // The marker is consumed only on a match; otherwise pos_ stays put and another name can be
    // tried.
    if (pos_ < groups_.size() && groups_[pos_].code() == 100 && groups_[pos_].asText() == subclassName) {
        ++pos_;
        return true;
    }
    return false;
}

} // namespace cad
