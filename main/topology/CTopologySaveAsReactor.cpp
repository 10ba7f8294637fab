#include "main/topology/CTopologySaveAsReactor.h"

#include "main/topology/CTopologyMapUtil.h"

#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/Editor.h"

#include <memory>

namespace {

std::unique_ptr<CTopologySaveAsReactor>& Attached()
{
    static std::unique_ptr<CTopologySaveAsReactor> reactor;
    return reactor;
}

} // namespace

CTopologySaveAsReactor::CTopologySaveAsReactor() { cad::Editor::instance().addReactor(this); }

CTopologySaveAsReactor::~CTopologySaveAsReactor() { cad::Editor::instance().removeReactor(this); }

void CTopologySaveAsReactor::beginSave(cad::Database* db, const std::wstring&)
{
    std::wstring before;
    for (const cad::Document* doc : cad::DocumentManager::instance().documents())
        if (doc->database() == db && doc->isNamedDrawing())
            before = doc->fileName();
    m_namesBeforeSave[db] = before;
}

void CTopologySaveAsReactor::saveComplete(cad::Database* db, const std::wstring& fileName)
{
    const auto before = m_namesBeforeSave.find(db);
    if (before == m_namesBeforeSave.end())
        return;
    const std::wstring oldName = before->second;
    m_namesBeforeSave.erase(before);
    if (oldName != fileName)
        CTopologyMapUtil::FollowSavedDrawing(oldName, fileName);
}

void CTopologySaveAsReactor::Attach()
{
    if (!Attached())
        Attached() = std::make_unique<CTopologySaveAsReactor>();
}

void CTopologySaveAsReactor::Detach() { Attached().reset(); }
