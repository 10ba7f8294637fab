/*
 * Turns a Database into the text of a DXF file in two strings: a head with the header and classes,
 * and a body with the tables, blocks, entities and objects. The body is written first, because
 * writing its records collects the classes to list and may take new handles. Before that, the
 * host's application is registered and custom entities are drawn, as both can add to the drawing.
 * Each record goes through writeObject, and keepWhole can cut a failed one out again. At the end,
 * references to objects without a record are written as 0, and the text may then be read back and
 * saved once more.
 */
#include "host/dxf/DxfFileWriter.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/DimStyleTableRecord.h"
#include "host/database/DrawingConsumers.h"
#include "host/database/DxfHostData.h"
#include "host/database/Entity.h"
#include "host/database/ProxyEntity.h"
#include "host/database/ProxyObject.h"
#include "host/database/RegAppTable.h"
#include "host/database/RegAppTableRecord.h"
#include "host/database/SymbolTable.h"
#include "host/dxf/DxfFieldGroups.h"
#include "host/dxf/DxfFileReader.h"
#include "host/dxf/DxfGroupWriter.h"
#include "host/dxf/DxfHeaderVariables.h"
#include "host/dxf/DxfTextCodec.h"
#include "host/filer/MemoryFiler.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include <sys/mman.h>

namespace cad {

namespace {

// One row of the CLASSES section for a class of the host itself. noteClass finds the row by
// dxfName; a host type without a row gets no class entry.
struct StandardClass {
    const wchar_t* dxfName;
    const wchar_t* className;
    const wchar_t* appName;
    int proxyFlags;
    bool isEntity;
};

// Types of AC1015 that files list as classes.
constexpr StandardClass kStandardClasses[] = {
    {L"LWPOLYLINE", L"AcDbPolyline", L"AutoCAD 2000", 0, true},
    {L"HATCH", L"AcDbHatch", L"ObjectDBX Classes", 0, true},
    {L"IMAGE", L"AcDbRasterImage", L"ISM", 127, true},
    {L"WIPEOUT", L"AcDbWipeout", L"WipeOut", 127, true},
    {L"XRECORD", L"AcDbXrecord", L"AutoCAD 2000", 0, false},
    {L"LAYOUT", L"AcDbLayout", L"ObjectDBX Classes", 0, false},
    {L"PLOTSETTINGS", L"AcDbPlotSettings", L"ObjectDBX Classes", 0, false},
    {L"IMAGEDEF", L"AcDbRasterImageDef", L"ISM", 0, false},
    {L"IMAGEDEF_REACTOR", L"AcDbRasterImageDefReactor", L"ISM", 1, false},
    {L"RASTERVARIABLES", L"AcDbRasterVariables", L"ISM", 0, false},
    {L"ACDBPLACEHOLDER", L"AcDbPlaceHolder", L"ObjectDBX Classes", 0, false},
};

// Pairs the Database method that gives a table's id with the name written for that table.
// writeTables calls the method through the pointer.
struct TableName {
    ObjectId (Database::*id)() const;
    const char* name;
};

// The tables are written in this order. The names APPID and DIMSTYLE are also compared in
// writeTables to add their extra groups, so a changed spelling here would silently drop those
// groups.
constexpr TableName kTableOrder[] = {
    {&Database::viewportTableId, "VPORT"},   {&Database::linetypeTableId, "LTYPE"},
    {&Database::layerTableId, "LAYER"},      {&Database::textStyleTableId, "STYLE"},
    {&Database::viewTableId, "VIEW"},        {&Database::ucsTableId, "UCS"},
    {&Database::regAppTableId, "APPID"},     {&Database::dimStyleTableId, "DIMSTYLE"},
    {&Database::blockTableId, "BLOCK_RECORD"},
};

// Null means that the object is not a proxy, and callers use it as that test. Otherwise the
// pointer leads into the proxy itself and must not outlive it.
const ProxyData* proxyDataOf(const DbObject* obj)
{
    if (auto* pe = ProxyEntity::cast(obj))
        return &pe->proxyData();
    if (auto* po = ProxyObject::cast(obj))
        return &po->proxyData();
    return nullptr;
}

// A proxy goes by the name it was read with, so that it keeps its type in the file. Without a
// drawing-file name the class name serves in capitals: AcDbSample would give ACDBSAMPLE.
std::wstring typeNameOf(const DbObject* obj)
{
    if (const ProxyData* data = proxyDataOf(obj))
        return data->dxfName.empty() ? obj->isA()->dxfName() : data->dxfName;
    const RxClass* cls = obj->isA();
    if (!cls->dxfName().empty())
        return cls->dxfName();
    return toUpper(cls->name());
}

bool isWritten(ObjectId id) { return id.isValid() && !id.isEffectivelyErased(); }

// Narrows character by character without the codec, so it only suits names made of ASCII
// characters; others would lose their upper bits.
std::string ascii(const std::wstring& s) { return std::string(s.begin(), s.end()); }

// The text of a large drawing fills fresh memory: advised to huge pages,
// filling it takes a few page faults instead of one per 4 KiB, which cost a
// good part of a save in a virtual machine (the reader's buffer does the same).
void adviseHugePages(std::string& text)
{
    // madvise wants a page-aligned start, so the range shrinks to the whole pages inside the
    // buffer. For a start of 4100 and a capacity of 2097152, begin is 8192 and end 2101248, which
    // is 511 pages.
    constexpr std::uintptr_t kPage = 4096;
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    // The capacity counts here, not the size: the string must already be reserved but may still be
    // empty. A buffer below 2 MiB cannot hold even one huge page.
    if (text.capacity() < kHugePage)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t begin = (start + kPage - 1) / kPage * kPage;
    const std::uintptr_t end = (start + text.capacity()) / kPage * kPage;
    if (begin < end)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE); // only advice
}

} // namespace

