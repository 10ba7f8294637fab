/*
 * Keeps the pairs in a map for lookup by original id, beside a key list that remembers insertion
 * order; the two must hold the same keys.
 */
#include "host/database/IdMapping.h"

namespace cad {

bool IdMapping::compute(IdPair& pair) const
{
    auto it = pairs_.find(pair.key);
    if (it == pairs_.end())
        return false;
    pair = it->second;
    return true;
}

void IdMapping::assign(const IdPair& pair)
{
    // Assigning a key again replaces its pair but keeps its first place in the order.
    if (pairs_.find(pair.key) == pairs_.end())
        order_.push_back(pair.key);
    pairs_[pair.key] = pair;
}

bool IdMapping::change(const IdPair& pair)
{
    auto it = pairs_.find(pair.key);
    if (it == pairs_.end())
        return false;
    it->second = pair;
    return true;
}

bool IdMapping::del(ObjectId key)
{
    if (pairs_.erase(key) == 0)
        return false;
    // A key left behind here would make at() throw in pairs().
    std::erase(order_, key);
    return true;
}

std::vector<IdPair> IdMapping::pairs() const
{
    std::vector<IdPair> out;
    out.reserve(order_.size());
    for (const ObjectId& k : order_)
        out.push_back(pairs_.at(k));
    return out;
}

ObjectId IdMapping::lookup(ObjectId key) const
{
    auto it = pairs_.find(key);
    return it == pairs_.end() ? ObjectId() : it->second.value;
}

void IdMapping::setPendingFields(DbObject* clone, FilerItems items) { pending_.emplace_back(clone, std::move(items)); }

// Moving the list out leaves it empty, so each entry is handed over once.
std::vector<std::pair<DbObject*, FilerItems>> IdMapping::takePendingFields() { return std::move(pending_); }

} // namespace cad
