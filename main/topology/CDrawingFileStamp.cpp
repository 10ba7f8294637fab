#include "main/topology/CDrawingFileStamp.h"

#include "host/database/Database.h"
#include "host/database/Dictionary.h"
#include "host/database/ObjectGuard.h"
#include "host/database/Xrecord.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/CodePage.h"

namespace {

constexpr int kStampCode = 1;

cad::ObjectId StampRecordId(cad::Database* db, const std::wstring& record)
{
    cad::Dictionary* nod = nullptr;
    if (!db || db->getNamedObjectsDictionary(nod, cad::OpenMode::forRead) != cad::Status::ok)
        return {};
    const cad::ObjectId id = nod->getAt(record);
    nod->close();
    return id;
}

void WriteRecord(cad::Database* db, const std::wstring& name, const cad::ResBuf& chain)
{
    if (const cad::ObjectId id = StampRecordId(db, name); !id.isNull()) {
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
    if (nod->setAt(name, record) == cad::Status::ok)
        record->close();
    else
        delete record;
    nod->close();
}

} // namespace

std::string CDrawingFileStamp::Read(cad::Database* db, const CFilesWithDrawing::Kind& kind)
{
    cad::ObjectGuard<cad::Xrecord> record(StampRecordId(db, kind.stampRecord), cad::OpenMode::forRead);
    if (!record)
        return {};
    const cad::ResBuf chain = record->rbChain();
    return chain.size() == 1 && chain[0].isText() ? cad::toUtf8(chain[0].asText()) : std::string();
}

void CDrawingFileStamp::Write(cad::Database* db, const CFilesWithDrawing::Kind& kind, const std::string& stamp)
{
    if (!db || Read(db, kind) == stamp)
        return;
    const cad::ResBuf chain{cad::TypedValue(kStampCode, cad::fromUtf8(stamp))};
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    if (!kind.stampIsChange)
        documents.beginHostWrite();
    WriteRecord(db, kind.stampRecord, chain);
    if (!kind.stampIsChange)
        documents.endHostWrite();
}
