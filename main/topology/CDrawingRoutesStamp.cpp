/*
 * Stores the routes stamp as the single text value of one Xrecord in the drawing's named-object
 * dictionary. Read and Write both find the record through StampRecordId, and Write reads first to
 * see whether anything would change.
 */
#include "main/topology/CDrawingRoutesStamp.h"

#include "host/database/Database.h"
#include "host/database/Dictionary.h"
#include "host/database/ObjectGuard.h"
#include "host/database/Xrecord.h"
#include "host/platform/CodePage.h"

namespace {

const wchar_t* const kStampRecord = L"WCS_ROUTES_STAMP";
constexpr int kStampCode = 1;

cad::ObjectId StampRecordId(cad::Database* db)
{
    cad::Dictionary* nod = nullptr;
    if (!db || db->getNamedObjectsDictionary(nod, cad::OpenMode::forRead) != cad::Status::ok)
        return {};
    // The id is null when the dictionary has no such entry; the dictionary is closed before Write
    // opens it for writing.
    const cad::ObjectId id = nod->getAt(kStampRecord);
    nod->close();
    return id;
}

} // namespace

std::string CDrawingRoutesStamp::Read(cad::Database* db)
{
    cad::ObjectGuard<cad::Xrecord> record(StampRecordId(db), cad::OpenMode::forRead);
    if (!record)
        return {};
    const cad::ResBuf chain = record->rbChain();
    return chain.size() == 1 && chain[0].isText() ? cad::toUtf8(chain[0].asText()) : std::string();
}

void CDrawingRoutesStamp::Write(cad::Database* db, const std::string& stamp)
{
    // An equal stamp leaves the drawing unmodified. An empty stamp on a drawing without a record
    // also compares equal, so no empty record is made.
    if (!db || Read(db) == stamp)
        return;
    const cad::ResBuf chain{cad::TypedValue(kStampCode, cad::fromUtf8(stamp))};
    if (const cad::ObjectId id = StampRecordId(db); !id.isNull()) {
        cad::ObjectGuard<cad::Xrecord> record(id, cad::OpenMode::forWrite);
        if (record)
            record->setFromRbChain(chain);
        return;
    }
    cad::Dictionary* nod = nullptr;
    if (db->getNamedObjectsDictionary(nod, cad::OpenMode::forWrite) != cad::Status::ok)
        return;
    auto* record = new cad::Xrecord();
    record->setFromRbChain(chain);
    // Once setAt succeeds the record belongs to the dictionary and is only closed; if it fails the
    // record is still owned here and has to be deleted.
    if (nod->setAt(kStampRecord, record) == cad::Status::ok)
        record->close();
    else
        delete record;
    nod->close();
}
