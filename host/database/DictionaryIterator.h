#pragma once

#include "host/database/Database.h"

#include <string>
#include <utility>
#include <vector>

namespace cad {

// Walks the entries of a dictionary in the order they were added; the
// entries are taken when the iterator is made. Erased objects are skipped.
class CAD_API DictionaryIterator {
public:
    explicit DictionaryIterator(std::vector<std::pair<std::wstring, ObjectId>> entries);

    bool done() const { return pos_ >= entries_.size(); }
    bool next();
    const std::wstring& name() const;
    ObjectId objectId() const { return done() ? ObjectId() : entries_[pos_].second; }
    template <class T> Status getObject(T*& obj, OpenMode mode = OpenMode::forRead) const
    {
        return done() ? Status::invalidIndex : openObject(obj, objectId(), mode);
    }

private:
    void skipErased();

    std::vector<std::pair<std::wstring, ObjectId>> entries_;
    std::size_t pos_ = 0;
};

} // namespace cad
