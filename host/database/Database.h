#pragma once

#include "host/base/Color.h"
#include "host/base/LineWeight.h"
#include "host/base/ObjectId.h"
#include "host/base/ResBuf.h"
#include "host/base/Status.h"
#include "host/database/DatabaseHeader.h"
#include "host/database/DbObject.h"
#include "host/database/HandleIndex.h"
#include "host/database/IdMapping.h"
#include "host/database/OpenMode.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Point3d.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace cad {

class BlockTable;
class DbObject;
class DatabaseReactor;
class Dictionary;
class DimStyleTable;
class LayerTable;
class LinetypeTable;
class RegAppTable;
class TextStyleTable;
class UcsTable;
class UndoHistory;
class ViewTable;
class ViewportTable;

// A drawing: its symbol tables, dictionaries, header variables and objects.
// The versions a drawing can be saved as; every one writes the host's own
// format (DXF AC1015), so the value only tells what the caller asked for.
enum class DwgVersion : int { ac1015 = 23, ac1018 = 25, ac1021 = 27, ac1024 = 29, ac1027 = 31, ac1032 = 33,
                              current = 33 };

// How a drawing file is shared while it is read. Linux has no mandatory
// locks: the modes are accepted and other programs are never kept out.
enum class FileShareMode { denyReadWrite, denyWrite, denyRead, denyNone };

class CAD_API Database {
public:
    // buildDefaultDrawing: the standard tables and records of a new drawing
    // (layer "0", linetypes ByBlock/ByLayer/Continuous, style "Standard",
    // model and paper space, the Model and Layout1 layouts ...). Without it
    // the database is empty, ready for a drawing file to be read into it.
    explicit Database(bool buildDefaultDrawing = true, bool noDocument = false);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Symbol tables and dictionaries.
    ObjectId blockTableId() const { return blockTable_; }
    ObjectId layerTableId() const { return layerTable_; }
    ObjectId linetypeTableId() const { return linetypeTable_; }
    ObjectId textStyleTableId() const { return textStyleTable_; }
    ObjectId dimStyleTableId() const { return dimStyleTable_; }
    ObjectId viewTableId() const { return viewTable_; }
    ObjectId viewportTableId() const { return viewportTable_; }
    ObjectId regAppTableId() const { return regAppTable_; }
    ObjectId ucsTableId() const { return ucsTable_; }
    ObjectId namedObjectsDictionaryId() const { return nod_; }
    // Entries of the named-object dictionary; null when absent.
    ObjectId groupDictionaryId() const;
    ObjectId layoutDictionaryId() const;
    ObjectId mlineStyleDictionaryId() const;
    ObjectId plotSettingsDictionaryId() const;
    ObjectId visualStyleDictionaryId() const;
    ObjectId scaleListDictionaryId() const;
    // An entry of the named-object dictionary, made (as an empty dictionary)
    // when it is missing.
    ObjectId namedDictionaryId(const std::wstring& name, bool create);

    Status getBlockTable(BlockTable*& table, OpenMode mode) const;
    Status getLayerTable(LayerTable*& table, OpenMode mode) const;
    Status getLinetypeTable(LinetypeTable*& table, OpenMode mode) const;
    Status getTextStyleTable(TextStyleTable*& table, OpenMode mode) const;
    Status getDimStyleTable(DimStyleTable*& table, OpenMode mode) const;
    Status getViewTable(ViewTable*& table, OpenMode mode) const;
    Status getViewportTable(ViewportTable*& table, OpenMode mode) const;
    Status getRegAppTable(RegAppTable*& table, OpenMode mode) const;
    Status getUcsTable(UcsTable*& table, OpenMode mode) const;
    Status getNamedObjectsDictionary(Dictionary*& dict, OpenMode mode) const;

    ObjectId modelSpaceId() const;
    ObjectId paperSpaceId() const;
    // Model space while TILEMODE is 1, else the current layout's block.
    ObjectId currentSpaceId() const;
    // The layout shown when TILEMODE is 0 (the last paper-space layout made current).
    ObjectId currentLayoutId() const { return header_.currentLayout; }
    Status setCurrentLayoutId(ObjectId layoutId);

