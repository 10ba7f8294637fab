#include "host/database/UndoHistory.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/DbObject.h"
#include "host/filer/ByteFiler.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace cad {

namespace {

int& undoGroupLimit()
{
    static int limit = 50;
    return limit;
}

} // namespace

// The state an object had: its class, owner, erased flag and filed fields
// (bytes [offset, offset + size) of chunk `chunk` of its group). An object
// appended in the group had no state before it: undoing it erases it.
struct UndoHistory::Kept {
    ObjectStub* stub = nullptr;
    const RxClass* cls = nullptr;
    ObjectId owner;
    std::size_t chunk = 0;
    std::size_t offset = 0;
    std::size_t size = 0;
    bool erased = false;
    bool absent = false;
    // Left alone the last time the group was applied (another caller held
    // it open): the object never took the kept state, so applying the
    // group the other way leaves it alone too.
    bool skipped = false;
};

// The filed states of a group, in chunks: a group of many objects grows
// without copying what it already holds, and each state lies whole in one
// chunk. A chunk grows by itself up to its size, so a small group keeps
// little.
struct UndoHistory::KeptBytes {
    static constexpr std::size_t kChunkBytes = std::size_t(1) << 20;
    std::vector<std::vector<std::uint8_t>> chunks;

    // The chunk where the next state goes, its place noted in kept.
    std::vector<std::uint8_t>& placeNext(Kept& kept)
    {
        if (chunks.empty()) {
            chunks.emplace_back();
        } else if (chunks.back().size() >= kChunkBytes) {
            chunks.emplace_back().reserve(kChunkBytes + kChunkBytes / 4);
        }
        kept.chunk = chunks.size() - 1;
        kept.offset = chunks.back().size();
        return chunks.back();
    }
    const std::uint8_t* at(const Kept& kept) const { return chunks[kept.chunk].data() + kept.offset; }
    std::size_t size() const
    {
        std::size_t total = 0;
        for (const auto& c : chunks)
            total += c.size();
        return total;
    }
    void shrink()
    {
        if (!chunks.empty())
            chunks.back().shrink_to_fit();
    }
};

struct UndoHistory::Group {
    std::wstring name;
    std::vector<Kept> kept;
    KeptBytes bytes;
    std::optional<DatabaseHeader> header;
    bool mark = false;

    bool isEmpty() const { return kept.empty() && !header; }
};

UndoHistory::UndoHistory(Database& db) : db_(db) {}

UndoHistory::~UndoHistory() = default;

void UndoHistory::setGroupLimit(int groups)
{
    undoGroupLimit() = std::max(groups, 0);
    for (Database* db : Database::liveDatabases()) {
        UndoHistory& history = db->undoHistory();
        history.trimToLimit();
        history.updateRecording();
    }
}

int UndoHistory::groupLimit() { return undoGroupLimit(); }

void UndoHistory::setEnabled(bool on)
{
    enabled_ = on;
    if (!on)
        clear();
    updateRecording();
}

void UndoHistory::updateRecording()
{
    recording_ = enabled_ && depth_ > 0 && suspended_ == 0 && undoGroupLimit() > 0 && open_;
}

void UndoHistory::beginGroup(const std::wstring& name)
{
    if (depth_++ == 0) {
        open_ = std::make_unique<Group>();
        open_->name = name;
        headerKept_ = false;
        ++serial_;
    }
    updateRecording();
}

void UndoHistory::endGroup()
{
    if (depth_ == 0 || --depth_ > 0)
        return;
    std::unique_ptr<Group> group = std::move(open_);
    updateRecording();
    if (!group || group->isEmpty() || undoGroupLimit() == 0)
        return;
    group->bytes.shrink();
    undo_.push_back(std::move(group));
    ++closed_;
    trimToLimit();
}

bool UndoHistory::revertOpenGroup()
{
    if (!recording_)
        return false;
    apply(*open_, true);
    auto reopened = std::make_unique<Group>();
    reopened->name = open_->name;
    open_ = std::move(reopened);
    headerKept_ = false;
    // Objects changing again are kept again.
    ++serial_;
    return true;
}

void UndoHistory::keepObject(ObjectStub* stub, bool appended)
{
    stub->undoGroup = serial_;
    if (!stub->object)
        return;
    clearRedo();
    Kept kept;
    kept.stub = stub;
    kept.cls = stub->object->isA();
    kept.owner = stub->object->ownerId();
    kept.erased = appended || stub->erased;
    kept.absent = appended;
    std::vector<std::uint8_t>& chunk = open_->bytes.placeNext(kept);
    if (!appended) {
        ByteFiler filer(chunk, FilerType::undo, &db_);
        stub->object->dwgOutFields(&filer);
    }
    kept.size = chunk.size() - kept.offset;
    open_->kept.push_back(kept);
}

void UndoHistory::keepHeader()
{
    headerKept_ = true;
    clearRedo();
    open_->header = db_.header();
}

void UndoHistory::addMark()
{
    auto mark = std::make_unique<Group>();
    mark->name = L"Mark";
    mark->mark = true;
    undo_.push_back(std::move(mark));
    trimToLimit();
}

bool UndoHistory::hasMark() const
{
    return std::any_of(undo_.begin(), undo_.end(), [](const auto& g) { return g->mark; });
}

std::size_t UndoHistory::undoCount() const
{
    return static_cast<std::size_t>(std::count_if(undo_.begin(), undo_.end(), [](const auto& g) { return !g->mark; }));
}

