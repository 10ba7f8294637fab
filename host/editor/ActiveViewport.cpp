/*
 * Copies a document's view to and from its database's *Active viewport record. readView loads the
 * record and hangs a watcher on the document, and later changes of the record then reach the view
 * through that watcher. writeView goes the other way and mutes the watcher meanwhile, so that its
 * own change does not come back as a new view.
 */
#include "host/editor/ActiveViewport.h"

#include "host/database/Database.h"
#include "host/database/DatabaseReactor.h"
#include "host/database/ObjectGuard.h"
#include "host/database/ViewportTable.h"
#include "host/database/ViewportTableRecord.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/Editor.h"
#include "host/editor/EditorReactor.h"

#include <memory>

namespace cad {

namespace {

// Gives a null id when there is no database or its viewport table does not open.
ObjectId activeRecordId(Database* db)
{
    ViewportTable* table = nullptr;
    if (!db || db->getViewportTable(table, OpenMode::forRead) != Status::ok)
        return {};
    ObjectId id;
    table->getAt(L"*Active", id);
    table->close();
    return id;
}

// Turns changes of the *Active record into the view.
class RecordWatcher : public DatabaseReactor {
public:
    explicit RecordWatcher(Document& doc) : doc_(doc) { doc_.database()->addReactor(this); }
    ~RecordWatcher() override
    {
        if (doc_.database())
            doc_.database()->removeReactor(this);
    }
    void objectModified(const Database*, const DbObject* obj) override
    {
        // The record is looked up by name at each change, so the test follows whichever record is
        // *Active at that moment.
        if (writing_ || !ViewportTableRecord::cast(obj) || obj->objectId() != activeRecordId(doc_.database()))
            return;
        ViewState view = doc_.view();
        view.readFrom(*ViewportTableRecord::cast(obj));
        // The record may carry another aspect than the window's 1600 / 1000 = 1.6.
        view.fitAspect(ActiveViewport::screenAspect());
        doc_.view() = view;
    }
    bool writing_ = false;

private:
    Document& doc_;
};

// Its address is the key; the value does not matter.
const int kWatcherKey = 0;

// Null until readView has attached a watcher. The cast relies on this key holding nothing but a
// RecordWatcher.
RecordWatcher* watcher(Document& doc) { return static_cast<RecordWatcher*>(doc.data(&kWatcherKey).get()); }

} // namespace

void ActiveViewport::readView(Document& doc)
{
    // At most one watcher is attached, even when readView runs again. It is set before the record
    // is opened, so it stays in place if the opening fails.
    if (!watcher(doc) && doc.database())
        doc.setData(&kWatcherKey, std::make_shared<RecordWatcher>(doc));
    ViewportTableRecord* record = nullptr;
    if (openObject(record, activeRecordId(doc.database()), OpenMode::forRead) != Status::ok)
        return;
    doc.view().readFrom(*record);
    record->close();
    doc.view().fitAspect(screenAspect());
}

void ActiveViewport::writeView(Document& doc)
{
    // The record keeps the last view the file can hold.
    if (!doc.view().holdsDrawingNumbers())
        return;
    RecordWatcher* w = watcher(doc);
    // There is no return from here to endHostWrite, which keeps the two calls paired even if the
    // record does not open.
    DocumentManager::instance().beginHostWrite();
    if (w)
        w->writing_ = true;
    ViewportTableRecord* record = nullptr;
    if (openObject(record, activeRecordId(doc.database()), OpenMode::forWrite) == Status::ok) {
        doc.view().writeTo(*record);
        record->close();
    }
    // Unmuted only after the record is closed, so a notice sent during the close is ignored as
    // well.
    if (w)
        w->writing_ = false;
    DocumentManager::instance().endHostWrite();
}

void ActiveViewport::setView(Document& doc, const ViewState& view)
{
    // The document takes the view even when writeView declines to store it.
    doc.view() = view;
    writeView(doc);
    Editor::instance().notify([](EditorReactor* r) { r->viewChanged(); });
}

} // namespace cad