    // Header variables the host understands.
    ObjectId clayer() const { return header_.clayer; }
    Status setClayer(ObjectId layerId);
    ObjectId textstyle() const { return header_.textstyle; }
    Status setTextstyle(ObjectId styleId);
    ObjectId celtype() const { return header_.celtype; }
    Status setCeltype(ObjectId linetypeId);
    ObjectId dimstyle() const { return header_.dimstyle; }
    Status setDimstyle(ObjectId styleId);
    ObjectId cmlstyle() const { return header_.cmlstyle; }
    Status setCmlstyle(ObjectId styleId);
    Color cecolor() const { return header_.cecolor; }
    Status setCecolor(const Color& color);
    LineWeight celweight() const { return header_.celweight; }
    Status setCelweight(LineWeight weight);
    double celtscale() const { return header_.celtscale; }
    Status setCeltscale(double scale);
    double ltscale() const { return header_.ltscale; }
    Status setLtscale(double scale);
    double textsize() const { return header_.textsize; }
    Status setTextsize(double size);
    Point3d insbase() const { return header_.insbase; }
    Status setInsbase(const Point3d& base);
    Point3d extmin() const { return header_.extmin; }
    Point3d extmax() const { return header_.extmax; }
    Status setExtmin(const Point3d& p);
    Status setExtmax(const Point3d& p);
    Point2d limmin() const { return header_.limmin; }
    Point2d limmax() const { return header_.limmax; }
    Status setLimmin(const Point2d& p);
    Status setLimmax(const Point2d& p);
    bool tilemode() const { return header_.tilemode; }
    Status setTilemode(bool on);
    int pdmode() const { return header_.pdmode; }
    Status setPdmode(int mode);
    double pdsize() const { return header_.pdsize; }
    Status setPdsize(double size);
    int insunits() const { return header_.insunits; }
    Status setInsunits(int units);
    int measurement() const { return header_.measurement; }
    Status setMeasurement(int m);
    int lunits() const { return header_.lunits; }
    int luprec() const { return header_.luprec; }
    Status setLunits(int u);
    Status setLuprec(int p);
    // 1 when drawing files keep the graphics of custom entities and proxies
    // (groups 92 and 310) for programs that lack their classes; 0 when not.
    int proxygraphics() const { return header_.proxygraphics; }
    Status setProxygraphics(int on);
    // The drawing's own code page name ("ANSI_936" for what the host writes).
    const std::wstring& codePage() const { return codePage_; }
    void setCodePage(const std::wstring& cp) { codePage_ = cp; }
    // Variables the host keeps for files but does not interpret, by name
    // ("$ACADMAINTVER" ...), each with its groups.
    const std::map<std::wstring, ResBuf>& otherHeaderVars() const { return header_.otherVars; }
    void setOtherHeaderVar(const std::wstring& name, const ResBuf& value);

    // Objects and handles.
    // The id of the object with the handle; with createIfNotFound false no
    // object or id is made for an unknown handle (keyNotFound).
    Status getObjectId(ObjectId& id, bool createIfNotFound, const Handle& handle);
    ObjectId idOf(const Handle& handle) const;
    Handle handseed() const { return header_.handseed; }
    void setHandseed(const Handle& h);
    // Adds a new object owned by owner; with a handle, the handle is kept
    // (readers), else the next free one is used. The database owns the object
    // from then on; it stays open for write until closed.
    Status addObject(DbObject* obj, ObjectId& id, ObjectId owner = ObjectId(), Handle handle = Handle());
    // Every object (erased ones too) in the order they were added.
    ObjectIdArray allObjectIds() const;
    std::size_t objectCount() const { return stubCount_; }

    // Clones objects and what they own into the owner (a block table record
    // for entities, a dictionary for objects) of this database; pointers
    // between cloned objects are translated to the clones.
    Status deepCloneObjects(const ObjectIdArray& ids, ObjectId ownerId, IdMapping& idMap, bool deferXlation = false);
    // Translates the ids of the clones made so far and reads their fields.
    Status translateClonedIds(IdMapping& idMap);
    // Host internals of deep cloning: puts a clone under its owner (appended
    // to a block, entered in a dictionary under the original's key, or owned).
    Status adoptClone(DbObject* owner, DbObject* clone, ObjectId original, bool isPrimary);

