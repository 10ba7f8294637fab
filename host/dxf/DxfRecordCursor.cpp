#include "host/dxf/DxfRecordCursor.h"

namespace cad {

DxfRecordCursor::DxfRecordCursor(std::string_view text) : tokenizer_(text) { readPending(); }

void DxfRecordCursor::readPending()
{
    pendingMark_ = tokenizer_.mark();
    hasPending_ = tokenizer_.next(pending_);
}

void DxfRecordCursor::seek(const Mark& mark)
{
    tokenizer_.seek(mark);
    readPending();
}

bool DxfRecordCursor::next(std::vector<DxfRawGroup>& record)
{
    record.clear();
    if (!hasPending_)
        return false;
    // A group 0 (a string, which points into the file) opens a record, so
    // the converted numbers of the records before are no longer needed; the
    // first group of a damaged file may be such a number itself.
    if (pending_.code == 0)
        tokenizer_.releaseValues();
    record.push_back(pending_);
    readPending();
    while (hasPending_ && pending_.code != 0) {
        record.push_back(pending_);
        readPending();
    }
    return !tokenizer_.failed();
}

} // namespace cad
