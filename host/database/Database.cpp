/*
 * Keeps a drawing in memory: it owns the objects, finds them by handle, holds the header variables
 * and tells reactors and the undo history about changes. An ObjectId points to a stub, and the
 * stub points to the object, so ids can exist before their object does and outlast it. New objects
 * pass through addObject, directly or by way of their owner's container, and openDbObject is the
 * gate for opening them. Reading, saving, cloning, inserting and purging are built on these two.
 * Header changes are recorded for undo before the write and announced after it.
 */
#include "host/database/Database.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/DatabaseCloner.h"
#include "host/database/DatabaseReactor.h"
#include "host/database/Dictionary.h"
#include "host/database/DimStyleTable.h"
#include "host/database/DimStyleTableRecord.h"
#include "host/database/DrawingConsumers.h"
#include "host/database/DrawingFileFormat.h"
#include "host/database/Entity.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/Layout.h"
#include "host/database/LinetypeTable.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/ObjectStub.h"
#include "host/database/RegAppTable.h"
#include "host/database/RegAppTableRecord.h"
#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/UndoHistory.h"
#include "host/database/UcsTable.h"
#include "host/database/ViewTable.h"
#include "host/database/ViewportTable.h"
#include "host/database/ViewportTableRecord.h"
#include "host/filer/MemoryFiler.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace cad {

namespace {

// The pointer does not own the database; the destructor of Database resets it when the working
// database goes away.
Database*& workingDb()
{
    static Database* db = nullptr;
    return db;
}

// Holds each database from construction to destruction, in order of construction, including
// short-lived ones such as the one readDwgFile loads into.
std::vector<Database*>& live()
{
    static std::vector<Database*> dbs;
    return dbs;
}

Database::WriteCheck& writeCheck()
{
    static Database::WriteCheck check;
    return check;
}

// Adds a new object owned by an owner object and closes it.
template <class T> ObjectId addOwned(Database& db, T* obj, ObjectId owner)
{
    ObjectId id;
    db.addObject(obj, id, owner);
    obj->close();
    return id;
}

// The name is set before the record reaches the table. If the table cannot be opened nobody has
// taken the record, so it is deleted here and the null id is returned.
template <class Table, class Record> ObjectId addRecord(ObjectId tableId, Record* rec, const std::wstring& name)
{
    Table* table = nullptr;
    ObjectId id;
    rec->setName(name);
    if (openObject(table, tableId, OpenMode::forWrite) == Status::ok) {
        table->add(id, rec);
        table->close();
        rec->close();
    } else {
        delete rec;
    }
    return id;
}

} // namespace

Database* workingDatabase() { return workingDb(); }

void setWorkingDatabase(Database* db) { workingDb() = db; }

const std::vector<Database*>& Database::liveDatabases() { return live(); }

void Database::setWriteCheck(WriteCheck check) { writeCheck() = std::move(check); }

// With no check installed the answer is ok; otherwise the installed check decides for this
// database.
Status Database::checkWriteAccess() const { return writeCheck() ? writeCheck()(this) : Status::ok; }

// The undo history is made in the initialiser list because building the defaults goes through
// addObject, which records into it.
Database::Database(bool buildDefaultDrawing, bool noDocument)
    : noDocument_(noDocument), undo_(std::make_unique<UndoHistory>(*this))
{
    live().push_back(this);
    if (buildDefaultDrawing)
        buildDefaults();
}

Database::~Database()
{
    // Reactors are told first, while the objects still exist. The loop walks a copy of the list,
    // as a reactor may remove itself from within goodbye().
    for (DatabaseReactor* r : std::vector<DatabaseReactor*>(reactors_))
        r->goodbye(this);
    // Objects go newest first. Clearing the pointer after each delete means that a destructor
    // which looks up an object already gone finds null; the stubs themselves live until the chunks
    // are released.
    for (std::size_t i = stubCount_; i-- > 0;) {
        ObjectStub& stub = stubChunks_[i / kStubChunk][i % kStubChunk];
        delete stub.object;
        stub.object = nullptr;
    }
    std::erase(live(), this);
    if (workingDb() == this)
        workingDb() = nullptr;
}

// Stubs are handed out from fixed-size chunks that never move or shrink, because each ObjectId
// keeps the address of its stub. A growing vector of stubs would leave those ids dangling.
ObjectStub* Database::newStub(Handle handle)
{
    if (stubCount_ % kStubChunk == 0)
        stubChunks_.push_back(std::make_unique<ObjectStub[]>(kStubChunk));
    ObjectStub* stub = &stubChunks_.back()[stubCount_ % kStubChunk];
    ++stubCount_;
    stub->database = this;
    stub->handle = handle;
    // The handle has to be set before the insert, as the index finds stubs by handle.
    byHandle_.insert(stub);
    // Keeps the seed above each handle in use: a stub made for handle 0x50 while the seed is 0x20
    // moves the seed to 0x51.
    if (handle >= header_.handseed)
        header_.handseed = Handle(handle.value() + 1);
    return stub;
}

// Tells whether a pointer is really one of this database's stubs, without reading through it until
// its address is known to fall on a stub. std::less gives a total order even for pointers into
// unrelated arrays, the remainder test refuses an address in the middle of a stub, and the
// database field refuses a slot newStub has not yet filled.
bool Database::ownsStub(const ObjectStub* stub) const
{
    std::less<const ObjectStub*> before;
    for (const auto& chunk : stubChunks_) {
        const ObjectStub* first = chunk.get();
        if (!before(stub, first) && before(stub, first + kStubChunk))
            return (reinterpret_cast<std::uintptr_t>(stub) - reinterpret_cast<std::uintptr_t>(first)) %
                       sizeof(ObjectStub) == 0 &&
                   stub->database == this;
    }
    return false;
}

// The seed only moves forward here; a value that is not higher is ignored and leaves no undo
// entry.
void Database::setHandseed(const Handle& h)
{
    if (h <= header_.handseed)
        return;
    undo_->recordHeader();
    header_.handseed = h;
}