    // Drawing files. Every path goes through cad::resolvePath ("x.dwg" reads
    // and writes "x.dxf"); the file name kept is the one the caller gave.
    //
    // Replaces the contents of this database by the drawing of a file. On
    // failure (missing, damaged or truncated file) the database is left as
    // it was and fileErrorMessage() tells why, with the line number.
    Status readDwgFile(const std::wstring& fileName, FileShareMode shareMode = FileShareMode::denyWrite,
                       bool allowCodePageConversion = false, const std::wstring& password = std::wstring());
    // Writes the drawing to a temporary file renamed over the target, so a
    // failed save leaves the previous file; with backupAndRename the previous
    // file becomes its backup ("<stem>.bak" for a drawing "<stem>.dxf",
    // "<name>.bak" for any other name). A file without write bits is
    // refused; fileErrorMessage() gives the file and the reason. Preview
    // icons of the block definitions are made first.
    Status saveAs(const std::wstring& fileName, bool backupAndRename = false, DwgVersion version = DwgVersion::current);
    Status save() { return saveAs(filename_, true); }
    // The file the drawing was read from or last saved to; notApplicable
    // for a drawing that has never been in a file.
    Status getFilename(std::wstring& name) const;
    const std::wstring& fileErrorMessage() const { return fileError_; }

    // Operations between databases.
    //
    // Makes the model space of another database a block definition of this
    // one, named blockName (replacing the entities of a definition of that
    // name), with the source's INSBASE as its base point. Layers, linetypes,
    // styles and nested blocks the entities use are mapped to the records of
    // the same name here, or copied in. The source is left unchanged.
    Status insert(ObjectId& blockId, const std::wstring& blockName, Database* source,
                  bool preserveSourceDatabase = true);
    // Copies the model-space entities of another database into this model
    // space, transformed; newIds (when given) receives the copies in the
    // source's order.
    Status insert(const Matrix3d& xform, Database* source, bool preserveSourceDatabase = true,
                  ObjectIdArray* newIds = nullptr);
    // A new database (owned by the caller) whose model space holds copies of
    // a block definition's entities, its base point as INSBASE.
    Status wblock(Database*& output, ObjectId blockId);
    // The same for a list of entities of this database, with a base point.
    Status wblock(Database*& output, const ObjectIdArray& ids, const Point3d& basePoint);
    // Clones objects of this database under an owner of another one (or of
    // this one): what they own comes along; the records, blocks and
    // dictionary entries they refer to are mapped to same-named ones of the
    // destination (DuplicateRecordCloning::ignore; replace overwrites the
    // destination's records, blocks excepted) or cloned into it.
    Status wblockCloneObjects(const ObjectIdArray& ids, ObjectId ownerId, IdMapping& idMap,
                              DuplicateRecordCloning drc, bool deferXlation = false);
    // Removes from ids the objects something refers to, leaving those that
    // can be erased without harm (records nothing uses, blocks nothing
    // inserts ...).
    Status purge(ObjectIdArray& ids) const;
    // Explodes every block reference of model space, nested ones included,
    // and erases the references; the definitions nothing uses any longer are
    // erased too. References that cannot be exploded stay and are counted.
    Status explodeAllBlockReferences(int* notExploded = nullptr);

    const std::wstring& filename() const { return filename_; }
    void setFilename(const std::wstring& name) { filename_ = name; }
    // Host internals: exchanges every object, table and header variable with
    // another database (a drawing read aside becomes this one's).
    void swapContents(Database& other);
    bool hasDocument() const { return !noDocument_; }

    void addReactor(DatabaseReactor* reactor);
    void removeReactor(DatabaseReactor* reactor);

    // What undo and redo can take back (recording only in documents).
    UndoHistory& undoHistory() { return *undo_; }

