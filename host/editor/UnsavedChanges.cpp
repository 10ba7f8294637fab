#include "host/editor/UnsavedChanges.h"

#include "host/editor/CommandProcessor.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/commands/FileCommands.h"
#include "host/platform/Path.h"
#include "host/ui/Dialog.h"
#include "host/ui/FileDialog.h"
#include "host/ui/MessageBox.h"
#include "host/ui/UiDriver.h"

namespace cad {

namespace {

bool& askingBeforeClose()
{
    static bool asking = true;
    return asking;
}

} // namespace

bool UnsavedChanges::isAsking() { return askingBeforeClose(); }

void UnsavedChanges::setAsking(bool on) { askingBeforeClose() = on; }

std::wstring UnsavedChanges::question(const Document& doc) { return L"是否将改动保存到 " + doc.docTitle() + L"?"; }

bool UnsavedChanges::settle(Document& doc)
{
    if (!doc.isModified())
        return true;
    DocumentManager::instance().activateDocument(&doc);
    const int answer = MessageBox::show(question(doc), L"", MessageBox::yesNoCancel | MessageBox::iconWarning);
    if (UiDriver::current().lastBoxUnanswered()) {
        // No answer can come: the drawing's file stays as it is, the session
        // ends, its changes go to the automatic-save file.
        CommandProcessor::instance().requestQuit();
        return false;
    }
    switch (answer) {
    case Dialog::kYes: return save(doc);
    case Dialog::kNo: return true;
    default: return false;
    }
}

bool UnsavedChanges::wasUnanswered() { return UiDriver::current().lastBoxUnanswered(); }

bool UnsavedChanges::settleAll()
{
    for (Document* doc : DocumentManager::instance().documents())
        if (!settle(*doc))
            return false;
    return true;
}

bool UnsavedChanges::save(Document& doc)
{
    if (doc.isNamedDrawing() && !doc.isReadOnly())
        return FileCommands::saveTo(doc.fileName());
    const std::wstring name = fromFsPath(fsPath(doc.docTitle()).replace_extension(".dxf"));
    FileDialog dialog(FileDialog::Mode::save, L"图形(*.dxf)|*.dxf||", L"dxf", name);
    dialog.setTitle(L"图形另存为");
    // The save itself asks before it replaces a file, naming the session
    // that has it open (DrawingInUse).
    return dialog.run() && FileCommands::saveTo(dialog.path());
}

} // namespace cad