// Gives the handle for the SEQEND that writeEntity adds after an entity's vertices or attributes.
// It comes from an erased SEQEND proxy owned by the entity, or from one made now; the map
// remembers the result by entity.
Handle DxfFileWriter::sequenceEndHandle(ObjectId entityId)
{
    if (sequenceEnds_.empty()) {
        // The entry under the null id marks the map as filled. Without it, a drawing with no kept
        // SEQEND would be searched again on the next call if nothing had been added.
        sequenceEnds_[ObjectId()] = Handle();
        for (const ObjectId& id : db_.allObjectIds())
            if (auto* proxy = ProxyEntity::cast(id.object()); proxy && id.isErased() && proxy->originalDxfName() == L"SEQEND")
                sequenceEnds_[proxy->ownerId()] = id.handle();
    }
    if (auto it = sequenceEnds_.find(entityId); it != sequenceEnds_.end())
        return it->second;
    // Kept erased under the entity, so that the next save writes the same handle.
    ProxyData data;
    // With equal class and drawing-file names, noteClass lists no class for such a proxy.
    data.dxfName = data.className = L"SEQEND";
    data.proxyFlags = ProxyData::kEraseAllowed;
    auto* end = new ProxyEntity(std::move(data));
    ObjectId id;
    // An object the database did not take still belongs to this method. The handle returned
    // instead is not remembered, so a later call for the same entity tries again.
    if (db_.addObject(end, id, entityId) != Status::ok) {
        delete end;
        return newHandle();
    }
    // Erased before it is closed, so that isWritten keeps it out of the file while the search
    // above can still find it by its owner.
    end->erase();
    end->close();
    return sequenceEnds_[entityId] = id.handle();
}

// A null result means that the drawing's own table holds the application and writes it like the
// other records. Any other result is the handle under which writeTables adds an APPID record to
// the file alone.
Handle DxfFileWriter::ensureHostApp()
{
    // The application of the host's own extended data is registered in the
    // drawing; a drawing that cannot take it gets it in the file only.
    RegAppTable* apps = nullptr;
    if (db_.getRegAppTable(apps, OpenMode::forRead) != Status::ok)
        return newHandle();
    const bool known = apps->has(DxfHostData::kAppName);
    // Closed before the table is opened again for writing. A drawing that already knows the
    // application is thus never opened for writing here.
    apps->close();
    if (known)
        return Handle();
    if (db_.getRegAppTable(apps, OpenMode::forWrite) != Status::ok)
        return newHandle();
    auto* record = new RegAppTableRecord();
    record->setName(DxfHostData::kAppName);
    const Status s = apps->add(record);
    apps->close();
    // A record the table refused is still owned here and must be deleted; one it accepted is only
    // closed.
    if (s != Status::ok) {
        delete record;
        return newHandle();
    }
    record->close();
    return Handle();
}

