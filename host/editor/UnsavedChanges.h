#pragma once

#include "host/CadApi.h"

#include <string>

namespace cad {

class Document;

// Asks before a drawing with unsaved changes goes (CLOSE, QUIT, a closed tab
// or window, the end of a session on the terminal): "是否将改动保存到 NAME?"
// with 是, 否 and 取消, a message box of the dialog model. 是 saves (a drawing
// never saved, or opened read-only, asks for a file with the save dialog),
// 否 gives the changes up, 取消 keeps the drawing open.
class CAD_API UnsavedChanges {
public:
    // Whether CLOSE and QUIT ask; a batch run that writes its drawing with
    // --save does not.
    static bool isAsking();
    static void setAsking(bool on);

    // The question about a document, as the message box shows it.
    static std::wstring question(const Document& doc);
    // Whether the document may go: it has no unsaved changes, or it was
    // saved, or its changes are given up. False keeps it (取消, the file
    // dialog cancelled, the save failed). A document asked about becomes
    // the active one, so the window shows what the question is about.
    // A question that gets no answer (the terminal's input ended or it hung
    // up) keeps the drawing and ends the session (wasUnanswered()).
    static bool settle(Document& doc);
    // The last question went unanswered: the session ends, and what is
    // unsaved goes to the automatic-save files instead of the drawings' own.
    static bool wasUnanswered();
    // Every open document in turn; false at the first one kept.
    static bool settleAll();

private:
    static bool save(Document& doc);
};

} // namespace cad
