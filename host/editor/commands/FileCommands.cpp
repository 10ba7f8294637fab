#include "host/editor/commands/FileCommands.h"

#include "host/database/Database.h"
#include "host/editor/AppMsg.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DrawingFiles.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/Editor.h"
#include "host/editor/EditorReactor.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UnsavedChanges.h"
#include "host/editor/UserInput.h"
#include "host/editor/Views.h"
#include "host/editor/commands/CommandSupport.h"
#include "host/platform/Path.h"

#include <filesystem>

namespace cad {

bool FileCommands::saveTo(const std::wstring& path, std::wstring* error)
{
    Document* doc = CommandSupport::document();
    if (!doc)
        return false;
    const std::wstring target = fromFsPath(std::filesystem::absolute(fsPath(resolvePath(path))));
    Database* db = doc->database();
    Editor::instance().notify([&](EditorReactor* r) { r->beginSave(db, target); });
    DynamicLinker::instance().broadcast(AppMsg::save);
    Views::regen();
    Views::vportsToVportTableRecords();
    std::wstring message;
    if (DrawingFiles::write(*db, target, message) != Status::ok) {
        CommandSupport::print(L"\nCannot save " + message + L"\n");
        if (error)
            *error = message;
        return false;
    }
    doc->setFileName(target, true);
    Editor::instance().notify([&](EditorReactor* r) { r->saveComplete(db, target); });
    return true;
}

void FileCommands::newDrawing()
{
    std::wstring name;
    if (getString(true, L"\nEnter template file name or [. (for none)] <.>: ", name) != rt::normal)
        return;
    DocumentManager::instance().newDocument(name == L"." ? std::wstring() : name);
}

void FileCommands::open()
{
    std::wstring name;
    if (getString(true, L"\nEnter name of drawing to open: ", name) != rt::normal || name.empty())
        return;
    DocumentManager::instance().openDocument(name);
}

void FileCommands::save()
{
    Document* doc = CommandSupport::document();
    std::wstring name;
    const std::wstring prompt = L"\nSave drawing as <" + doc->fileName() + L">: ";
    if (getString(true, prompt.c_str(), name) != rt::normal)
        return;
    saveTo(name.empty() ? doc->fileName() : name);
}

void FileCommands::quickSave()
{
    Document* doc = CommandSupport::document();
    if (doc->isNamedDrawing())
        saveTo(doc->fileName());
    else
        save();
}

void FileCommands::close()
{
    Document* doc = CommandSupport::document();
    if (!doc || (UnsavedChanges::isAsking() && !UnsavedChanges::settle(*doc)))
        return;
    if (DocumentManager::instance().closeDocument(doc) != Status::ok)
        CommandSupport::print(L"\nThe drawing was not closed.\n");
}

void FileCommands::quit()
{
    if (UnsavedChanges::isAsking() && !UnsavedChanges::settleAll())
        return;
    CommandProcessor::instance().requestQuit();
}

} // namespace cad
