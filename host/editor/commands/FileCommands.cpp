/*
 * Runs the commands that create, open, save and close drawings. The save commands settle on a path
 * and meet in saveTo(), which asks whether the file may be replaced, writes it, and then gives the
 * document its new name and tells the reactors. A failure is printed, recorded in a list kept for
 * the whole process and reported as a refusal, and it may stop the running script. Closing and
 * quitting settle unsaved changes before they go ahead.
 */
#include "host/editor/commands/FileCommands.h"

#include "host/database/Database.h"
#include "host/editor/AppMsg.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DrawingFiles.h"
#include "host/editor/DrawingInUse.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/Editor.h"
#include "host/editor/EditorReactor.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UnsavedChanges.h"
#include "host/editor/UserInput.h"
#include "host/editor/Views.h"
#include "host/editor/commands/CommandSupport.h"
#include "host/platform/Refusals.h"
#include "host/ui/ScriptInput.h"

#include <vector>

namespace cad {

namespace {

// The list is built on first use and entries are only added, so it holds the failures of all
// drawings saved through saveTo() in this process.
std::vector<std::wstring>& saveFailures()
{
    static std::vector<std::wstring> failures;
    return failures;
}

// A failed save is a refusal of the run. A script whose save under another
// name failed stops there: its drawing keeps its old name, so what the
// script would write next (the drawing again, files that go beside it) would
// land beside that drawing instead.
void reportFailedSave(const Document& doc, const std::wstring& target, const std::wstring& message)
{
    saveFailures().push_back(message);
    ScriptInput* script = ScriptInput::current();
    // Stops the script only if it still has input, the target differs from the drawing's present
    // name and the refusal would count. A failed save of a.dxf to a.dxf lets the script go on; a
    // failed save of a.dxf to b.dxf can stop it.
    const bool stops = script && !script->atEnd() && doc.fileName() != target && Refusals::wouldCount();
    const int line = stops ? script->lineNumber() : 0;
    Refusals::report(L"cannot save " + message +
                     (stops ? L"; the script stops here" + (line > 0 ? L" (line " + std::to_wstring(line) + L")" : L"") +
                                  L", its drawing still " + doc.fileName()
                            : L""));
    if (stops)
        script->stop();
}

} // namespace

bool FileCommands::saveTo(const std::wstring& path, std::wstring* error, bool backup)
{
    Document* doc = CommandSupport::document();
    if (!doc)
        return false;
    // The full path is what gets compared with the document's name and stored as it, so a relative
    // name typed by the user must be resolved first.
    const std::wstring target = DrawingFiles::fullPath(path);
    std::wstring message;
    // The permission check comes first: when it refuses, nothing is written and no reactor hears
    // of a save. Whichever step fails supplies the message.
    if (!DrawingInUse::mayReplace(*doc, target, message) || !write(*doc, target, message, backup)) {
        CommandSupport::print(L"\nCannot save " + message + L"\n");
        reportFailedSave(*doc, target, message);
        if (error)
            *error = message;
        return false;
    }
    // Must be worked out before setFileName(), after which the name would equal the target and a
    // save under a new name would look like an ordinary one.
    const bool newName = !doc->isNamedDrawing() || doc->fileName() != target;
    doc->setFileName(target, true);
    DrawingInUse::saved(*doc, newName);
    Editor::instance().notify([&](EditorReactor* r) { r->saveComplete(doc->database(), target); });
    return true;
}

const std::vector<std::wstring>& FileCommands::failedSaves() { return saveFailures(); }

bool FileCommands::write(Document& doc, const std::wstring& target, std::wstring& message, bool backup)
{
    Database* db = doc.database();
    // Reactors and loaded modules are told before the file is written, so what they change in the
    // database now still reaches the file. The viewports are likewise stored in their table
    // records ahead of the write.
    Editor::instance().notify([&](EditorReactor* r) { r->beginSave(db, target); });
    DynamicLinker::instance().broadcast(AppMsg::save);
    Views::regen();
    Views::vportsToVportTableRecords();
    return DrawingFiles::write(*db, target, message, backup) == Status::ok;
}

void FileCommands::newDrawing()
{
    std::wstring name;
    if (getString(true, L"\nEnter template file name or [. (for none)] <.>: ", name) != rt::normal)
        return;
    // A lone "." means no template and is passed on as an empty name, the same as an empty answer.
    DocumentManager::instance().newDocument(name == L"." ? std::wstring() : name);
}

void FileCommands::open()
{
    std::wstring name;
    if (getString(true, L"\nEnter name of drawing to open: ", name) != rt::normal || name.empty())
        return;
    // The command line said why; the run hears of it too.
    std::wstring error;
    if (DocumentManager::instance().openDocument(name, nullptr, false, &error) != Status::ok && !error.empty())
        Refusals::report(error);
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
    // An unnamed drawing has no file to write to, and a read-only one may not overwrite its own,
    // so both go through the prompt.
    if (doc->isNamedDrawing() && !doc->isReadOnly())
        saveTo(doc->fileName());
    else
        save();
}

void FileCommands::close()
{
    Document* doc = CommandSupport::document();
    if (!doc)
        return;
    // A module that keeps the drawing open says why before the question, so
    // that no answer to it saves what the module asks to put right first.
    DocumentManager& documents = DocumentManager::instance();
    if (!documents.mayClose(doc)) {
        CommandSupport::print(L"\nThe drawing was not closed.\n");
        return;
    }
    // When questions are turned off, the drawing goes on to be closed without one; otherwise an
    // answer that does not settle it leaves it open.
    if (UnsavedChanges::isAsking() && !UnsavedChanges::settle(*doc))
        return;
    if (documents.closeDocument(doc) != Status::ok)
        CommandSupport::print(L"\nThe drawing was not closed.\n");
}

void FileCommands::quit()
{
    if (UnsavedChanges::isAsking() && !UnsavedChanges::settleAll())
        return;
    CommandProcessor::instance().requestQuit();
}

} // namespace cad
