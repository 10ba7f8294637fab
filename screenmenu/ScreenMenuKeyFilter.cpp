/*
 * Recognises one key press among the host's messages and toggles the screen menu on it; other
 * messages return false with nothing done.
 */
#include "screenmenu/ScreenMenuKeyFilter.h"

#include "screenmenu/ScreenMenuForms.h"

#include "host/editor/WindowMessage.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/Keys.h"

namespace {

// Bit 29 of a key message's lParam is the Windows context code, set while Alt is held.
constexpr std::int64_t kAltContextBit = std::int64_t{1} << 29;

} // namespace

bool FilterLetter(cad::WindowMessage* message)
{
    if (!message || message->message != cad::WindowMessage::keyDown || message->wParam != cad::Keys::kInsert ||
        !(message->lParam & kAltContextBit))
        return false;
    ScreenMenuForms& forms = ScreenMenuForms::Instance();
    if (forms.CloseShownForm())
        cad::print(L"\n屏幕菜单被关闭, 执行ShowScreenMenu命令重新显示屏幕菜单.\n");
    else
        forms.DisplayScreenMenu();
    return true;
}
