/*
 * Keeps a kind's stamp as one text value in the Xrecord the kind names, so that undo carries it
 * along with the drawing's other changes.
 */
#include "main/topology/CDrawingFileStamp.h"

#include "main/topology/CDrawingXrecord.h"

#include "host/platform/CodePage.h"

namespace {

constexpr int kStampCode = 1;

} // namespace

std::string CDrawingFileStamp::Read(cad::Database* db, const CFilesWithDrawing::Kind& kind)
{
    if (kind.stampRecord.empty())
        return {};
    const cad::ResBuf chain = CDrawingXrecord::Read(db, kind.stampRecord);
    // A chain of another shape, or no record at all, reads as an empty stamp.
    return chain.size() == 1 && chain[0].isText() ? cad::toUtf8(chain[0].asText()) : std::string();
}

void CDrawingFileStamp::Write(cad::Database* db, const CFilesWithDrawing::Kind& kind, const std::string& stamp)
{
    if (!db || kind.stampRecord.empty() || Read(db, kind) == stamp)
        return;
    CDrawingXrecord::Write(db, kind.stampRecord, cad::ResBuf{cad::TypedValue(kStampCode, cad::fromUtf8(stamp))});
}