// Adds the variable or replaces its value. Unlike setHeaderVar this does not notify the reactors.
void Database::setOtherHeaderVar(const std::wstring& name, const ResBuf& value)
{
    undo_->recordHeader();
    header_.otherVars[name] = value;
}

// Exchanges the whole header, leaving the former one in other, so a second call with the same
// argument puts it back. Reactors hear of the names that differ once the new values are in place.
void Database::swapHeader(DatabaseHeader& other)
{
    std::swap(header_, other);
    for (const std::wstring& name : header_.changedNames(other))
        notifyHeaderVar(name);
}

// With createIfNotFound a handle nobody uses yet gets a stub without an object, so a reader can
// refer to an object before it is loaded. addObject later fills that same stub and the ids already
// given out start to resolve.
Status Database::getObjectId(ObjectId& id, bool createIfNotFound, const Handle& handle)
{
    if (handle.isNull())
        return Status::nullObjectId;
    if (ObjectStub* stub = byHandle_.find(handle)) {
        id = ObjectId(stub);
        return Status::ok;
    }
    if (!createIfNotFound)
        return Status::keyNotFound;
    id = ObjectId(newStub(handle));
    return Status::ok;
}

// Unlike getObjectId, a stub that is still waiting for its object counts as not found and gives a
// null id.
ObjectId Database::idOf(const Handle& handle) const
{
    ObjectStub* stub = byHandle_.find(handle);
    return stub && stub->object ? ObjectId(stub) : ObjectId();
}

// Gives the object a stub and makes it part of the database. The failing returns all come before
// attach, so the caller still owns the object then; after ok the database owns it and the
// destructor deletes it. With a null handle the next free one is used, and a given handle fails
// with duplicateKey only if an object already sits on it.
Status Database::addObject(DbObject* obj, ObjectId& id, ObjectId owner, Handle handle)
{
    if (!obj)
        return Status::nullObjectPointer;
    if (obj->isDatabaseResident())
        return Status::alreadyInDb;
    undo_->recordHeader(); // the handle seed moves on
    ObjectStub* stub = nullptr;
    if (!handle.isNull()) {
        stub = byHandle_.find(handle); // a forward reference made by a reader, if any
        if (!stub)
            stub = newStub(handle);
        else if (stub->object)
            return Status::duplicateKey;
    } else {
        // Skips handles that are taken: with the seed at 0x30 and both 0x30 and 0x31 in use the
        // object gets 0x32, and newStub then moves the seed to 0x33.
        while (byHandle_.contains(header_.handseed))
            ++header_.handseed;
        stub = newStub(header_.handseed);
    }
    // The stub is complete and the id is set before the object's own hook and the reactors run, so
    // both can already look the object up by its id.
    stub->object = obj;
    stub->erased = false;
    obj->attach(stub, owner);
    undo_->recordAppend(stub);
    id = ObjectId(stub);
    obj->subObjectToDatabase(this);
    notifyAppended(obj);
    return Status::ok;
}

// Ids come in the order their stubs were made. Stubs still waiting for an object are left out, but
// erased objects are included, so callers who do not want those have to test for them.
ObjectIdArray Database::allObjectIds() const
{
    ObjectIdArray out;
    out.reserve(stubCount_);
    for (std::size_t i = 0; i < stubCount_; ++i) {
        ObjectStub& stub = stubChunks_[i / kStubChunk][i % kStubChunk];
        if (stub.object)
            out.push_back(ObjectId(&stub));
    }
    return out;
}

// Takes the ids as they are, with no check and no undo entry. completeStandardObjects later
// replaces an id that is null or leads to the wrong kind of object.
void Database::setRootIds(ObjectId blockTable, ObjectId layerTable, ObjectId linetypeTable, ObjectId textStyleTable,
                          ObjectId dimStyleTable, ObjectId viewTable, ObjectId viewportTable, ObjectId regAppTable,
                          ObjectId ucsTable, ObjectId nod)
{
    blockTable_ = blockTable;
    layerTable_ = layerTable;
    linetypeTable_ = linetypeTable;
    textStyleTable_ = textStyleTable;
    dimStyleTable_ = dimStyleTable;
    viewTable_ = viewTable;
    viewportTable_ = viewportTable;
    regAppTable_ = regAppTable;
    ucsTable_ = ucsTable;
    nod_ = nod;
}

void Database::buildDefaults() { completeStandardObjects(); }

namespace {

// The id is a reference to the database's own member, so a table made here is entered in place. A
// table of the right kind is kept; the null owner marks a root object.
template <class Table> ObjectId ensureTable(Database& db, ObjectId& id)
{
    if (id.isNull() || !Table::cast(id.object()))
        id = addOwned(db, new Table(), ObjectId());
    return id;
}

// make() runs only when the name is missing, so a record that is already there keeps its own
// settings, for example a Standard text style with another font.
template <class Table, class Record>
ObjectId ensureRecord(ObjectId tableId, const std::wstring& name, Record* (*make)() = [] { return new Record(); })
{
    auto* table = Table::cast(tableId.object());
    if (!table)
        return ObjectId();
    const ObjectId existing = table->getAt(name);
    return existing.isNull() ? addRecord<Table>(tableId, make(), name) : existing;
}

} // namespace

