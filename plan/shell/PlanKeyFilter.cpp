/*
 * Turns a typed character into command-line input when it matches an entry of g_filterLetters, and
 * tells the caller whether it did so.
 */
#include "plan/shell/PlanKeyFilter.h"

#include "plan/shell/PlanGlobals.h"

#include "host/editor/DocumentManager.h"
#include "host/editor/WindowMessage.h"
#include "host/platform/TextCase.h"

bool FilterLetter(cad::WindowMessage* message)
{
    if (!message || message->message != cad::WindowMessage::character)
        return false;
    const std::wstring letter(1, static_cast<wchar_t>(message->wParam));
    // With L"A" in the list, typing 'a' sends "A\r" and returns true; an empty list lets every key
    // pass.
    for (const std::wstring& filtered : g_filterLetters) {
        if (!cad::equalsNoCase(filtered, letter))
            continue;
        auto& documents = cad::DocumentManager::instance();
        documents.sendStringToExecute(documents.curDocument(), cad::toUpper(letter) + L"\r", false, true, true);
        return true;
    }
    return false;
}
