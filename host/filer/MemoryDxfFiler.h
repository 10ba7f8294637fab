/*
 * Holds one list of groups, one read cursor and one lasting status; writes append at the end
 * wherever the cursor stands, so groups just written can be read from the first one without a
 * rewind if none was read before.
 */
#pragma once

#include "host/base/ResBuf.h"
#include "host/filer/DxfFiler.h"

namespace cad {

// A group-code filer over a list in memory: the drawing-file reader and
// writer fill or drain it per object, and tests use it directly.
class CAD_API MemoryDxfFiler : public DxfFiler {
public:
    explicit MemoryDxfFiler(Database* db = nullptr, FilerType type = FilerType::file) : db_(db), type_(type) {}
    MemoryDxfFiler(ResBuf groups, Database* db = nullptr) : db_(db), type_(FilerType::file), groups_(std::move(groups)) {}

    const ResBuf& groups() const { return groups_; }
    ResBuf& groups() { return groups_; }
    // Clears the error along with the cursor, since a stored error would keep refusing reads; the
    // groups and defaults_ are kept.
    void rewind() { pos_ = 0; status_ = Status::ok; message_.clear(); }
    std::size_t position() const { return pos_; }
    void setIncludesDefaultValues(bool on) { defaults_ = on; }

    Status filerStatus() const override { return status_; }
    void setError(Status s, const std::wstring& message) override;
    const std::wstring& errorMessage() const override { return message_; }
    FilerType filerType() const override { return type_; }
    Database* database() const override { return db_; }
    bool includesDefaultValues() const override { return defaults_; }

    Status writeItem(const TypedValue& value) override;
    Status readItem(TypedValue& value) override;
    Status pushBackItem() override;
    bool atEOF() const override { return pos_ >= groups_.size(); }
    bool atEndOfObject() override;
    bool atSubclassData(const std::wstring& subclassName) override;

private:
    // Held for database() to return; this class does not delete it.
    Database* db_;
    FilerType type_;
    ResBuf groups_;
    // Index of the next group to read; at groups_.size() the end is reached.
    std::size_t pos_ = 0;
    bool defaults_ = false;
    Status status_ = Status::ok;
    std::wstring message_;
};

} // namespace cad