// Brings a drawing up to the set of tables, records, dictionaries and layouts the rest of the
// class counts on. Each step adds only what is missing, so it suits an empty database as well as a
// partly filled one. The order matters: tables come before their records, linetypes before layer
// 0, which refers to Continuous, and blocks before the layouts tied to them.
void Database::completeStandardObjects()
{
    ensureTable<BlockTable>(*this, blockTable_);
    ensureTable<LayerTable>(*this, layerTable_);
    ensureTable<LinetypeTable>(*this, linetypeTable_);
    ensureTable<TextStyleTable>(*this, textStyleTable_);
    ensureTable<DimStyleTable>(*this, dimStyleTable_);
    ensureTable<ViewTable>(*this, viewTable_);
    ensureTable<ViewportTable>(*this, viewportTable_);
    ensureTable<RegAppTable>(*this, regAppTable_);
    ensureTable<UcsTable>(*this, ucsTable_);
    ensureTable<Dictionary>(*this, nod_);

    ensureRecord<LinetypeTable, LinetypeTableRecord>(linetypeTable_, L"ByBlock");
    const ObjectId byLayer = ensureRecord<LinetypeTable, LinetypeTableRecord>(linetypeTable_, L"ByLayer");
    const ObjectId continuousId = ensureRecord<LinetypeTable, LinetypeTableRecord>(linetypeTable_, L"Continuous", [] {
        auto* continuous = new LinetypeTableRecord();
        continuous->setComments(L"Solid line");
        return continuous;
    });
    const ObjectId layer0 = ensureRecord<LayerTable, LayerTableRecord>(layerTable_, L"0");
    // The layer is looked at first and opened for write only if its linetype is missing, so an
    // existing choice stays as it is.
    if (auto* layer = LayerTableRecord::cast(layer0.object()); layer && layer->linetypeObjectId().isNull()) {
        LayerTableRecord* open = nullptr;
        if (openObject(open, layer0, OpenMode::forWrite) == Status::ok) {
            open->setLinetypeObjectId(continuousId);
            open->close();
        }
    }
    // Current settings are written straight into the header and only where null; this way a
    // setting that is present survives and no reactor is told.
    if (header_.clayer.isNull())
        header_.clayer = layer0;
    if (header_.celtype.isNull())
        header_.celtype = byLayer;
    const ObjectId standard = ensureRecord<TextStyleTable, TextStyleTableRecord>(textStyleTable_, L"Standard", [] {
        auto* style = new TextStyleTableRecord();
        style->setFileName(L"txt");
        return style;
    });
    if (header_.textstyle.isNull())
        header_.textstyle = standard;
    const ObjectId standardDim = ensureRecord<DimStyleTable, DimStyleTableRecord>(dimStyleTable_, L"Standard");
    if (header_.dimstyle.isNull())
        header_.dimstyle = standardDim;
    ensureRecord<RegAppTable, RegAppTableRecord>(regAppTable_, L"ACAD");
    ensureRecord<ViewportTable, ViewportTableRecord>(viewportTable_, L"*Active");

    const ObjectId model = ensureRecord<BlockTable, BlockTableRecord>(blockTable_, BlockTableRecord::kModelSpace);
    const ObjectId paper = ensureRecord<BlockTable, BlockTableRecord>(blockTable_, BlockTableRecord::kPaperSpace);

    namedDictionaryId(L"ACAD_GROUP", true);
    namedDictionaryId(L"ACAD_MLINESTYLE", true);
    namedDictionaryId(L"ACAD_PLOTSETTINGS", true);
    const ObjectId layouts = namedDictionaryId(L"ACAD_LAYOUT", true);
    // Ties a layout and its block to each other: the layout gets the block's id, and the block
    // gets the layout's id. A block whose layout id already leads to a layout is left alone, and
    // its id is returned.
    auto ensureLayout = [&](const std::wstring& name, ObjectId block, int tab, bool modelType) {
        auto* rec = BlockTableRecord::cast(block.object());
        if (!rec || Layout::cast(rec->getLayoutId().object()))
            return rec ? rec->getLayoutId() : ObjectId();
        auto* layout = new Layout();
        layout->setLayoutName(name);
        layout->setTabOrder(tab);
        layout->setBlockTableRecordId(block);
        layout->setModelType(modelType);
        Dictionary* dict = nullptr;
        ObjectId id;
        if (openObject(dict, layouts, OpenMode::forWrite) == Status::ok) {
            // When the name is already used in the dictionary the key "*" is passed instead, so
            // the entry under that name is not replaced.
            dict->setAt(dict->has(name) ? std::wstring(L"*") : name, layout, id);
            dict->close();
            layout->close();
        } else {
            delete layout;
        }
        BlockTableRecord* open = nullptr;
        if (openObject(open, block, OpenMode::forWrite) == Status::ok) {
            open->setLayoutId(id);
            open->close();
        }
        return id;
    };
    ensureLayout(L"Model", model, 0, true);
    const ObjectId paperLayout = ensureLayout(L"Layout1", paper, 1, false);
    if (header_.currentLayout.isNull())
        header_.currentLayout = paperLayout;
    // Host classes registered by name (multiline styles ...) add their defaults.
    auto* styles = Dictionary::cast(mlineStyleDictionaryId().object());
    // The class is found by its registered name, so this code does not depend on its header. If it
    // is not registered or has no factory, the drawing simply gets no default style.
    const RxClass* mlineStyle = RxClass::find(L"MlineStyle");
    if (styles && !styles->has(L"Standard") && mlineStyle && mlineStyle->hasFactory()) {
        if (auto* style = DbObject::cast(mlineStyle->create())) {
            Dictionary* dict = nullptr;
            ObjectId id;
            if (openObject(dict, mlineStyleDictionaryId(), OpenMode::forWrite) == Status::ok) {
                dict->setAt(L"Standard", style, id);
                dict->close();
                style->close();
            } else {
                delete style;
            }
            if (header_.cmlstyle.isNull())
                header_.cmlstyle = id;
        }
    }
}

ObjectId Database::dictionaryEntry(const std::wstring& name) const
{
    auto* nod = Dictionary::cast(nod_.object());
    return nod ? nod->getAt(name) : ObjectId();
}

// Looks the entry up and returns it as it is, or as a null id when create is false. Otherwise a
// new dictionary is added under the name and closed again, so the caller has to open the id before
// using it.
ObjectId Database::namedDictionaryId(const std::wstring& name, bool create)
{
    ObjectId id = dictionaryEntry(name);
    if (!id.isNull() || !create)
        return id;
    Dictionary* nod = nullptr;
    if (openObject(nod, nod_, OpenMode::forWrite) != Status::ok)
        return ObjectId();
    auto* dict = new Dictionary();
    if (nod->setAt(name, dict, id) == Status::ok)
        dict->close();
    else
        delete dict;
    nod->close();
    return id;
}

