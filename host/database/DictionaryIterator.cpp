/*
 * Steps through its own copy of the entries; the constructor and next() both finish with
 * skipErased(), so they stop on a live entry or at the end.
 */
#include "host/database/DictionaryIterator.h"

namespace cad {

DictionaryIterator::DictionaryIterator(std::vector<std::pair<std::wstring, ObjectId>> entries)
    : entries_(std::move(entries))
{
    skipErased();
}

void DictionaryIterator::skipErased()
{
    while (!done() && entries_[pos_].second.isErased())
        ++pos_;
}

bool DictionaryIterator::next()
{
    if (done())
        return false;
    ++pos_;
    skipErased();
    return !done();
}

const std::wstring& DictionaryIterator::name() const
{
    // Static because name() returns a reference, which must stay valid past the end.
    static const std::wstring empty;
    return done() ? empty : entries_[pos_].first;
}

} // namespace cad
