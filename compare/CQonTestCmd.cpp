#include "compare/CQonTestCmd.h"

#include "common/drawing/CDwgDatabaseUtil.h"

#include "host/database/entities/Line.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/Timers.h"

#include <algorithm>
#include <memory>

namespace dwgcompare {

namespace {

constexpr int kQonTestTimer = 1;
constexpr int kQonTestIntervalMs = 500;
constexpr int kQonTestLines = 10;
const char kQonTestOwner = 0;

bool IsStillOpen(const cad::Document* pDoc)
{
    const auto documents = cad::DocumentManager::instance().documents();
    return std::find(documents.begin(), documents.end(), pDoc) != documents.end();
}

// One line, under a write lock of the document it was started in.
void AppendTestLine(cad::Document* pDoc)
{
    auto& documents = cad::DocumentManager::instance();
    if (documents.lockDocument(pDoc, cad::DocLockMode::write) != cad::Status::ok)
        return;
    auto line = std::make_unique<cad::Line>(cad::Point3d(4, 2, 0), cad::Point3d(10, 7, 0));
    if (!CDwgDatabaseUtil::PostToModelSpace(line.get(), nullptr, pDoc->database()).isNull())
        line.release();
    documents.unlockDocument(pDoc);
}

} // namespace

CQonTestCmd::CQonTestCmd() = default;

CQonTestCmd::~CQonTestCmd() = default;

// The lines come from the host's timers rather than a second thread: the
// drawing database is not made for writers on two threads.
void CQonTestCmd::Execute()
{
    cad::Document* pDoc = cad::DocumentManager::instance().curDocument();
    if (!pDoc)
        return;
    auto appended = std::make_shared<int>(0);
    cad::Timers::instance().set(&kQonTestOwner, kQonTestTimer, kQonTestIntervalMs, [pDoc, appended] {
        if (IsStillOpen(pDoc) && *appended < kQonTestLines) {
            AppendTestLine(pDoc);
            ++*appended;
        }
        if (*appended >= kQonTestLines || !IsStillOpen(pDoc))
            cad::Timers::instance().kill(&kQonTestOwner, kQonTestTimer);
    });
}

void CQonTestCmd::Stop() { cad::Timers::instance().killAll(&kQonTestOwner); }

} // namespace dwgcompare