ObjectId Database::groupDictionaryId() const { return dictionaryEntry(L"ACAD_GROUP"); }
ObjectId Database::layoutDictionaryId() const { return dictionaryEntry(L"ACAD_LAYOUT"); }
ObjectId Database::mlineStyleDictionaryId() const { return dictionaryEntry(L"ACAD_MLINESTYLE"); }
ObjectId Database::plotSettingsDictionaryId() const { return dictionaryEntry(L"ACAD_PLOTSETTINGS"); }
ObjectId Database::visualStyleDictionaryId() const { return dictionaryEntry(L"ACAD_VISUALSTYLE"); }
ObjectId Database::scaleListDictionaryId() const { return dictionaryEntry(L"ACAD_SCALELIST"); }

// Clears the pointer first, so a null root id leaves the caller with null and nullObjectId. A
// table that was opened has to be closed by the caller.
template <class T> Status Database::openTable(ObjectId id, T*& table, OpenMode mode) const
{
    table = nullptr;
    if (id.isNull())
        return Status::nullObjectId;
    return openObject(table, id, mode);
}

Status Database::getBlockTable(BlockTable*& t, OpenMode m) const { return openTable(blockTable_, t, m); }
Status Database::getLayerTable(LayerTable*& t, OpenMode m) const { return openTable(layerTable_, t, m); }
Status Database::getLinetypeTable(LinetypeTable*& t, OpenMode m) const { return openTable(linetypeTable_, t, m); }
Status Database::getTextStyleTable(TextStyleTable*& t, OpenMode m) const { return openTable(textStyleTable_, t, m); }
Status Database::getDimStyleTable(DimStyleTable*& t, OpenMode m) const { return openTable(dimStyleTable_, t, m); }
Status Database::getViewTable(ViewTable*& t, OpenMode m) const { return openTable(viewTable_, t, m); }
Status Database::getViewportTable(ViewportTable*& t, OpenMode m) const { return openTable(viewportTable_, t, m); }
Status Database::getRegAppTable(RegAppTable*& t, OpenMode m) const { return openTable(regAppTable_, t, m); }
Status Database::getUcsTable(UcsTable*& t, OpenMode m) const { return openTable(ucsTable_, t, m); }
Status Database::getNamedObjectsDictionary(Dictionary*& d, OpenMode m) const { return openTable(nod_, d, m); }

// Looked up by name on each call and not kept, so the answer stays right after swapContents
// exchanges the tables.
ObjectId Database::modelSpaceId() const
{
    auto* table = BlockTable::cast(blockTable_.object());
    return table ? table->getAt(BlockTableRecord::kModelSpace) : ObjectId();
}

// The block of the current layout comes first, as a drawing may have several paper layouts. The
// block named *Paper_Space is the fallback when the current layout is missing or erased.
ObjectId Database::paperSpaceId() const
{
    if (auto* layout = Layout::cast(header_.currentLayout.object()); layout && !header_.currentLayout.isErased())
        return layout->getBlockTableRecordId();
    auto* table = BlockTable::cast(blockTable_.object());
    return table ? table->getAt(BlockTableRecord::kPaperSpace) : ObjectId();
}

ObjectId Database::currentSpaceId() const { return header_.tilemode ? modelSpaceId() : paperSpaceId(); }

// Choosing the model layout only turns tilemode on and leaves currentLayout alone, so
// paperSpaceId() still leads to the last paper layout. A paper layout sets both, and
// currentSpaceId() then follows it.
Status Database::setCurrentLayoutId(ObjectId layoutId)
{
    auto* layout = Layout::cast(layoutId.object());
    if (!layout || layoutId.database() != this)
        return Status::invalidInput;
    undo_->recordHeader();
    if (layout->modelType()) {
        header_.tilemode = true;
    } else {
        header_.currentLayout = layoutId;
        header_.tilemode = false;
    }
    notifyHeaderVar(L"CTAB");
    return Status::ok;
}

// The common path of the header setters. A refused value changes nothing, makes no undo entry and
// tells nobody. Otherwise the undo entry comes first, while the old value is still in place, and
// the reactors come last, so they read the new one. Setting an equal value is recorded and
// announced as well.
template <class T> Status Database::setHeaderVar(T& var, const T& value, const wchar_t* name, bool valid)
{
    if (!valid)
        return Status::invalidInput;
    undo_->recordHeader();
    var = value;
    notifyHeaderVar(name);
    return Status::ok;
}

namespace {

template <class Record> bool isRecordOf(ObjectId id, Database* db)
{
    return Record::cast(id.object()) && id.database() == db && !id.isErased();
}

} // namespace

Status Database::setClayer(ObjectId id)
{
    auto* layer = LayerTableRecord::cast(id.object());
    // The order of the test matters: isRecordOf proves that layer is not null before isFrozen() is
    // called on it. A frozen layer is refused as the current one.
    return setHeaderVar(header_.clayer, id, L"CLAYER", isRecordOf<LayerTableRecord>(id, this) && !layer->isFrozen());
}

Status Database::setTextstyle(ObjectId id)
{
    return setHeaderVar(header_.textstyle, id, L"TEXTSTYLE", isRecordOf<TextStyleTableRecord>(id, this));
}

Status Database::setCeltype(ObjectId id)
{
    return setHeaderVar(header_.celtype, id, L"CELTYPE", isRecordOf<LinetypeTableRecord>(id, this));
}

Status Database::setDimstyle(ObjectId id)
{
    return setHeaderVar(header_.dimstyle, id, L"DIMSTYLE", isRecordOf<DimStyleTableRecord>(id, this));
}

Status Database::setCmlstyle(ObjectId id)
{
    return setHeaderVar(header_.cmlstyle, id, L"CMLSTYLE", !id.isNull() && id.database() == this);
}