// Starts at the database's seed and steps over handles already taken: with a seed of 50 and both
// 50 and 51 in use, the result is 52.
Handle DxfFileWriter::newHandle()
{
    Handle h = db_.handseed();
    ObjectId id;
    while (db_.getObjectId(id, false, h) == Status::ok)
        ++h;
    // Creating the id makes the lookup above succeed for this handle from now on, so two calls in
    // a row cannot give the same one.
    db_.getObjectId(id, true, h); // reserves the handle
    return h;
}

// Notes a type the first time it is met; later objects of that type change nothing. Proxies supply
// the class data they carry, custom classes their RxClass, and host classes their row in
// kStandardClasses, if there is one.
void DxfFileWriter::noteClass(const DbObject* obj, const std::wstring& type)
{
    if (classes_.count(type))
        return;
    const bool isEntity = Entity::cast(obj) != nullptr;
    if (const ProxyData* data = proxyDataOf(obj)) {
        // A proxy without a class name, or with one equal to its drawing-file name, has no class
        // to declare.
        if (data->className != data->dxfName && !data->className.empty())
            classes_[type] = ClassEntry{data->className, data->appName, data->proxyFlags, isEntity};
        return;
    }
    const RxClass* cls = obj->isA();
    if (!cls->isHostClass()) {
        classes_[type] = ClassEntry{cls->name(), cls->appName(), cls->proxyFlags(), isEntity};
        return;
    }
    for (const StandardClass& sc : kStandardClasses)
        if (type == sc.dxfName)
            classes_[type] = ClassEntry{sc.className, sc.appName, sc.proxyFlags, sc.isEntity};
}

// The graphics come from one of three places: a proxy returns those it stores, a host class has
// none, and a custom entity is drawn now. With the drawing's proxygraphics at 0 the result is
// empty, even for proxies.
ByteArray DxfFileWriter::proxyGraphicsOf(const Entity* entity)
{
    if (db_.proxygraphics() == 0)
        return {};
    if (auto* proxy = ProxyEntity::cast(entity))
        return proxy->proxyData().graphics;
    if (entity->isA()->isHostClass())
        return {};
    // Built at the first custom entity drawn and shared by the rest. write() resets both, so that
    // a later save sees the layers and linetypes as they are then.
    if (!layerPositions_) {
        layerPositions_.emplace(db_.layerTableId());
        linetypePositions_.emplace(db_.linetypeTableId());
    }
    return DrawingConsumers::proxyGraphics(entity, *layerPositions_, *linetypePositions_);
}

// Drawing a custom entity may add to the drawing (a table adds the text
// style of its vertical texts): all are drawn before anything is written, so
// that the file holds what their graphics refer to.
void DxfFileWriter::drawProxyGraphics()
{
    graphics_.clear();
    if (db_.proxygraphics() == 0)
        return;
    auto* table = BlockTable::cast(db_.blockTableId().object());
    for (const ObjectId& blockId : table ? table->recordIds() : ObjectIdArray()) {
        auto* block = BlockTableRecord::cast(blockId.object());
        for (const ObjectId& id : block ? block->entityIds() : ObjectIdArray()) {
            auto* entity = Entity::cast(id.object());
            // Proxies need no drawing, as their graphics are stored, and host classes have none.
            // What is not kept in graphics_, such as the subentities of an entity, gets its
            // graphics in writeObject.
            if (entity && isWritten(id) && !entity->isA()->isHostClass() && !ProxyEntity::cast(entity))
                graphics_.emplace(id, proxyGraphicsOf(entity));
        }
    }
}

