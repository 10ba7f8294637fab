#pragma once

#include "host/filer/DxfFiler.h"

#include <string>
#include <vector>

namespace cad {

class DxfTextCodec;

// A group-code filer that formats each group straight into the text of a
// drawing file: codes right-aligned in three places, lines ending in CR LF,
// texts as the codec has them, doubles as the shortest text that reads
// back to the same value (at most 17 significant digits), ids as handles,
// bytes as hexadecimal chunks of 127 bytes.
class CAD_API DxfGroupWriter : public DxfFiler {
public:
    DxfGroupWriter(std::string& out, Database* db, const DxfTextCodec& codec) : out_(out), db_(db), codec_(codec) {}

    Status filerStatus() const override { return status_; }
    void setError(Status s, const std::wstring& message) override;
    const std::wstring& errorMessage() const override { return message_; }
    Database* database() const override { return db_; }

    Status writeItem(const TypedValue& value) override;
    // Writing only.
    Status readItem(TypedValue&) override { return Status::notApplicable; }
    Status pushBackItem() override { return Status::notApplicable; }
    bool atEOF() const override { return true; }
    bool atEndOfObject() override { return true; }
    bool atSubclassData(const std::wstring&) override { return false; }

    // Writes "67 1" (paper space) right after the next "100 AcDbEntity".
    void markPaperSpaceEntity() { paperSpacePending_ = true; }
    // Writes an entity's proxy graphics (92 with their size, then 310
    // chunks) where its common groups end: before the first subclass marker
    // after "100 AcDbEntity", or at endEntityGroups.
    void setEntityGraphics(ByteArray graphics) { entityGraphics_ = std::move(graphics); }
    // The entity's own groups are written: what is still pending goes out.
    void endEntityGroups();
    void writeRaw(int code, std::string_view value);
    // Groups 5 and 105 give the handle of the record they stand in.
    void writeHandle(int code, Handle h);

    // A reference to an object (an id group), where its handle stands.
    struct Reference {
        std::size_t offset;
        Handle handle;
        int code;
    };
    // The handles of the records written (groups 5 and 105), in order.
    const std::vector<Handle>& recordHandles() const { return recordHandles_; }
    // Writes "0" instead of each reference to a handle that the sorted list
    // lacks, as a reader would find no object there; answers them.
    std::vector<Reference> dropReferencesOutside(const std::vector<Handle>& sortedHandles);

    // Where the text stands: rewind goes back there, dropping what was
    // written since (a record that could not be written whole) and the
    // error it met.
    struct Position {
        std::size_t text;
        std::size_t records;
        std::size_t references;
    };
    Position position() const { return {out_.size(), recordHandles_.size(), references_.size()}; }
    void rewind(const Position& at);

private:
    void code(int c);
    // A number the reader refuses (not finite, beyond isDrawingNumber)
    // sets the error, naming the group.
    void real(int c, double d);
    void newline() { out_ += "\r\n"; }
    void writeEntityGraphics();

    std::string& out_;
    Database* db_;
    const DxfTextCodec& codec_;
    Status status_ = Status::ok;
    std::wstring message_;
    bool paperSpacePending_ = false;
    ByteArray entityGraphics_;
    bool inEntityGroups_ = false;
    std::vector<Handle> recordHandles_;
    std::vector<Reference> references_;
};

} // namespace cad