Status Database::setCecolor(const Color& c) { return setHeaderVar(header_.cecolor, c, L"CECOLOR"); }
Status Database::setCelweight(LineWeight w) { return setHeaderVar(header_.celweight, w, L"CELWEIGHT"); }
// Written as s > 0.0, the test refuses zero, negative values and also NaN, for which every ordered
// comparison is false.
Status Database::setCeltscale(double s) { return setHeaderVar(header_.celtscale, s, L"CELTSCALE", s > 0.0); }
Status Database::setLtscale(double s) { return setHeaderVar(header_.ltscale, s, L"LTSCALE", s > 0.0); }
Status Database::setTextsize(double s) { return setHeaderVar(header_.textsize, s, L"TEXTSIZE", s > 0.0); }
Status Database::setInsbase(const Point3d& p) { return setHeaderVar(header_.insbase, p, L"INSBASE"); }
Status Database::setExtmin(const Point3d& p) { return setHeaderVar(header_.extmin, p, L"EXTMIN"); }
Status Database::setExtmax(const Point3d& p) { return setHeaderVar(header_.extmax, p, L"EXTMAX"); }
Status Database::setLimmin(const Point2d& p) { return setHeaderVar(header_.limmin, p, L"LIMMIN"); }
Status Database::setLimmax(const Point2d& p) { return setHeaderVar(header_.limmax, p, L"LIMMAX"); }
Status Database::setTilemode(bool on) { return setHeaderVar(header_.tilemode, on, L"TILEMODE"); }
Status Database::setPdmode(int m) { return setHeaderVar(header_.pdmode, m, L"PDMODE"); }
Status Database::setPdsize(double s) { return setHeaderVar(header_.pdsize, s, L"PDSIZE"); }
// Both bounds belong to the range: 24 is accepted, 25 gives invalidInput and leaves the header as
// it was.
Status Database::setInsunits(int u) { return setHeaderVar(header_.insunits, u, L"INSUNITS", u >= 0 && u <= 24); }
Status Database::setMeasurement(int m) { return setHeaderVar(header_.measurement, m, L"MEASUREMENT", m == 0 || m == 1); }
Status Database::setLunits(int u) { return setHeaderVar(header_.lunits, u, L"LUNITS", u >= 1 && u <= 5); }
Status Database::setLuprec(int p) { return setHeaderVar(header_.luprec, p, L"LUPREC", p >= 0 && p <= 8); }
Status Database::setProxygraphics(int on) { return setHeaderVar(header_.proxygraphics, on, L"PROXYGRAPHICS", on == 0 || on == 1); }

// Null and repeated registrations are ignored, so a reactor hears of each event once. The database
// does not own its reactors and never deletes them.
void Database::addReactor(DatabaseReactor* reactor)
{
    if (reactor && std::find(reactors_.begin(), reactors_.end(), reactor) == reactors_.end())
        reactors_.push_back(reactor);
}

void Database::removeReactor(DatabaseReactor* reactor) { std::erase(reactors_, reactor); }

// Like the other notify methods this walks a copy of the list, so a reactor may add or remove
// reactors while it is called. One added meanwhile hears from the next event on; one removed
// meanwhile is still called in this round and has to stay alive until it ends.
void Database::notifyAppended(const DbObject* obj)
{
    for (DatabaseReactor* r : std::vector<DatabaseReactor*>(reactors_))
        r->objectAppended(this, obj);
}

void Database::notifyModified(const DbObject* obj)
{
    for (DatabaseReactor* r : std::vector<DatabaseReactor*>(reactors_))
        r->objectModified(this, obj);
}

void Database::notifyErased(const DbObject* obj, bool erasing)
{
    for (DatabaseReactor* r : std::vector<DatabaseReactor*>(reactors_))
        r->objectErased(this, obj, erasing);
}

void Database::notifyHeaderVar(const std::wstring& name)
{
    for (DatabaseReactor* r : std::vector<DatabaseReactor*>(reactors_))
        r->headerSysVarChanged(this, name);
}

void Database::notifyBeginSave()
{
    for (DatabaseReactor* r : std::vector<DatabaseReactor*>(reactors_))
        r->beginSave(this);
}

// Called after a failed write too, with saved false, so a reactor can undo in endSave whatever it
// prepared in beginSave.
void Database::notifyEndSave(bool saved)
{
    for (DatabaseReactor* r : std::vector<DatabaseReactor*>(reactors_))
        r->endSave(this, saved);
}

// Puts a clone into the database. A primary clone also joins the contents of its new owner:
// entities are appended to a block, other objects are entered in a dictionary. In the remaining
// cases the clone is only added with the owner's id, and listing it there is up to the caller.
Status Database::adoptClone(DbObject* owner, DbObject* clone, ObjectId original, bool isPrimary)
{
    ObjectId id;
    if (isPrimary) {
        if (auto* block = BlockTableRecord::cast(owner)) {
            auto* entity = Entity::cast(clone);
            return entity ? block->appendEntity(id, entity) : Status::wrongObjectType;
        }
        if (auto* dict = Dictionary::cast(owner)) {
            std::wstring key;
            const DbObject* source = original.object();
            auto* sourceDict = source ? Dictionary::cast(source->ownerId().object()) : nullptr;
            // The clone keeps the key of its original where it can. Copied into a dictionary
            // without that key, an entry "A" stays "A"; copied within its own dictionary, "A" is
            // taken and "*" is passed.
            if (!sourceDict || sourceDict->nameAt(original, key) != Status::ok || dict->has(key))
                key = L"*";
            return dict->setAt(key, clone, id);
        }
    }
    return addObject(clone, id, owner ? owner->objectId() : ObjectId());
}

