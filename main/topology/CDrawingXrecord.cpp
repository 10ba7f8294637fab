/*
 * Reads and writes named Xrecords in a drawing's named-object dictionary. Both directions look the
 * record up by name through RecordId, and Write adds a new record only when that lookup gives a
 * null id.
 */
#include "main/topology/CDrawingXrecord.h"

#include "host/database/Database.h"
#include "host/database/Dictionary.h"
#include "host/database/ObjectGuard.h"
#include "host/database/Xrecord.h"

namespace {

cad::ObjectId RecordId(cad::Database* db, const std::wstring& name)
{
    cad::Dictionary* nod = nullptr;
    if (!db || db->getNamedObjectsDictionary(nod, cad::OpenMode::forRead) != cad::Status::ok)
        return {};
    const cad::ObjectId id = nod->getAt(name);
    nod->close();
    return id;
}

} // namespace

cad::ResBuf CDrawingXrecord::Read(cad::Database* db, const std::wstring& name)
{
    // A null database, a missing entry and a record that cannot be opened all end in an empty
    // chain, so callers cannot tell them apart.
    cad::ObjectGuard<cad::Xrecord> record(RecordId(db, name), cad::OpenMode::forRead);
    return record ? record->rbChain() : cad::ResBuf();
}

void CDrawingXrecord::Write(cad::Database* db, const std::wstring& name, const cad::ResBuf& values)
{
    // An existing record is overwritten in place and keeps its object id.
    if (const cad::ObjectId id = RecordId(db, name); !id.isNull()) {
        cad::ObjectGuard<cad::Xrecord> record(id, cad::OpenMode::forWrite);
        if (record)
            record->setFromRbChain(values);
        return;
    }
    cad::Dictionary* nod = nullptr;
    if (!db || db->getNamedObjectsDictionary(nod, cad::OpenMode::forWrite) != cad::Status::ok)
        return;
    auto* record = new cad::Xrecord();
    record->setFromRbChain(values);
    // The dictionary owns the record after a successful setAt; otherwise it is deleted here.
    if (nod->setAt(name, record) == cad::Status::ok)
        record->close();
    else
        delete record;
    nod->close();
}
