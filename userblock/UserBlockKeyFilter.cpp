/*
 * Compares a typed character with the shared letter list; true means it was sent on as input, and
 * with an empty list every message gives false.
 */
#include "userblock/UserBlockKeyFilter.h"

#include "userblock/UserBlockGlobals.h"

#include "host/editor/DocumentManager.h"
#include "host/editor/WindowMessage.h"
#include "host/platform/TextCase.h"

bool FilterLetter(cad::WindowMessage* message)
{
    if (!message || message->message != cad::WindowMessage::character)
        return false;
    const std::wstring letter = cad::toUpper(std::wstring(1, static_cast<wchar_t>(message->wParam)));
    for (const std::wstring& filtered : g_userBlockFilterLetters) {
        if (!cad::equalsNoCase(filtered, letter))
            continue;
        auto& documents = cad::DocumentManager::instance();
        // The list's own spelling is sent, not the typed one: with "R" listed, a typed r sends "R"
        // and Enter.
        documents.sendStringToExecute(documents.curDocument(), filtered + L"\r", false, true, true);
        return true;
    }
    return false;
}