// Clones objects of this database under one owner, which stays open for write throughout. A
// failing object does not stop the others, and the last failure is what gets reported. An object
// that cannot be opened for read is passed over without changing the result.
Status Database::deepCloneObjects(const ObjectIdArray& ids, ObjectId ownerId, IdMapping& idMap, bool deferXlation)
{
    DbObject* owner = nullptr;
    if (const Status s = openDbObject(owner, ownerId, OpenMode::forWrite); s != Status::ok)
        return s;
    if (!idMap.origDb())
        idMap.setOrigDb(this);
    if (!idMap.destDb())
        idMap.setDestDb(this);
    Status result = Status::ok;
    for (const ObjectId& id : ids) {
        if (id.database() != this) {
            result = Status::wrongDatabase;
            continue;
        }
        DbObject* obj = nullptr;
        if (openDbObject(obj, id, OpenMode::forRead) != Status::ok)
            continue;
        DbObject* clone = nullptr;
        const Status s = obj->deepClone(owner, clone, idMap, true);
        // A clone comes back open and is closed here. The comparison with obj avoids closing the
        // source object twice.
        if (s == Status::ok && clone && clone != obj)
            clone->close();
        else if (s != Status::ok)
            result = s;
        obj->close();
    }
    owner->close();
    // With deferXlation the references stay untranslated, so several calls can share one idMap and
    // translate once at the end, when links between the batches can be resolved too. A failure
    // from the cloning loop takes precedence over one from the translation.
    if (!deferXlation) {
        const Status s = translateClonedIds(idMap);
        if (result == Status::ok)
            result = s;
    }
    return result;
}

// Redirects the references inside the clones once it is known what was cloned. A mapped id is
// replaced by its copy, and an unmapped id of the clone's own database is kept: an entity copied
// within its drawing stays on its layer. The corrected fields are then read back into the clone.
// The pending fields are taken out of the map, so a second call does not repeat them.
Status Database::translateClonedIds(IdMapping& idMap)
{
    Status result = Status::ok;
    for (auto& [clone, items] : idMap.takePendingFields()) {
        for (FilerItem& item : items) {
            if (!isIdItem(item.type))
                continue;
            ObjectId& id = std::get<ObjectId>(item.value);
            const ObjectId mapped = idMap.lookup(id);
            if (!mapped.isNull())
                id = mapped;
            else if (!id.isNull() && id.database() != clone->database())
                id = ObjectId(); // a reference the destination cannot resolve
        }
        MemoryFiler filer(std::move(items), FilerType::deepClone, clone->database());
        if (const Status s = clone->dwgInFields(&filer); s != Status::ok)
            result = s;
    }
    return result;
}

// Exchanges the objects and everything that leads to them: stubs, handle index, header, root ids
// and code page. Reactors, file name and undo history stay with their own database, so those who
// watch this one go on watching it.
void Database::swapContents(Database& other)
{
    std::swap(stubChunks_, other.stubChunks_);
    std::swap(stubCount_, other.stubCount_);
    byHandle_.swap(other.byHandle_);
    std::swap(header_, other.header_);
    std::swap(blockTable_, other.blockTable_);
    std::swap(layerTable_, other.layerTable_);
    std::swap(linetypeTable_, other.linetypeTable_);
    std::swap(textStyleTable_, other.textStyleTable_);
    std::swap(dimStyleTable_, other.dimStyleTable_);
    std::swap(viewTable_, other.viewTable_);
    std::swap(viewportTable_, other.viewportTable_);
    std::swap(regAppTable_, other.regAppTable_);
    std::swap(ucsTable_, other.ucsTable_);
    std::swap(nod_, other.nod_);
    std::swap(codePage_, other.codePage_);
    // What was kept refers to the objects that went away.
    undo_->clear();
    other.undo_->clear();
    // The stubs moved along with their chunks and still name the former database. Without this
    // pass id.database() comparisons such as those in the setters would refuse the database's own
    // objects.
    for (Database* db : {this, &other})
        for (std::size_t i = 0; i < db->stubCount_; ++i)
            db->stubChunks_[i / kStubChunk][i % kStubChunk].database = db;
}

// Reads into a temporary database first, so a failed read leaves the present drawing untouched and
// only fills fileError_. After the swap the former contents are in the temporary and are deleted
// with it on return, so pointers and ids taken from them must not be used afterwards.
Status Database::readDwgFile(const std::wstring& fileName, FileShareMode, bool, const std::wstring&)
{
    Database loaded(false, true);
    if (const Status s = DrawingFileFormat::read(loaded, fileName, fileError_); s != Status::ok)
        return s;
    swapContents(loaded);
    filename_ = fileName;
    fileError_.clear();
    return Status::ok;
}

Status Database::saveAs(const std::wstring& fileName, bool backupAndRename, DwgVersion)
{
    // Returns before suspend(), so the undo history is not left suspended; from there on the code
    // runs straight through to resume().
    if (fileName.empty()) {
        fileError_ = L"no file name to save to";
        return Status::invalidInput;
    }
    // What saving adds (preview icons, records the file needs) is not the
    // user's to undo.
    undo_->suspend();
    // Reactors and preview icons come before the write, so what they change is still part of the
    // file. The file name is taken over only once the write has succeeded.
    notifyBeginSave();
    updatePreviewIcons();
    const Status s = DrawingFileFormat::write(*this, fileName, backupAndRename, fileError_);
    if (s == Status::ok) {
        filename_ = fileName;
        fileError_.clear();
    }
    notifyEndSave(s == Status::ok);
    undo_->resume();
    return s;
}

// Renews the icon of each named block definition. Layouts and anonymous blocks are passed over,
// and a block that cannot be opened for write keeps the icon it had.
void Database::updatePreviewIcons()
{
    auto* table = BlockTable::cast(blockTable_.object());
    for (const ObjectId& id : table ? table->recordIds() : ObjectIdArray()) {
        BlockTableRecord* block = nullptr;
        if (auto* b = BlockTableRecord::cast(id.object()); !b || b->isLayout() || b->isAnonymous())
            continue;
        if (openObject(block, id, OpenMode::forWrite) == Status::ok) {
            block->setPreviewIcon(DrawingConsumers::previewIcon(block));
            block->close();
        }
    }
}

// The name is assigned in either case; notApplicable says that it is empty because the drawing has
// not been read from or saved to a file.
Status Database::getFilename(std::wstring& name) const
{
    name = filename_;
    return filename_.empty() ? Status::notApplicable : Status::ok;
}

