/*
 * Keeps a random id for the session's work on a document in two places: in the document's session
 * data and, once an export has noted rows under it, as a text in an Xrecord of the drawing. Of
 * gathers that id, the two handle seeds and the ids the drawing already carries, for the export to
 * judge rows by. Carry puts the id into the drawing and sets the session's flag. KeepCarried goes
 * by that flag, so it restores nothing until Carry has run for the document.
 */
#include "main/topology/bim/CBimDrawingWork.h"

#include "main/topology/CDrawingXrecord.h"

#include "host/database/Database.h"
#include "host/database/UndoHistory.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/CodePage.h"

#include <cstdio>
#include <memory>
#include <random>

namespace {

const wchar_t* const kWorkRecord = L"WCS_BIMROWS_WORK";
// What a document keeps of this session's work under.
const char kSessionKey = 0;
// Reading does not look at this code, only at whether a value is text.
constexpr int kIdCode = 1;

// Ids of work on drawings never meet another's: 64 random bits.
std::string NewWorkId()
{
    std::random_device random;
    // One draw gives 32 bits, so two are joined into the 64.
    const std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    char id[17];
    // The 16 digits, leading zeros kept, and the terminator fill the 17 characters exactly.
    std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(bits));
    return id;
}

std::unordered_set<std::string> CarriedIds(cad::Database* db)
{
    std::unordered_set<std::string> ids;
    for (const cad::TypedValue& value : CDrawingXrecord::Read(db, kWorkRecord))
        if (value.isText())
            ids.insert(cad::toUtf8(value.asText()));
    return ids;
}

} // namespace

// This session's work on a document: made on the first export, gone with
// the document.
struct CBimDrawingWork::Session {
    std::string id = NewWorkId();
    bool carried = false;
};

CBimDrawingWork::Session* CBimDrawingWork::Find(cad::Document& doc)
{
    // The key is the address of kSessionKey, not its value; null until SessionOf has made a
    // session.
    return static_cast<Session*>(doc.data(&kSessionKey).get());
}

CBimDrawingWork::Session& CBimDrawingWork::SessionOf(cad::Document& doc)
{
    if (Session* session = Find(doc))
        return *session;
    auto session = std::make_shared<Session>();
    doc.setData(&kSessionKey, session);
    return *session;
}

CBimDrawingRows::Work CBimDrawingWork::Of(cad::Document& doc)
{
    CBimDrawingRows::Work work;
    work.fileSeed = doc.fileHandseed().value();
    work.openedSeed = doc.openedHandseed().value();
    work.id = SessionOf(doc).id;
    work.carried = CarriedIds(doc.database());
    return work;
}

bool CBimDrawingWork::Carries(cad::Document& doc, const std::string& id)
{
    return CarriedIds(doc.database()).count(id) != 0;
}

void CBimDrawingWork::Add(cad::Document& doc, const std::string& id)
{
    // The new list has to hold the ids of earlier sessions too, so it is read first and added to.
    // Duplicates are not looked for here; both callers ask Carries before.
    cad::ResBuf ids = CDrawingXrecord::Read(doc.database(), kWorkRecord);
    ids.append(cad::TypedValue(kIdCode, cad::fromUtf8(id)));
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    documents.beginHostWrite();
    CDrawingXrecord::Write(doc.database(), kWorkRecord, ids);
    documents.endHostWrite();
}

void CBimDrawingWork::Carry(cad::Document& doc)
{
    Session& session = SessionOf(doc);
    session.carried = true;
    if (!Carries(doc, session.id))
        Add(doc, session.id);
}

void CBimDrawingWork::KeepCarried(cad::Document& doc)
{
    const Session* session = Find(doc);
    if (!session || !session->carried || Carries(doc, session->id))
        return;
    // Outside any command's step: nothing to take back again.
    cad::UndoHistory& undo = doc.database()->undoHistory();
    undo.suspend();
    Add(doc, session->id);
    undo.resume();
}