// Writes one record: type, handle, reactors, extension dictionary, owner, the class's own groups,
// the typed field groups and last the extended data. On failure it returns false and leaves a
// half-written record behind, which only keepWhole takes back. An earlier message is not replaced,
// so the first failure is the one reported.
bool DxfFileWriter::writeObject(DxfGroupWriter& w, const DbObject* obj, bool paperSpace)
{
    const std::wstring type = typeNameOf(obj);
    noteClass(obj, type);
    w.writeRaw(0, ascii(type));
    // DXF puts the handle of a DIMSTYLE record in group 105, where other records use 5. The reader
    // looks at both.
    w.writeHandle(DimStyleTableRecord::cast(obj) ? 105 : 5, obj->handle());
    // Erased reactors are sorted out first, so that an object with none left gets no empty
    // ACAD_REACTORS group.
    ObjectIdArray reactors;
    for (const ObjectId& id : obj->persistentReactors())
        if (isWritten(id))
            reactors.push_back(id);
    if (!reactors.empty()) {
        w.writeRaw(102, "{ACAD_REACTORS");
        for (const ObjectId& id : reactors)
            w.writeObjectId(330, id);
        w.writeRaw(102, "}");
    }
    if (isWritten(obj->extensionDictionary())) {
        w.writeRaw(102, "{ACAD_XDICTIONARY");
        w.writeObjectId(360, obj->extensionDictionary());
        w.writeRaw(102, "}");
    }
    w.writeObjectId(330, obj->ownerId());
    if (paperSpace)
        w.markPaperSpaceEntity();
    if (auto* entity = Entity::cast(obj)) {
        const auto drawn = graphics_.find(obj->objectId());
        // Moving the drawn graphics out frees their memory as the body grows, but leaves the entry
        // in graphics_ spent. expectedBodySize therefore has to add up the sizes before the first
        // record is written.
        w.setEntityGraphics(drawn != graphics_.end() ? std::move(drawn->second) : proxyGraphicsOf(entity));
    }
    Status s = obj->dxfOutFields(&w);
    w.endEntityGroups();
    ResBuf fieldGroups;
    // A proxy gives back the fields it was read with. A custom object is also filed in its
    // drawing-file form, and those items follow its DXF groups as typed groups, which the reader
    // prefers. Host classes have their DXF groups only.
    if (const ProxyData* data = proxyDataOf(obj)) {
        if (!data->fields.empty())
            DxfFieldGroups::toGroups(data->fields, fieldGroups);
    } else if (s == Status::ok && !obj->isA()->isHostClass()) {
        // Reached only after dxfOutFields succeeded, as the status is overwritten here and an
        // earlier error would be lost.
        MemoryFiler fields(FilerType::file, &db_);
        s = obj->dwgOutFields(&fields);
        if (s == Status::ok && !fields.items().empty())
            DxfFieldGroups::toGroups(fields.items(), fieldGroups);
    }
    for (const TypedValue& g : fieldGroups)
        w.writeItem(g);
    for (const TypedValue& g : obj->xData())
        w.writeItem(g);
    // The writer keeps its own status, so one check at the end covers the groups written above.
    if (s == Status::ok)
        s = w.filerStatus();
    if (s != Status::ok && !failed())
        message_ = L"the " + type + L" " + obj->handle().toString() + L" could not be written " +
                   (w.errorMessage().empty() ? L"(" + std::wstring(statusText(s), statusText(s) +
                                                                     std::char_traits<char>::length(statusText(s))) + L")"
                                             : L"(" + w.errorMessage() + L")");
    return s == Status::ok;
}

// Runs write as a unit that is either kept or taken back. After a failure with leavesOut_ set, the
// text returns to where it began, the message moves to leftOut_ and the save goes on. Without
// leavesOut_ the message stays, and the callers' failed() checks end the save.
template <class Write> void DxfFileWriter::keepWhole(DxfGroupWriter& w, Write write)
{
    const DxfGroupWriter::Position start = w.position();
    write();
    if (!leavesOut_ || !failed())
        return;
    w.rewind(start);
    leftOut_.push_back(std::move(message_));
    // A moved-from string may still hold text, so it is emptied explicitly; otherwise the failure
    // could seem to persist.
    message_.clear();
}