// Called on the source database; the destination is whichever database the owner id belongs to,
// which is why a null owner fails at once. As in deepCloneObjects, a cloning error takes
// precedence over a translation error.
Status Database::wblockCloneObjects(const ObjectIdArray& ids, ObjectId ownerId, IdMapping& idMap,
                                   DuplicateRecordCloning drc, bool deferXlation)
{
    Database* dest = ownerId.database();
    if (!dest)
        return Status::nullObjectId;
    DatabaseCloner cloner(*this, *dest, idMap, drc);
    Status s = cloner.clone(ids, ownerId);
    if (!deferXlation) {
        const Status t = cloner.translate();
        if (s == Status::ok)
            s = t;
    }
    return s;
}

namespace {

// Returns a list of its own without erased entities, so callers can append to or erase from model
// space while they walk it.
ObjectIdArray modelSpaceEntities(const Database& db)
{
    auto* space = BlockTableRecord::cast(db.modelSpaceId().object());
    return space ? space->entityIds() : ObjectIdArray();
}

} // namespace

// Makes the model space of another drawing a block of this one. If the name exists, its record is
// reused and only its contents change, so the id that block references hold stays valid. blockId
// stays null unless the cloning succeeds.
Status Database::insert(ObjectId& blockId, const std::wstring& blockName, Database* source, bool)
{
    blockId = ObjectId();
    if (!source || source == this)
        return Status::invalidInput;
    if (const Status s = validateSymbolName(blockName); s != Status::ok)
        return s;
    BlockTable* table = nullptr;
    if (const Status s = getBlockTable(table, OpenMode::forWrite); s != Status::ok)
        return s;
    BlockTableRecord* block = nullptr;
    ObjectId id = table->getAt(blockName);
    if (!id.isNull() && openObject(block, id, OpenMode::forWrite) == Status::ok) {
        // A new definition of the name: the old entities go, references stay.
        for (const ObjectId& old : block->entityIds()) {
            DbObject* entity = nullptr;
            if (openDbObject(entity, old, OpenMode::forWrite) == Status::ok) {
                entity->erase();
                entity->close();
            }
        }
    } else {
        block = new BlockTableRecord();
        block->setName(blockName);
        if (const Status s = table->add(id, block); s != Status::ok) {
            delete block;
            table->close();
            return s;
        }
    }
    // The insertion base of the source becomes the origin of the block, the point that is placed
    // when the block is inserted.
    block->setOrigin(source->insbase());
    // Block and table are closed before the cloning, which is given only the id of the block and
    // has to open it itself.
    block->close();
    table->close();
    IdMapping idMap;
    const Status s = source->wblockCloneObjects(modelSpaceEntities(*source), id, idMap, DuplicateRecordCloning::ignore);
    if (s == Status::ok)
        blockId = id;
    return s;
}

// Copies the model space of another drawing directly into this model space and moves the copies.
// Each copy is found through the map by the id of its original; originals without a copy are
// skipped. Copies that were made are transformed and listed even when the cloning reports an
// error.
Status Database::insert(const Matrix3d& xform, Database* source, bool, ObjectIdArray* newIds)
{
    if (!source || source == this)
        return Status::invalidInput;
    const ObjectIdArray ids = modelSpaceEntities(*source);
    IdMapping idMap;
    const Status s = source->wblockCloneObjects(ids, modelSpaceId(), idMap, DuplicateRecordCloning::ignore);
    for (const ObjectId& id : ids) {
        const ObjectId copy = idMap.lookup(id);
        if (copy.isNull())
            continue;
        if (!xform.isEqualTo(Matrix3d::kIdentity)) {
            Entity* entity = nullptr;
            // The last argument opens the copy even on a locked layer; otherwise such a copy would
            // stay where it was while the others moved.
            if (openObject(entity, copy, OpenMode::forWrite, false, true) == Status::ok) {
                entity->transformBy(xform);
                entity->close();
            }
        }
        if (newIds)
            newIds->push_back(copy);
    }
    return s;
}

// Copies the objects into a new drawing with the standard contents. The output is null until
// everything has succeeded, and on a failure the unique_ptr deletes the new database. After ok the
// caller owns it.
Status Database::wblock(Database*& output, const ObjectIdArray& ids, const Point3d& basePoint)
{
    output = nullptr;
    auto db = std::make_unique<Database>(true, true);
    IdMapping idMap;
    if (const Status s = wblockCloneObjects(ids, db->modelSpaceId(), idMap, DuplicateRecordCloning::ignore);
        s != Status::ok)
        return s;
    // insert() reads this value as the block origin, so a drawing written with base point (10, 5,
    // 0) and inserted again gives a block with origin (10, 5, 0).
    db->setInsbase(basePoint);
    output = db.release();
    return Status::ok;
}

Status Database::wblock(Database*& output, ObjectId blockId)
{
    output = nullptr;
    auto* block = BlockTableRecord::cast(blockId.object());
    if (!block || blockId.database() != this)
        return Status::invalidInput;
    return wblock(output, block->entityIds(), block->origin());
}

