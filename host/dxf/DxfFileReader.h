#pragma once

#include "host/database/Database.h"
#include "host/dxf/DxfTextCodec.h"
#include "host/dxf/DxfRawGroup.h"
#include "host/dxf/DxfSectionScan.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

class BlockTableRecord;
class DxfFileBuffer;
class DxfRecordCursor;
class Entity;

// Reads the text of a drawing file into an empty database: its header,
// classes, tables, blocks, entities and objects, keeping every handle.
// Objects of unknown classes (and of classes whose reader asks for it) are
// kept as proxies with their groups; the typed groups of custom objects take
// precedence over their own drawing-file form. Missing standard objects
// (tables, layer 0, layouts ...) are added, so files of any version give a
// complete drawing.
class CAD_API DxfFileReader {
public:
    // How the reader finds the sections before it builds them (objects
    // before the entities that point to them), and the largest handle of
    // the file, above which the objects it makes take theirs.
    enum class SectionSearch {
        // ASCII files: their ENDSEC lines (DxfSectionIndex) and the header's
        // $HANDSEED, both checked while the sections are read. A file they
        // do not hold for (a seed not above every handle while the read
        // made objects, a damaged file) is read again the other way, so the
        // drawing and the messages are those of that way.
        byEndLines,
        // A pass over every group of the file first (DxfSectionScan).
        everyGroup,
    };

    explicit DxfFileReader(Database& db, SectionSearch search = SectionSearch::byEndLines);
    ~DxfFileReader();

    Status read(std::string_view text);
    // The same from a file's buffer, giving back the memory of what it has
    // read for good as it goes.
    Status read(DxfFileBuffer& file);
    // "line N: what went wrong" after a failed read ("byte N: ..." in a
    // binary file).
    const std::wstring& errorMessage() const { return message_; }
    std::uint32_t errorPosition() const { return errorPosition_; }

private:
    struct ClassInfo;
    struct Record;
    class Failure;

    Status readText(std::string_view text);
    // The first pass: where the sections begin, the version and code page,
    // the largest handle, and faults of the file's structure.
    Status readAfterScan(std::string_view text);
    void scanFile(std::string_view text);
    // False when the file needs the pass over every group.
    bool readByEndLines(std::string_view text);
    bool startFromHeader(std::string_view text);
    // Whether the handles the read gave out are those the seed above the
    // file's largest handle would have given.
    bool seedHeld() const;
    void readSections();
    void enterSection(const DxfSectionScan::Section& section);
    void readSection(const DxfSectionScan::Section& section);
    // Checks that the section read ended at the ENDSEC its layout names.
    void leaveSection(const DxfSectionScan::Section& section);
    void readHeader();
    void readClasses();
    void readTables();
    void readTable();
    // Entities of the ENTITIES section, or blocks with their entities.
    void readEntities(bool blocks);
    void readObjects();
    void createBlocksOfOldFiles();
    // What follows the sections; the header's variables come last
    // (applyHeader), as they name what the read made.
    void finish();
    void applyHeader();
    // Links each layout to the block record that names it.
    void linkLayoutsAndBlocks();
    // Registers the applications of the extended data read.
    void registerApplications();

    // The next record into record_; false at the end of the file.
    bool nextRecord();
    // Notes the largest handle of the record's groups 5 and 105 (but a
    // $HANDSEED) and refuses handles past half the range.
    void noteHandles();
    // The next record of the section being read; false at its ENDSEC.
    bool nextInSection();
    bool recordIs(std::string_view name) const;
    // Gives back the buffer's memory of the section's records before the
    // current one, in steps of a few megabytes.
    void releaseReadBytes();
    Record parseRecord();
    TypedValue value(std::size_t& i);
    std::wstring text(const DxfRawGroup& g) const;
    double real(const DxfRawGroup& g) const;
    std::int64_t integer(const DxfRawGroup& g) const;
    ObjectId idOf(std::string_view handleText);
    [[noreturn]] void fail(const DxfRawGroup& g, const std::wstring& message) const;

    // The class to make of a record in ENTITIES or BLOCKS (entity) or in
    // OBJECTS, null for a proxy; a known class of the other kind fails.
    const RxClass* classFor(const Record& rec, bool entity);
    // The class a record names by its drawing-file name and markers.
    const RxClass* classOf(const Record& rec);
    DbObject* makeObject(Record& rec, bool entity);
    DbObject* makeObjectOfClass(Record& rec, bool entity);
    // An object of the class read from the record's groups and fields; null
    // when the class refuses them, which then stay in the record.
    DbObject* readObjectOfClass(const RxClass& cls, Record& rec);
    void setCommonData(DbObject* obj, const Record& rec);
    ObjectId addEntity(Record& rec, BlockTableRecord* owner);
    void ensureLayer(const Record& rec);
    BlockTableRecord* blockFor(const Record& blockBegin);
    BlockTableRecord* openBlock(ObjectId id);
    void closeBlocks();

    Database& db_;
    SectionSearch search_;
    std::uint64_t largestHandle_ = 0;
    Handle seedBefore_; // the database's own, before the read
    Handle seed_; // the one the read started from
    DxfRecordCursor* cursor_ = nullptr;
    DxfFileBuffer* file_ = nullptr;
    std::size_t recordOffset_ = 0;
    std::size_t releasedTo_ = 0;
    std::vector<DxfRawGroup> record_;
    std::vector<DxfSectionScan::Section> sections_;
    std::unique_ptr<DxfTextCodec> codec_;
    std::map<std::wstring, ResBuf> header_;
    std::map<std::string, ClassInfo, std::less<>> classes_;
    std::map<std::string, const RxClass*, std::less<>> classCache_;
    std::map<std::string, std::vector<const RxClass*>, std::less<>> classesByDxfName_;
    ObjectId byLayerLinetype_;
    std::wstring knownLayer_;
    std::wstring decoded_; // room for the texts of the groups
    ObjectId tables_[9];
    ObjectId nod_;
    std::map<ObjectId, BlockTableRecord*> openBlocks_;
    std::set<std::wstring> xdataApps_;
    std::wstring message_;
    std::uint32_t errorPosition_ = 0;
};

} // namespace cad