// Writes an entity, its subentities and the SEQEND that closes them. If the entity itself is
// erased or fails, nothing that belongs to it follows.
void DxfFileWriter::writeEntity(DxfGroupWriter& w, ObjectId id, bool paperSpace)
{
    auto* entity = Entity::cast(id.object());
    if (!entity || !isWritten(id) || !writeObject(w, entity, paperSpace))
        return;
    const ObjectIdArray subentities = entity->subentityIds();
    bool endWritten = false;
    for (const ObjectId& sub : subentities) {
        if (!isWritten(sub) || !sub.object())
            continue;
        writeObject(w, sub.object(), paperSpace);
        // Set anew for each subentity written, so only a SEQEND in last place counts as the end.
        endWritten = typeNameOf(sub.object()) == L"SEQEND";
    }
    // An insert without attributes needs no SEQEND, but a POLYLINE gets one even without vertices.
    // An entity whose subentities are all erased gets one too, as the list itself is not empty.
    if (endWritten || (subentities.empty() && typeNameOf(entity) != L"POLYLINE"))
        return;
    // Vertices and attributes end with a SEQEND the entity does not keep.
    w.writeRaw(0, "SEQEND");
    w.writeHandle(5, sequenceEndHandle(id));
    w.writeObjectId(330, id);
    w.writeRaw(100, "AcDbEntity");
    if (paperSpace)
        w.writeRaw(67, "1");
    w.writeString(8, entity->layer().empty() ? std::wstring(L"0") : entity->layer());
}

// Each entity is a unit of its own for keepWhole: a vertex that fails takes its whole polyline
// out, but not the entities around it.
void DxfFileWriter::writeBlockEntities(DxfGroupWriter& w, const BlockTableRecord* block)
{
    const bool paper = block->isPaperSpace();
    for (const ObjectId& id : block->entityIds())
        if (!failed())
            keepWhole(w, [&] { writeEntity(w, id, paper); });
}

void DxfFileWriter::writeTables(DxfGroupWriter& w)
{
    w.writeRaw(0, "SECTION");
    w.writeRaw(2, "TABLES");
    for (const TableName& t : kTableOrder) {
        auto* table = SymbolTable::cast((db_.*t.id)().object());
        if (!table)
            continue;
        const ObjectIdArray records = table->recordIds();
        const bool appIds = std::string_view(t.name) == "APPID";
        w.writeRaw(0, "TABLE");
        w.writeRaw(2, t.name);
        w.writeHandle(5, table->handle());
        w.writeRaw(330, "0");
        w.writeRaw(100, "AcDbSymbolTable");
        // The count includes the record added below for the host's application: three registered
        // applications and that one give 4.
        w.writeInt16(70, static_cast<std::int16_t>(records.size() + (appIds && !hostAppHandle_.isNull() ? 1 : 0)));
        if (std::string_view(t.name) == "DIMSTYLE") {
            w.writeRaw(100, "AcDbDimStyleTable");
            w.writeRaw(71, "0");
        }
        // Table records are written without keepWhole, so one that fails ends the save even when
        // leavesOut_ is set.
        for (const ObjectId& id : records)
            if (!failed())
                writeObject(w, id.object());
        // Only reached with a handle when ensureHostApp could not register the application. The
        // record is then spelled out here, as no object stands behind it.
        if (appIds && !hostAppHandle_.isNull()) {
            w.writeRaw(0, "APPID");
            w.writeHandle(5, hostAppHandle_);
            w.writeObjectId(330, table->objectId());
            w.writeRaw(100, "AcDbSymbolTableRecord");
            w.writeRaw(100, "AcDbRegAppTableRecord");
            w.writeString(2, DxfHostData::kAppName);
            w.writeRaw(70, "0");
        }
        w.writeRaw(0, "ENDTAB");
    }
    w.writeRaw(0, "ENDSEC");
}

void DxfFileWriter::writeBlocks(DxfGroupWriter& w)
{
    w.writeRaw(0, "SECTION");
    w.writeRaw(2, "BLOCKS");
    auto* table = BlockTable::cast(db_.blockTableId().object());
    for (const ObjectId& id : table ? table->recordIds() : ObjectIdArray()) {
        auto* block = BlockTableRecord::cast(id.object());
        if (!block || failed())
            continue;
        // The BLOCK and ENDBLK records have handles but no objects. New ones are stored in the
        // block record, so that the next save of this drawing uses them again.
        if (block->blockBeginHandle().isNull() || block->blockEndHandle().isNull())
            block->setBlockFileHandles(newHandle(), newHandle());
        const bool paper = block->isPaperSpace();
        // The groups that BLOCK and ENDBLK have in common; both are owned by the block record.
        auto blockEntity = [&](const char* type, Handle h, const char* subclass) {
            w.writeRaw(0, type);
            w.writeHandle(5, h);
            w.writeObjectId(330, id);
            w.writeRaw(100, "AcDbEntity");
            if (paper)
                w.writeRaw(67, "1");
            w.writeRaw(8, "0");
            w.writeRaw(100, subclass);
        };
        blockEntity("BLOCK", block->blockBeginHandle(), "AcDbBlockBegin");
        w.writeString(2, block->getName());
        // Bit 1 marks an anonymous block and bit 2 one with attribute definitions, both added to
        // the stored flags: stored flags of 0 with both true give 3.
        const int flags = block->flags() | (block->isAnonymous() ? 1 : 0) | (block->hasAttributeDefinitions() ? 2 : 0);
        w.writeInt16(70, static_cast<std::int16_t>(flags));
        w.writePoint3d(10, block->origin());
        w.writeString(3, block->getName());
        w.writeRaw(1, "");
        if (!block->comments().empty())
            w.writeString(4, block->comments());
        // Model space and the current paper space hold their entities in ENTITIES.
        if (!block->isModelSpace() && !symbolNamesEqual(block->getName(), BlockTableRecord::kPaperSpace))
            writeBlockEntities(w, block);
        blockEntity("ENDBLK", block->blockEndHandle(), "AcDbBlockEnd");
    }
    w.writeRaw(0, "ENDSEC");
}