    // Who may write: the document manager installs a check (documents must
    // be locked for write outside a command); without one every write is allowed.
    using WriteCheck = std::function<Status(const Database*)>;
    static void setWriteCheck(WriteCheck check);
    Status checkWriteAccess() const;

    // Host internals.
    const DatabaseHeader& header() const { return header_; }
    // Exchanges the header variables with kept ones and tells the reactors
    // which changed (undo).
    void swapHeader(DatabaseHeader& other);
    void notifyAppended(const DbObject* obj);
    void notifyModified(const DbObject* obj);
    void notifyErased(const DbObject* obj, bool erasing);
    void notifyHeaderVar(const std::wstring& name);
    // Around every drawing file written from the database (DatabaseReactor::beginSave).
    void notifyBeginSave();
    void notifyEndSave(bool saved);
    bool ownsStub(const ObjectStub* stub) const;
    static const std::vector<Database*>& liveDatabases();
    // Adds what a drawing needs and lacks: the symbol tables and the
    // named-object dictionary, layer "0", the linetypes ByBlock, ByLayer and
    // Continuous, the styles "Standard", model and paper space with their
    // layouts ... (a new drawing, or one read from an older or partial file).
    void completeStandardObjects();
    // Sets the ids of the tables and the named-object dictionary (readers).
    void setRootIds(ObjectId blockTable, ObjectId layerTable, ObjectId linetypeTable, ObjectId textStyleTable,
                    ObjectId dimStyleTable, ObjectId viewTable, ObjectId viewportTable, ObjectId regAppTable,
                    ObjectId ucsTable, ObjectId nod);

private:
    void buildDefaults();
    // The preview icon of every named block definition, drawn as it is now.
    void updatePreviewIcons();
    ObjectStub* newStub(Handle handle);
    template <class T> Status openTable(ObjectId id, T*& table, OpenMode mode) const;
    ObjectId dictionaryEntry(const std::wstring& name) const;
    // Sets a header variable and tells the reactors; invalidInput, leaving it
    // as it is, when the value is not valid.
    template <class T> Status setHeaderVar(T& var, const T& value, const wchar_t* name, bool valid = true);

    static constexpr std::size_t kStubChunk = 1024;
    std::vector<std::unique_ptr<ObjectStub[]>> stubChunks_;
    std::size_t stubCount_ = 0;
    HandleIndex byHandle_;
    ObjectId blockTable_, layerTable_, linetypeTable_, textStyleTable_, dimStyleTable_, viewTable_, viewportTable_,
        regAppTable_, ucsTable_, nod_;
    DatabaseHeader header_;
    std::wstring codePage_ = L"ANSI_936";
    std::wstring filename_;
    std::wstring fileError_;
    bool noDocument_;
    std::vector<DatabaseReactor*> reactors_;
    std::unique_ptr<UndoHistory> undo_;
};

CAD_API Database* workingDatabase();
CAD_API void setWorkingDatabase(Database* db);

// Opens the object of an id. Fails with wasErased for erased objects (unless
// openErased), with wasOpenForWrite/wasOpenForRead when the open state does
// not allow it, with lockViolation when the database may not be written, and
// with onLockedLayer for writing an entity of a layout (model or paper
// space) whose layer is locked, unless forceOpenOnLockedLayer (the host's
// own upkeep: copies placed, hatches following their boundaries).
CAD_API Status openDbObject(DbObject*& obj, ObjectId id, OpenMode mode, bool openErased = false,
                            bool forceOpenOnLockedLayer = false);

template <class T>
Status openObject(T*& obj, ObjectId id, OpenMode mode, bool openErased = false, bool forceOpenOnLockedLayer = false)
{
    obj = nullptr;
    DbObject* raw = nullptr;
    const Status s = openDbObject(raw, id, mode, openErased, forceOpenOnLockedLayer);
    if (s != Status::ok)
        return s;
    T* typed = T::cast(raw);
    if (!typed) {
        raw->cancel();
        return Status::notThatKindOfClass;
    }
    obj = typed;
    return Status::ok;
}

} // namespace cad