// Erases nothing: it takes candidates and removes from the list those that are still needed,
// leaving what may be erased. First it collects what the drawing uses, by id and, for registered
// applications, by name; then it filters the candidates.
Status Database::purge(ObjectIdArray& ids) const
{
    std::unordered_set<ObjectId> used{header_.clayer, header_.textstyle, header_.celtype, header_.dimstyle, header_.cmlstyle, modelSpaceId(), paperSpaceId()};
    std::unordered_set<std::wstring> apps{L"ACAD"};
    for (const ObjectId& id : allObjectIds()) {
        const DbObject* obj = id.object();
        // References held by something erased do not count, so a definition used only from there
        // can be purged.
        if (id.isEffectivelyErased())
            continue;
        if (auto* block = BlockTableRecord::cast(obj); block && block->isLayout())
            used.insert(id);
        for (const std::wstring& app : obj->xDataApplications())
            apps.insert(symbolNameKey(app));
        // The object writes its fields to a filer in memory, and the ids among them show what it
        // refers to. Only hard and soft pointers count as a use, and a reference of an object to
        // itself does not keep it.
        MemoryFiler filer(FilerType::purge, const_cast<Database*>(this));
        obj->dwgOutFields(&filer);
        for (const FilerItem& item : filer.items())
            if (item.type == FilerItemType::hardPointerId || item.type == FilerItemType::softPointerId)
                if (const ObjectId ref = std::get<ObjectId>(item.value); ref != id && !ref.isNull())
                    used.insert(ref);
    }
    static const wchar_t* const kStandardNames[] = {L"0", L"Defpoints", L"ByBlock", L"ByLayer", L"Continuous",
                                                    L"Standard", L"*Active"};
    // Returning true drops the id from the list, which means the object stays in the drawing.
    // Unused objects that are not symbol table records pass with no name test.
    std::erase_if(ids, [&](const ObjectId& id) {
        if (used.count(id) || id.isNull() || id.database() != this)
            return true;
        auto* record = SymbolTableRecord::cast(id.object());
        if (!record)
            return false;
        // Extended data names its application by text and not by id, so these records are matched
        // by name key against the names collected above.
        if (RegAppTableRecord::cast(record) && apps.count(symbolNameKey(record->getName())))
            return true;
        for (const wchar_t* name : kStandardNames)
            if (symbolNamesEqual(record->getName(), name))
                return true;
        return false;
    });
    return Status::ok;
}

// Replaces the block references in model space by their pieces until none can be exploded, then
// erases the block definitions that are no longer used. With block B nested in A, the first pass
// turns a reference to A into one to B, and the next pass explodes that.
Status Database::explodeAllBlockReferences(int* notExploded)
{
    const RxClass* referenceClass = RxClass::find(L"BlockReference");
    std::set<ObjectId> refused;
    for (bool again = referenceClass != nullptr; again;) {
        again = false;
        for (const ObjectId& id : modelSpaceEntities(*this)) {
            if (!id.objectClass() || !id.objectClass()->isDerivedFrom(referenceClass) || refused.count(id))
                continue;
            Entity* reference = nullptr;
            EntityArray pieces;
            if (openObject(reference, id, OpenMode::forWrite) != Status::ok ||
                reference->explode(pieces) != Status::ok) {
                // A refused reference is remembered and skipped from then on. Only a successful
                // explosion asks for another pass, so the loop ends although refused references
                // stay in model space. The pointer is null when the open itself failed, hence the
                // test before closing.
                refused.insert(id);
                if (reference)
                    reference->close();
                continue;
            }
            BlockTableRecord* space = nullptr;
            if (openObject(space, modelSpaceId(), OpenMode::forWrite) == Status::ok) {
                // Pieces that were appended belong to the database and only need closing; one that
                // was refused still belongs to this loop and is deleted.
                for (Entity* piece : pieces)
                    if (space->appendEntity(piece) == Status::ok)
                        piece->close();
                    else
                        delete piece;
                space->close();
                // Erased only after model space has been opened and the pieces appended, so a
                // reference does not vanish without its replacement. The next pass no longer lists
                // it.
                reference->erase();
                again = true; // pieces may be references of nested blocks
            } else {
                for (Entity* piece : pieces)
                    delete piece;
                refused.insert(id);
            }
            reference->close();
        }
    }
    if (notExploded)
        *notExploded = static_cast<int>(refused.size());
    // Named definitions nothing refers to any longer go too; erasing one may
    // free the definitions it nests.
    for (bool erased = true; erased;) {
        erased = false;
        auto* table = BlockTable::cast(blockTable_.object());
        ObjectIdArray blocks;
        // Names that begin with an asterisk, which include the model and paper space blocks, are
        // not offered for purging.
        for (const ObjectId& id : table ? table->recordIds() : ObjectIdArray())
            if (auto* block = BlockTableRecord::cast(id.object()); block && !block->getName().starts_with(L"*"))
                blocks.push_back(id);
        purge(blocks);
        for (const ObjectId& id : blocks) {
            DbObject* block = nullptr;
            if (openDbObject(block, id, OpenMode::forWrite) == Status::ok) {
                // erase() stands first so that it runs for each block; with erased in front, the
                // || would skip it after the first success. A round that erases nothing ends the
                // loop.
                erased = block->erase() == Status::ok || erased;
                block->close();
            }
        }
    }
    return Status::ok;
}

namespace {

// An entity drawn in a layout on a locked layer; the sub-entities of such
// an entity follow their owner, and block definitions are not drawn as they
// stand.
bool isOnLockedLayer(const DbObject& object)
{
    const auto* entity = Entity::cast(&object);
    if (!entity)
        return false;
    const auto* owner = BlockTableRecord::cast(entity->ownerId().object());
    const auto* layer = LayerTableRecord::cast(entity->layerId().object());
    return owner && owner->isLayout() && layer && layer->isLocked();
}

} // namespace

// Tests in order of what makes the object unusable: null id, stub without an object, erased,
// locked layer, and last the object's own openAs(). On any failure obj is null; after ok the
// caller has to close the object. A stub that getObjectId made ahead of its object also answers
// permanentlyErased.
Status openDbObject(DbObject*& obj, ObjectId id, OpenMode mode, bool openErased, bool forceOpenOnLockedLayer)
{
    obj = nullptr;
    if (id.isNull())
        return Status::nullObjectId;
    ObjectStub* stub = id.stub();
    if (!stub->object)
        return Status::permanentlyErased;
    if (stub->erased && !openErased)
        return Status::wasErased;
    // Only opening for write is held back by a locked layer; reading works as usual, and the force
    // flag lets callers such as insert() through.
    if (mode == OpenMode::forWrite && !forceOpenOnLockedLayer && isOnLockedLayer(*stub->object))
        return Status::onLockedLayer;
    const Status s = stub->object->openAs(mode);
    if (s == Status::ok)
        obj = stub->object;
    return s;
}

} // namespace cad