// Takes exactly the two spaces whose entities writeBlocks leaves out. The two choices must stay in
// step, or entities would appear twice or not at all.
void DxfFileWriter::writeEntities(DxfGroupWriter& w)
{
    w.writeRaw(0, "SECTION");
    w.writeRaw(2, "ENTITIES");
    auto* table = BlockTable::cast(db_.blockTableId().object());
    for (const wchar_t* space : {BlockTableRecord::kModelSpace, BlockTableRecord::kPaperSpace})
        if (auto* block = table ? BlockTableRecord::cast(table->getAt(space).object()) : nullptr)
            writeBlockEntities(w, block);
    w.writeRaw(0, "ENDSEC");
}

void DxfFileWriter::writeObjects(DxfGroupWriter& w)
{
    w.writeRaw(0, "SECTION");
    w.writeRaw(2, "OBJECTS");
    // The named objects dictionary goes first whatever its handle, since DXF expects it at the
    // head of OBJECTS. The loop below then passes over it.
    const ObjectId nod = db_.namedObjectsDictionaryId();
    if (isWritten(nod))
        keepWhole(w, [&] { writeObject(w, nod.object()); });
    // In handle order, so that saving a drawing again writes the same file.
    ObjectIdArray ids = db_.allObjectIds();
    std::sort(ids.begin(), ids.end(), [](ObjectId a, ObjectId b) { return a.handle() < b.handle(); });
    for (const ObjectId& id : ids) {
        const DbObject* obj = id.object();
        // Entities, tables and table records belong to the other sections.
        if (id == nod || !isWritten(id) || Entity::cast(obj) || SymbolTable::cast(obj) || SymbolTableRecord::cast(obj))
            continue;
        if (failed())
            break;
        keepWhole(w, [&] { writeObject(w, obj); });
    }
    w.writeRaw(0, "ENDSEC");
}

// Lists what noteClass gathered, so it gives the right classes only after the body has been
// written.
void DxfFileWriter::writeClasses(DxfGroupWriter& w) const
{
    w.writeRaw(0, "SECTION");
    w.writeRaw(2, "CLASSES");
    for (const auto& [dxfName, entry] : classes_) {
        w.writeRaw(0, "CLASS");
        w.writeString(1, dxfName);
        w.writeString(2, entry.className);
        w.writeString(3, entry.appName);
        w.writeInt32(90, entry.proxyFlags);
        w.writeRaw(280, "0");
        w.writeRaw(281, entry.isEntity ? "1" : "0");
    }
    w.writeRaw(0, "ENDSEC");
}

// The same file as one string. After a failure both parts are empty, and so is out.
Status DxfFileWriter::write(std::string& out)
{
    std::string body;
    const Status s = write(out, body);
    out += body;
    return s;
}

