/*
 * Searches the vertex list by id from the front, whatever the current position, stopping at the
 * first match.
 */
#include "host/database/entities/VertexIterator.h"

namespace cad {

bool VertexIterator::seek(ObjectId id)
{
    for (pos_ = 0; pos_ < static_cast<long>(items_.size()); ++pos_)
        if (items_[pos_].first == id)
            return true;
    return false;
}

} // namespace cad
