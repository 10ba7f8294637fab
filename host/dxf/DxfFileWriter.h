#pragma once

#include "host/database/Database.h"
#include "host/database/TableRecordPositions.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace cad {

class DxfGroupWriter;
class Entity;

// Writes a database as the text of a drawing file (DXF AC1015, texts in
// $DWGCODEPAGE ANSI_936, GBK): header, classes, tables, blocks, entities and
// objects, every object under its own handle. Custom objects are followed by
// their filed fields as typed groups; proxies are written as they were read.
// Custom entities carry their proxy graphics, proxies the graphics they were
// read with, unless the drawing's PROXYGRAPHICS is 0.
class CAD_API DxfFileWriter {
public:
    explicit DxfFileWriter(Database& db) : db_(db) {}

    // The whole text.
    Status write(std::string& out);
    // The same text in two parts, the header and classes, then the tables
    // and the rest: a file is written part after part, without copying the
    // whole text once more to join them.
    Status write(std::string& head, std::string& body);
    const std::wstring& errorMessage() const { return message_; }
    // After a write that had to write references to objects not in the
    // file as 0, says how many and the first; else empty.
    const std::wstring& warning() const { return warning_; }
    // A copy that keeps a session's work (an automatic save) leaves out a
    // record that cannot be written (a number no file may hold) and writes
    // the rest, where a save fails as a whole: one broken entity never
    // costs the copy every other change.
    void setLeavesOutUnwritable(bool on) { leavesOut_ = on; }
    // What the last write left out, each as errorMessage would have said it.
    const std::vector<std::wstring>& leftOut() const { return leftOut_; }

private:
    struct ClassEntry {
        std::wstring className;
        std::wstring appName;
        int proxyFlags = 0;
        bool isEntity = false;
    };

    void writeTables(DxfGroupWriter& w);
    void writeBlocks(DxfGroupWriter& w);
    void writeEntities(DxfGroupWriter& w);
    void writeObjects(DxfGroupWriter& w);
    void writeClasses(DxfGroupWriter& w) const;
    void writeBlockEntities(DxfGroupWriter& w, const class BlockTableRecord* block);
    void writeEntity(DxfGroupWriter& w, ObjectId id, bool paperSpace);
    bool writeObject(DxfGroupWriter& w, const DbObject* obj, bool paperSpace = false);
    void noteClass(const DbObject* obj, const std::wstring& type);
    ByteArray proxyGraphicsOf(const Entity* entity);
    void drawProxyGraphics();
    Handle newHandle();
    Handle ensureHostApp();
    Handle sequenceEndHandle(ObjectId entityId);
    bool failed() const { return !message_.empty(); }
    // Runs write; when it failed and records may be left out, the text goes
    // back to where it stood and the failure is noted as left out.
    template <class Write> void keepWhole(DxfGroupWriter& w, Write write);
    void dropDanglingReferences(DxfGroupWriter& body, DxfGroupWriter& header);
    // Room for the text after the header, so that it is not moved as it grows.
    std::size_t expectedBodySize() const;
    // The text as read back and written again, after references were dropped.
    void settle(std::string& out) const;

    Database& db_;
    std::map<std::wstring, ClassEntry> classes_;
    Handle hostAppHandle_;
    std::map<ObjectId, Handle> sequenceEnds_;
    // The file's layer and linetype tables, once a custom entity needs them.
    std::optional<TableRecordPositions> layerPositions_;
    std::optional<TableRecordPositions> linetypePositions_;
    // The proxy graphics of the custom entities, drawn before writing.
    std::unordered_map<ObjectId, ByteArray> graphics_;
    std::wstring message_;
    std::wstring warning_;
    std::vector<std::wstring> leftOut_;
    bool leavesOut_ = false;
    bool settles_ = true;
};

} // namespace cad