// The file is head followed by body. After a failure both are empty and message_ says why; when
// the text was settled, head holds the whole file and body is empty.
Status DxfFileWriter::write(std::string& head, std::string& body)
{
    message_.clear();
    leftOut_.clear();
    classes_.clear();
    layerPositions_.reset();
    linetypePositions_.reset();
    head.clear();
    body.clear();
    // Both steps may add to the drawing, a registered application or a text style, so they come
    // before writeTables.
    hostAppHandle_ = ensureHostApp();
    drawProxyGraphics();
    // The sections after the header come first: writing them settles the
    // classes used and the handles the header's $HANDSEED must exceed.
    const DxfTextCodec codec(DxfHeaderVariables::kWrittenVersion, DxfHeaderVariables::kWrittenCodePage);
    // Reserved before the advice, which looks at the capacity, and after drawProxyGraphics, whose
    // results the estimate counts.
    body.reserve(expectedBodySize());
    adviseHugePages(body);
    DxfGroupWriter bodyWriter(body, &db_, codec);
    writeTables(bodyWriter);
    if (!failed())
        writeBlocks(bodyWriter);
    if (!failed())
        writeEntities(bodyWriter);
    if (!failed())
        writeObjects(bodyWriter);
    graphics_.clear();
    if (failed()) {
        body.clear();
        return Status::filerError;
    }
    bodyWriter.writeRaw(0, "EOF");
    head.reserve(16384);
    DxfGroupWriter w(head, &db_, codec);
    w.writeRaw(0, "SECTION");
    w.writeRaw(2, "HEADER");
    DxfHeaderVariables::write(db_, w);
    if (w.filerStatus() != Status::ok) {
        message_ = L"the drawing's header could not be written (" + w.errorMessage() + L")";
        head.clear();
        body.clear();
        return Status::filerError;
    }
    w.writeRaw(0, "ENDSEC");
    writeClasses(w);
    // Needs both texts complete: the header refers to objects too, and only the finished body
    // tells which records exist.
    dropDanglingReferences(bodyWriter, w);
    if (!warning_.empty() && settles_) {
        head += body;
        body.clear();
        settle(head);
    }
    return Status::ok;
}

std::size_t DxfFileWriter::expectedBodySize() const
{
    // Ordinary records take a few hundred bytes; proxy graphics, written as
    // lines of 127 bytes in hexadecimal, most of a drawing of custom
    // entities. Room reserved and never written is never touched.
    constexpr std::size_t kBytesPerRecord = 512;
    // 127 bytes make 254 hexadecimal digits, and 7 more bytes bring a line to 261.
    constexpr std::size_t kGraphicsLineBytes = 2 * 127 + 7;
    std::size_t size = db_.objectCount() * kBytesPerRecord;
    // Rounds up to whole lines: 300 bytes count as 3 lines, or 783 bytes. An exact multiple counts
    // one line too many, which does no harm in an estimate.
    for (const auto& [id, graphics] : graphics_)
        size += (graphics.size() / 127 + 1) * kGraphicsLineBytes;
    return size;
}

// Reads the text into a scratch database and saves that. If either step fails, out keeps the text
// it had, which is already complete.
void DxfFileWriter::settle(std::string& out) const
{
    // Objects write a reference to none in their own way (some leave the
    // group out), so the text with references written as 0 is what reading
    // it back and saving again writes: the drawing saved once more gives
    // the same file.
    Database settled(false, true);
    DxfFileWriter writer(settled);
    // Keeps the inner save from settling its own result, which could otherwise go on without end.
    writer.settles_ = false;
    std::string again;
    if (DxfFileReader(settled).read(out) == Status::ok && writer.write(again) == Status::ok)
        out = std::move(again);
}

void DxfFileWriter::dropDanglingReferences(DxfGroupWriter& body, DxfGroupWriter& header)
{
    // A reference to an object the file does not hold would make other
    // readers refuse the file; it is written as none, and said so.
    std::vector<Handle> written = body.recordHandles();
    std::sort(written.begin(), written.end());
    std::vector<DxfGroupWriter::Reference> dropped = header.dropReferencesOutside(written);
    const std::vector<DxfGroupWriter::Reference> fromBody = body.dropReferencesOutside(written);
    // The header's references stand first, so the warning names one of them as the first if any
    // was dropped there.
    dropped.insert(dropped.end(), fromBody.begin(), fromBody.end());
    // Cleared on each save, as write() takes a text here to mean that this save dropped
    // references.
    warning_.clear();
    if (!dropped.empty())
        warning_ = std::to_wstring(dropped.size()) + L" reference(s) to objects not in the drawing written as 0 (the first: group " +
                   std::to_wstring(dropped.front().code) + L" to " + dropped.front().handle.toString() + L")";
}

} // namespace cad