std::size_t UndoHistory::keptBytes() const
{
    std::size_t bytes = 0;
    for (const auto& g : undo_)
        bytes += g->bytes.size();
    for (const auto& g : redo_)
        bytes += g->bytes.size();
    return bytes;
}

template <class Visit> bool UndoHistory::visitBroughtBack(const Visit& visit) const
{
    const auto inGroup = [&](const Group& group) {
        return std::any_of(group.kept.begin(), group.kept.end(),
                           [&](const Kept& kept) { return !kept.erased && visit(kept.stub); });
    };
    return (open_ && inGroup(*open_)) ||
           std::any_of(undo_.begin(), undo_.end(), [&](const auto& group) { return inGroup(*group); });
}

bool UndoHistory::canBringBack(ObjectId id) const
{
    return !id.isNull() && visitBroughtBack([&](const ObjectStub* stub) { return stub == id.stub(); });
}

BringBackIndex UndoHistory::bringBackIndex() const
{
    std::unordered_set<const ObjectStub*> kept;
    visitBroughtBack([&](const ObjectStub* stub) {
        kept.insert(stub);
        return false;
    });
    return BringBackIndex(std::move(kept));
}

void UndoHistory::trimToLimit()
{
    if (undoGroupLimit() == 0) {
        clear();
        return;
    }
    while (undoCount() > static_cast<std::size_t>(undoGroupLimit()))
        undo_.pop_front();
}

void UndoHistory::clearRedo() { redo_.clear(); }

void UndoHistory::clear()
{
    undo_.clear();
    redo_.clear();
}

// A group still open (UNDO BEgin without End) is closed first, so that what
// it did is what U takes back.
void UndoHistory::closeOpenGroup()
{
    if (depth_ > 0) {
        depth_ = 1;
        endGroup();
    }
}

std::optional<std::wstring> UndoHistory::undo()
{
    closeOpenGroup();
    while (!undo_.empty() && undo_.back()->mark)
        undo_.pop_back();
    return undoOne();
}

std::optional<std::wstring> UndoHistory::undoOne()
{
    if (undo_.empty())
        return std::nullopt;
    std::unique_ptr<Group> group = std::move(undo_.back());
    undo_.pop_back();
    apply(*group, true);
    std::wstring name = group->name;
    redo_.push_back(std::move(group));
    return name;
}

std::vector<std::wstring> UndoHistory::undoToMark()
{
    closeOpenGroup();
    std::vector<std::wstring> undone;
    while (!undo_.empty()) {
        if (undo_.back()->mark) {
            undo_.pop_back();
            break;
        }
        undone.push_back(*undoOne());
    }
    return undone;
}

std::optional<std::wstring> UndoHistory::redo()
{
    if (redo_.empty())
        return std::nullopt;
    std::unique_ptr<Group> group = std::move(redo_.back());
    redo_.pop_back();
    apply(*group, false);
    std::wstring name = group->name;
    undo_.push_back(std::move(group));
    return name;
}

// Gives each kept object its kept state and keeps the one it had instead,
// so that applying the group again (the other way) reverses it.
void UndoHistory::apply(Group& group, bool backwards)
{
    suspend();
    skipped_ = 0;
    KeptBytes swapped;
    const auto restoreAt = [&](std::size_t i) { restoreObject(group, group.kept[i], swapped); };
    if (backwards) {
        for (std::size_t i = group.kept.size(); i-- > 0;)
            restoreAt(i);
    }
    if (group.header)
        db_.swapHeader(*group.header);
    if (!backwards) {
        for (std::size_t i = 0; i < group.kept.size(); ++i)
            restoreAt(i);
    }
    swapped.shrink();
    group.bytes = std::move(swapped);
    resume();
}

void UndoHistory::restoreObject(Group& group, Kept& kept, KeptBytes& swapped)
{
    ObjectStub* stub = kept.stub;
    DbObject* obj = nullptr;
    Kept current = kept;
    std::vector<std::uint8_t>& out = swapped.placeNext(current);
    current.size = 0;
    current.skipped = false;
    const auto keepAsItIs = [&](bool skipped) {
        // The kept state stays for the next time.
        const std::uint8_t* state = group.bytes.at(kept);
        out.insert(out.end(), state, state + kept.size);
        current.size = kept.size;
        current.skipped = skipped;
        kept = current;
    };
    if (kept.skipped) {
        keepAsItIs(false);
        return;
    }
    if (!stub->object || stub->object->isA() != kept.cls ||
        openDbObject(obj, ObjectId(stub), OpenMode::forWrite, true, true) != Status::ok) {
        keepAsItIs(true);
        ++skipped_;
        return;
    }
    current.owner = obj->ownerId();
    current.erased = stub->erased;
    current.absent = false;
    {
        ByteFiler filer(out, FilerType::undo, &db_);
        obj->dwgOutFields(&filer);
    }
    current.size = out.size() - current.offset;
    if (kept.erased && !stub->erased)
        obj->erase(true);
    if (!kept.absent) {
        obj->setOwnerId(kept.owner);
        ByteFiler in(group.bytes.at(kept), kept.size, FilerType::undo, &db_);
        obj->dwgInFields(&in);
    }
    if (!kept.erased && stub->erased)
        obj->erase(false);
    obj->close();
    kept = current;
}

} // namespace cad
