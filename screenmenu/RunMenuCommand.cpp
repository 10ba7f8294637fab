/*
 * Puts escapes before a command where needed, ends it with a blank and sends it.
 */
#include "screenmenu/RunMenuCommand.h"

#include "host/editor/DocumentManager.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionSets.h"

void RunMenuCommand(const std::wstring& command)
{
    cad::SelectionSet preselected;
    const bool anyPreselected = cad::ssGet(L"_I", nullptr, nullptr, nullptr, preselected) == cad::rt::normal &&
                                preselected.length() > 0;
    // Escapes would also drop a pick-first selection, so they are left out when there is one.
    std::wstring text = anyPreselected ? std::wstring() : std::wstring(2, L'\x1B');
    text += command + L" ";
    auto& documents = cad::DocumentManager::instance();
    documents.sendStringToExecute(documents.curDocument(), text, false, true, true);
}
